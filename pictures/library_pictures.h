#pragma once
// Pictures of the picture library file drawn into a frame.
#include <cstdint>

#include "common/program_state/program_settings.h"

// Draws picture number `picture` of the library file into the frame with
// group `group` highlighted (0 none, else the file's group number plus 1);
// nothing when the same picture and group were asked for last. Keeps the
// whole path for the redraw; a library that cannot be read ends the program
// with a box (FatalError).
void show_picture(std::int32_t& frame, const SettingsPath& library_path, std::int32_t& picture, std::int32_t& group,
                  std::int32_t& path_length);
// Draws the picture last shown by show_picture again into library_frame,
// after the frame was resized.
void redraw_library_picture();
