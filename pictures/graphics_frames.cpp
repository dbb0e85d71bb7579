/*
 * Selects the frame that the following drawing calls work in, then copies the far edges of the
 * view into the frame extents.
 */
#include "pictures/graphics_frames.h"

#include "common/program_state/program_state.h"
#include "pictures/drawing/world_mapping.h"

void select_graphics_frame(std::int32_t kind, std::int32_t /*flag*/) {
  std::int32_t keep = 1;
  if (kind == 5) {
    init_graphics_frame(program_state.view_mode == 1 ? program_state.editor_picture_frame
                                                     : program_state.picture_frame,
                        keep);
  } else if (kind == 6) {
    init_graphics_frame(program_state.calc_picture_frame, keep);
  }
  // This also runs when kind is neither 5 nor 6 and no frame was initialised.
  world_mapping.frame_extent_y = world_mapping.view_y1;
  world_mapping.frame_extent_x = world_mapping.view_x1;
}
