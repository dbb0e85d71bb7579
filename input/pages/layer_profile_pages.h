#pragma once
// The handlers of the 20 layer pages and the 50 profile pages; each finds
// the page by comparing the handle with its tables.
#include <cstdint>

void handle_layer_pages(std::int32_t& widget, std::int32_t& reason);
void handle_profile_pages(std::int32_t& widget, std::int32_t& reason);

// A layer inserted before, or deleted at, slot n, by a button of a layer
// page or of page "Listen". The pages are then read back without
// recording: the slot a deletion vacated takes the zeros its entries show,
// so that no later reading finds them as a change of its own.
void change_layer_slots(bool insert, std::int32_t n);

// The straight-line curves that layer slot i stands for when it is given
// by moduli, in the task and in its (hidden) curve tables, so that the next
// reading of the tables keeps them; recorded for undo where source_changed
// says that the event changed what the line is made of.
void establish_straight_line_curves(std::int32_t i, bool source_changed);

// Help section and help picture of a level of a profile, by its row in a
// profile page's level table (1 ground level, 2 and 3 the groundwater
// before and after, 3 + k the bottom of layer k), drawn as depths or as
// elevations as the task shows its levels.
void show_level_row_help(std::int32_t level_row);
