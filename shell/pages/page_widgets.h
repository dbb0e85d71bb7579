#pragma once
// The widgets every notebook page is built of: captions, push buttons and
// tables with their callbacks. Texts are UTF-8; they reach the kit in
// Windows-1252.
#include <cstdint>
#include <string_view>
#include <vector>

// Text colour of heading captions (dark blue of the GUI colours).
inline constexpr std::int32_t heading_text_colour = 21;
inline constexpr std::int32_t label_text_colour = 1;

enum class CaptionKind { plain, heading };

// A display-only text; a heading caption in the emphasised font and dark blue.
std::int32_t create_caption(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view text,
                            CaptionKind kind = CaptionKind::plain);

// A push button that reports its press through its select callback alone.
std::int32_t create_page_button(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                char access_letter, std::string_view tooltip);

struct PageTable {
  std::int32_t x, y, width, height;
  std::int32_t heading_column_width;
  std::string_view heads;  // joined by "|"
  std::vector<std::int32_t> column_widths;
  std::int32_t rows;
  std::string_view row_titles = "*";  // numbered rows
  std::string_view tooltip = {};
  bool text_table = false;
  bool change_callback = true;
};

// The table with its column widths and row heights, then its activate,
// select and (unless said otherwise) change callbacks.
std::int32_t create_page_table(std::int32_t parent, const PageTable& table);
