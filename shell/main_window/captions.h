#pragma once
// Captions of the main window and its pages: display-only text entries.
// Texts are UTF-8 literals; the helpers hand them to the kit in Windows-1252.
#include <cstdint>
#include <string_view>

std::int32_t create_caption(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view utf8_text);
// A caption in the emphasised font and the heading colour.
std::int32_t create_heading(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::string_view utf8_text);
