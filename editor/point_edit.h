#pragma once
// One edit of the selected edit point of the picture in the graphic editor.
#include <cstdint>

#include "editor/graphic_editor_state.h"

// mode: point_move to the snapped pointer, point_insert a new point after
// the selected one at the snapped pointer, point_delete the selected point,
// point_typed the selected point's coordinates as they stand in the edit
// points.
void apply_point_edit(std::int32_t& mode);
