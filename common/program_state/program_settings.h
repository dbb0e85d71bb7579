#pragma once
// Settings kept in the registry and the paths derived from them.
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

// Slots of program_roots, in registry order (TOPL, KIRU, NEFA, VAXO, ELUQ,
// WUZE, DRAX, HEKO, ZENK, QILA, XAPO, RUDO, MUVO).
inline constexpr std::int32_t program_root_topl = 1;   // the bearing-capacity program
inline constexpr std::int32_t program_root_vaxo = 4;   // this program
inline constexpr std::int32_t program_root_zenk = 9;   // the single-pile program
inline constexpr std::int32_t program_root_xapo = 11;  // slot kept, never read or written

using SettingsPath = FixedText<path_length>;

struct ProgramSettings {
  SettingsPath prog_root;  // "progRoot": program folder, ends with a backslash; "90" lies in it
  SettingsPath help_root;  // "helpRoot": help file and picture library
  SettingsPath data_root;  // "dataRoot": the report's work copy
  SettingsPath word_root;  // "wordRoot": the user's word processor
  FixedText<name_length> font_face;  // "FontFace"
  // last folder of each program of the family, 1..13 in the order above
  Table<SettingsPath, family_program_slots> program_roots;
  SettingsPath rtf_open_command;   // "RtfOpen": "%1" stands for the file
  SettingsPath rtf_print_command;  // "RtfPrnt"
  FixedText<4> program_code;       // "VAXO", set with the task defaults
  SettingsPath help_file_path;     // help folder + "\vaxo.rtf"
  SettingsPath picture_file_path;  // help folder + "\vaxo.stg"
  FixedText<name_length> last_help_key;  // help key shown last, blank after the defaults
  // line buffer of the report writers: blanked, filled, handed to a paragraph routine
  FixedText<name_length> report_line;
};

inline ProgramSettings program_settings;
