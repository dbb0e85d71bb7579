#include "pictures/zoom.h"

#include "common/program_state/program_state.h"

// Only the reset is needed so far; the zoom factor comes with the pictures.
void set_zoom(std::int32_t& step) {
  if (step != 0) return;
  program_state.view_mode = 1;
  program_state.keep_zoomed_window = 1;
}
