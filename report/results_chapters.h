#pragma once
// The result chapters of a calculation report, in the order the report
// writes them. Each tests its own output flags and opens the section of the
// results work file it reads (report/results_reading.h).
#include <cstdint>

// Constrained moduli the calculation used, improvement factors per layer
// and load step.
void write_moduli_chapter();
// Settlements of the grid points, one table per area with grid results.
void write_grid_settlements_chapter();
// Settlements of the characteristic points and the loads of the columns
// (kept in calc_work.column_load_rect / _circ for the export).
void write_characteristic_settlements_chapter();
// Depth tables, surface table and depth diagrams of the additional points.
void write_calc_point_settlements_chapter();
// Mean settlements and tilts per area and load step.
void write_mean_settlements_chapter();
// The contour picture of every isoline setting.
void write_isoline_pictures_chapter();
// The contour picture of every vertical section.
void overti();
// Mean settlements per area and step and the first isoline picture;
// input_written 1 starts it on a new page.
void write_results_summary_chapter(std::int32_t& input_written);
void write_summary_area_step_tables();
void write_summary_result_pictures();
