#include "pictures/library_pictures.h"

#include "common/program_state/program_state.h"

void show_picture(std::int32_t& frame, const SettingsPath& library_path, std::int32_t& picture, std::int32_t& group,
                  std::int32_t&) {
  program_state.library_path.assign(library_path.view().substr(0, program_state.library_path.size));
  if (frame == program_state.library_frame && picture == program_state.last_library_picture &&
      group == program_state.last_library_group) {
    return;
  }
  // The library file is not read yet; the picture stays blank.
  program_state.library_frame = frame;
  program_state.last_library_picture = picture;
  program_state.last_library_group = group;
}

// The library file is not read yet: nothing was drawn that could be drawn again.
void redraw_library_picture() {}
