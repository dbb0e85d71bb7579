#pragma once
// Fitting the main window's panels, and the other windows' contents, to the
// size of their window.
#include <cstdint>

// Lays out the widgets w1 to w6 of one part of a window (kind 1 to 8, 13,
// 14, 15, 21 or 22) for the size of `window`. A negative handle names a
// widget whose geometry is read but not changed; handle 0 a widget that a
// kind may do without. Kind 3 also keeps "winsize" and "wintype".
void layout_main_window(std::int32_t& kind, std::int32_t& window, std::int32_t& w1, std::int32_t& w2,
                        std::int32_t& w3, std::int32_t& w4, std::int32_t& w5, std::int32_t& w6);
// The graphic editor window's frame and buttons for the window's size (kind
// 8); the window moves to the right edge of the main window. With redraw,
// the current picture is drawn again.
void layout_graphic_edit_window(bool redraw);
// Every panel of the main window for the master window's size, in the order
// in which the parts depend on each other.
void relayout_main_window();
