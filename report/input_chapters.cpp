#include "report/input_chapters.h"

// The chapters follow with the report.
void write_method_chapter() {}
void write_profiles_chapter() {}
void write_mesh_chapter() {}
void write_soil_parameters_chapter() {}
void write_load_areas_chapter() {}
void write_load_steps_chapter() {}
void write_evaluation_points_chapter() {}
void write_input_summary_chapter(std::int32_t& /*input_written*/) {}
