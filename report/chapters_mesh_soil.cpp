#include "report/input_chapters.h"

// The mesh and soil-value chapters follow with the report.
void write_mesh_chapter() {}
void write_soil_parameters_chapter() {}
