#pragma once
// Unloading by excavation: the loads of the excavation steps.
#include <cstdint>
#include <span>

// Writes the vertical load of every area in every step of kind 3 or 4 as
// minus the weight of the excavated soil (0 for an area not unloaded).
void compute_excavation_unloading();

// The water level the excavation weighs with, for all steps alike: 2 (after
// the change) when a step is of kind 3, or when a step of kind 4 follows a
// step of kind 5 or 6; otherwise 1 (before).
std::int32_t excavation_water_level_index();

// Weight in kN/m² of the soil above level h, from the layer boundaries
// (0 the ground surface, 1..layer_count the layer bottoms, cut at h in
// place) and the water level g; all depths.
float excavated_soil_weight(std::span<float> boundary, float h, float g);
