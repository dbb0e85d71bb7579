#pragma once
// Settings kept in the registry under "software\Kolvane": installation
// folders, GUI font, main window geometry, the user's RTF commands, the
// colour scheme and the last folder of each program of the family.
#include <cstdint>
#include <string_view>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

inline constexpr std::string_view registry_key = "software\\Kolvane";

// Reads the settings into ProgramSettings and ProgramState and fits the main
// window to the screen. Folders that are not set default to the installed
// data folder (program and help folder, "c:\Program Files\Kolvane\data") and
// the shared data folder (data folder, "c:\ProgramData\Kolvane"), so that a
// fresh installation finds its files under any host name. A stored path that
// the program could hold only altered is reported in a box and read as
// absent; the registry keeps it.
void load_settings();
// Writes the settings back and moves the main window to its stored
// geometry unless it is maximised.
void save_settings();
void save_settings_e1();
// The program's last task folder, in memory and in the registry at once
// ("VaxoRoot"), in the form the next start reads back.
void store_last_task_folder(const FixedText<path_length>& folder);

// Copy the text of the RTF call dialog's entry into the command and the
// registry ("RtfOpen" / "RtfPrnt").
void store_rtf_open_command(std::int32_t text_entry);
void store_rtf_print_command(std::int32_t text_entry);

// Switches the layer colour scheme and keeps it in "Farben" when the
// registry can be written; the caller redraws the current picture.
void toggle_colour_scheme();

// A whole number written in a text field, as the registry values hold them:
// blanks count for nothing, a fraction is cut off, a blank field is 0.
// False (value 0) when the field holds anything else.
bool read_whole_number(std::string_view field, std::int32_t& value);
