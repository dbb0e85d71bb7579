#pragma once
// The load steps: the step table of page "Schritte" and the five tables of
// every step page; inserting and deleting a step with all that names it.
#include <cstdint>

// Mode 0 all, 1 the step table, 2 the rectangular loads, 3 the circular
// loads, 4 and 5 the rectangular and circular unloading toggles.
void read_load_steps(std::int32_t& mode);
// Kinds 1 and 2 load the areas, kinds 3 and 4 unload them by excavation.
bool step_carries_loads(std::int32_t kind);
bool step_unloads(std::int32_t kind);
// Titles step page s by its kind, or by its number for a step without one.
void show_step_title(std::int32_t s, std::int32_t kind);
// Row a of the load tables of step page s and its unloading toggle show
// what the task holds for area a (kind 1 a rectangle, 2 a circle), as
// recorded writes; not shown: the row is emptied and the toggle is off.
// The corner numbers show while their load acts, or with every_corner
// always, as a step that moves takes them all along.
void show_area_step_row_recorded(std::int32_t kind, std::int32_t a, std::int32_t s, bool shown,
                                 bool every_corner = false);
void insert_load_step(std::int32_t& n);
void delete_load_step(std::int32_t& n);
