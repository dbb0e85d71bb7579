#pragma once
// Help sections of the installed RTF help file, shown in a rich-text entry,
// and the RTF text of the footer window.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Capacity of the text set into the help entry; a longer section is cut.
inline constexpr std::size_t help_text_capacity = 515000;
// Lines of the help file are read up to this length.
inline constexpr std::size_t help_line_length = 512;
// Capacity of the footer window's text: 20 footer lines.
inline constexpr std::int32_t footer_text_length = 2560;
inline constexpr std::int32_t footer_slot_length = 127;

// Shows the section of key (e.g. "[HELP Netz]", heading brackets included)
// of the help file in the rich-text entry. Nothing happens when the key is
// the one shown last. The lengths cut the two texts (fixed-length fields).
// A help file that cannot be opened is told in a box, in a batch run not.
void show_help_text(std::string_view help_file_path, std::string_view key, std::int32_t entry,
                    std::int32_t path_length, std::int32_t key_length);

// The document's head and the section of key, as one RTF text; nothing when
// the file ends before the key's heading.
std::optional<std::string> extract_help_section(std::istream& help_file, std::string_view key);

// Shows the task's footer lines in the footer window's rich-text entry.
void show_footer_lines(std::int32_t entry);

// The footer window's text of footer_text_length characters for the first
// count lines (at most 20 are shown); empty without lines.
std::string compose_footer_text(std::int32_t count);
