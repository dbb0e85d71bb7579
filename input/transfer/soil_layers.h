#pragma once
// The layer pages into the task data; inserting and deleting a layer with
// every table indexed by the layer.
#include <cstdint>

void read_soil_layers();
void read_load_curve(std::int32_t& layer);
void read_reload_curve(std::int32_t& layer);
void insert_soil_layer(std::int32_t& n);
void delete_soil_layer(std::int32_t& n);
// After an undo of an insertion or deletion: the curve rows after the end
// of each curve, which no reading takes, hold what the insertion or
// deletion moved there; they take what their cells show (empty: 0).
void take_rows_after_curve_ends();
