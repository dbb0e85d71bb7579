#pragma once
// The task file of the single-pile program (*.znk) for the columns of one
// load area, named by task_path, the area by the export settings.

// Refuses, with a numbered message and without a file, an area whose data
// would leave a value undefined (no columns, a row without a finite Es, a
// centre outside the mesh).
void export_columns_to_pile_task();
