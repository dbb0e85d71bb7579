#pragma once
// The pointer in the editor's frame in world coordinates of the picture
// drawn there, and a position shown in the editor's coordinate entries.

struct EditPosition {
  float x = 0.0f;
  float y = 0.0f;
};

// The pointer of the last frame event, through the exact inverse of the
// mapping the picture was drawn with, so that it meets the markers.
EditPosition pointer_world_position();
// Both coordinates on the editor's grid.
EditPosition snapped(const EditPosition& p);
// Entry 1 the x, entry 2 the y, or the depth (-y) on pictures 3 and 10,
// where the pictures draw depths downward.
void show_edit_position(const EditPosition& p);
