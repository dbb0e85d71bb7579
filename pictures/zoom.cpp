#include "pictures/zoom.h"

#include "common/program_state/program_state.h"
#include "pictures/drawing/world_mapping.h"

// No bound on the factor: the editor's buttons decide how far to go.
void set_zoom(std::int32_t& step) {
  if (step == 1 || step == -1) {
    world_mapping.zoom_factor = step == 1 ? world_mapping.zoom_factor * 2.0f : world_mapping.zoom_factor * 0.5f;
    program_state.keep_zoomed_window = 1;
  } else if (step == 0) {
    world_mapping.zoom_factor = 1.0f;
    program_state.keep_zoomed_window = 1;
    program_state.view_mode = 1;
    program_state.point_drag_active = 0;
  }
}
