#pragma once
// The task file of the bearing-capacity program (*.tpx) for one load area
// and its direction of failure, named by task_path, the area by the export
// settings.

// Refuses, with a numbered message and without a file, an area whose
// section cannot be built whole (width or radius 0, a back end outside the
// mesh, a fill bottom beyond the points of a boundary).
void export_bearing_capacity_task();
