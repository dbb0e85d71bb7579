#pragma once
// Moves the whole task by (dx, dy) in plan and dz in depth, as one undoable
// change.
void shift_coordinates(float& dx, float& dy, float& dz);
