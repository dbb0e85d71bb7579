#pragma once
// A recording device standing for a frame or a WMF picture of fixed size.
#include <cstdint>
#include <memory>

#include "common/program_state/program_state.h"
#include "kit/graphics/device.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/records.h"
#include "pictures/drawing/world_mapping.h"

namespace drawing_test {

// Device bounds 0..width by 0..height on output device 0 (screen) or 2 (WMF),
// as a prepared frame or a begun WMF picture leaves them.
inline std::shared_ptr<kit::graphics::RecordingDevice> use_device(std::int32_t width, std::int32_t height,
                                                                  std::int32_t output_device) {
  GOPENGINO();
  auto rec = std::make_shared<kit::graphics::RecordingDevice>();
  kit::graphics::select_device(rec);
  program_state.output_device = output_device;
  program_state.colour_mode = 1;
  program_state.device_x0 = 0;
  program_state.device_y0 = 0;
  program_state.device_width = width;
  program_state.device_height = height;
  world_mapping.view_x0 = 0.0f;
  world_mapping.view_x1 = static_cast<float>(width);
  world_mapping.view_y0 = 0.0f;
  world_mapping.view_y1 = static_cast<float>(height);
  world_mapping.frame_extent_x = static_cast<float>(width);
  world_mapping.frame_extent_y = static_cast<float>(height);
  world_mapping.zoom_factor = 1.0f;
  return rec;
}

// The picture frame beside the input pages, of frame_width x frame_height
// pixels (the window's size when 0) in a main window of the given size.
inline std::int32_t make_picture_frame(std::int32_t width = 400, std::int32_t height = 300,
                                       std::int32_t frame_width = 0, std::int32_t frame_height = 0) {
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, width, height, "Kolvane");
  const std::int32_t panel = GMCREATEPANEL(master, 0, 0, width, height, panel_plain);
  program_state.picture_frame = GMCREATEGRAPHICSFRAME(panel, 0, 0, frame_width > 0 ? frame_width : width,
                                                      frame_height > 0 ? frame_height : height, 0, 1, 0, 1);
  GMMANAGE();
  GOPENGINO();
  program_state.main_window_width = width;
  program_state.main_window_height = height;
  program_state.view_mode = 0;
  world_mapping.zoom_factor = 1.0f;
  return program_state.picture_frame;
}

}  // namespace drawing_test
