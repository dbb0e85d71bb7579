#pragma once
// Unloading by excavation: the loads of the excavation steps.
#include <cstdint>

// Writes the vertical load of every area in every step of kind 3 or 4 as
// minus the weight of the excavated soil (0 for an area not unloaded).
void compute_excavation_unloading();
