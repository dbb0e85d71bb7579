#pragma once
// The input chapters of the report; each tests its own output options.
#include <cstdint>

void write_method_chapter();
void write_profiles_chapter();
void write_mesh_chapter();
void write_soil_parameters_chapter();
void write_load_areas_chapter();
void write_load_steps_chapter();
void write_evaluation_points_chapter();
// input_written 1: the input part came before, so the summary starts a new
// page.
void write_input_summary_chapter(std::int32_t& input_written);
