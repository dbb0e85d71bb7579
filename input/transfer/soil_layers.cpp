#include "input/transfer/soil_layers.h"

void read_soil_layers() {}
void read_load_curve(std::int32_t&) {}
void read_reload_curve(std::int32_t&) {}
void insert_soil_layer(std::int32_t&) {}
void delete_soil_layer(std::int32_t&) {}
