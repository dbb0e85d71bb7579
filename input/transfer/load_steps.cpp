#include "input/transfer/load_steps.h"

void read_load_steps(std::int32_t&) {}
void insert_load_step(std::int32_t&) {}
void delete_load_step(std::int32_t&) {}
