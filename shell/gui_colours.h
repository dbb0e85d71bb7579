#pragma once
// The graphics kit's colours 20 to 26 that the windows use.
#include <cstdint>

// Text colour of the heading captions (dark blue), and of all other texts.
inline constexpr std::int32_t heading_text_colour = 21;
inline constexpr std::int32_t plain_text_colour = 1;

// Defines colours 20 to 26 again; the pictures draw with some of them, so
// this runs after every report picture too.
void define_colours();
