#pragma once
// The frame every start-up dialog is built in: a fixed-size dialog on the
// master window, hidden until a command draws it, and the one panel of its
// own size that carries all its other widgets. Texts in UTF-8.
#include <cstdint>
#include <string_view>

// The kit's image kind of a stock image or an icon resource, by name.
inline constexpr std::int32_t named_image = 4;

// Creates the dialog and its panel, storing each handle as soon as it
// exists.
void create_dialog_box(std::int32_t& dialog, std::int32_t& panel, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t height, std::string_view title,
                       std::string_view icon);
