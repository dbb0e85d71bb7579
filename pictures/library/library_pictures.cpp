#include "pictures/library_pictures.h"

#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/library/library_reader.h"

namespace {
auto& ps = program_state;
}  // namespace

void show_picture(std::int32_t& frame, const SettingsPath& library_path, std::int32_t& picture, std::int32_t& group,
                  std::int32_t&) {
  ps.library_frame = frame;
  ps.library_path.assign(library_path);
  const std::int32_t old_picture = ps.last_library_picture;
  const std::int32_t old_group = ps.last_library_group;
  ps.last_library_picture = picture;
  ps.last_library_group = group;
  if (picture == old_picture && group == old_group) return;
  LibraryFile file = open_library(ps.library_path.trimmed());
  if (!find_library_picture(file, picture)) return;
  std::string aspect;
  if (!file.next_record(aspect)) return;
  // an aspect that cannot be read draws the picture square
  if (!read_library_real(aspect, 6, 15, world_mapping.picture_aspect)) world_mapping.picture_aspect = 0.0f;
  draw_library_picture_records(file);
}

void redraw_library_picture() {
  if (ps.library_frame == 0) return;
  GDEFINERGB(0, 1.0f, 1.0f, 1.0f);
  GMCLEARGRAPHICSFRAME(ps.library_frame);
  init_graphics_frame(ps.library_frame, 2);
  setup_picture_mapping();
  LibraryFile file = open_library(ps.library_path.trimmed());
  // behind the PICT record: the aspect record is skipped as a record of no
  // keyword, and the aspect stays as show_picture read it
  if (find_library_picture(file, ps.last_library_picture)) draw_library_picture_records(file);
}
