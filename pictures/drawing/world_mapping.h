#pragma once
// The world window of the picture being drawn and its mapping to device
// coordinates (frame pixels or units of a WMF picture, y growing upward).
#include <cstdint>

#include "task/task_data/limits.h"

inline constexpr std::int32_t poly_capacity = 1000;

struct WorldMapping {
  float world_xmin;
  float world_xmax;
  float world_ymin;
  float world_ymax;
  // viewport in device units of the last prepared frame
  float view_x0;
  float view_x1;
  float view_y0;
  float view_y1;
  float pen_x;  // current point, world coordinates
  float pen_y;
  float map_scale;  // device units per world unit (the y scale in mapping mode 1)
  float offset_x;
  float offset_y;
  // view_y1 and view_x1 when the frame was selected: its shape
  float frame_extent_y;
  float frame_extent_x;
  float picture_aspect;  // of the current library picture, 0 for none
  Table<float, poly_capacity + 1> poly_x;  // polygon buffer, points 1..n
  Table<float, poly_capacity + 1> poly_y;
  float map_scale_x;  // differs from map_scale only in mapping mode 1
  float unzoomed_xmin;
  float unzoomed_xmax;
  float unzoomed_ymin;
  float unzoomed_ymax;
  float zoom_factor;  // 1.0 the whole picture, 2.0 twice as large
  // Snapping grid of the graphic editor in world units; 0 while unset (the
  // editor then uses 0.001).
  float grid_step;
};

inline WorldMapping world_mapping;

// Prepares a frame for drawing: its pixel bounds become the device bounds
// and the viewport; mode 1 keeps the world window on a grey background,
// mode 2 clears to white with the window 0..100 (by the library picture's
// aspect).
void init_graphics_frame(const std::int32_t& frame, const std::int32_t& mode);
void set_world_window(const float& xmin, const float& xmax, const float& ymin, const float& ymax);
// The same with separate scales for x and y.
void set_world_window_b(const float& xmin, const float& xmax, const float& ymin, const float& ymax);
void setup_picture_mapping();
// Widens the limits to the device's shape with margins of a tenth (to the
// scale's drawing area when printed to scale) and makes them the window.
void fit_plot_window(float& xmin, float& xmax, float& ymin, float& ymax);

float plot_map_x(const float& x);
float plot_map_y(const float& y);
float screen_map_x(const float& x);
float screen_map_y(const float& y);
// Their inverses: a position in the frame's device units, as the kit
// reports the pointer, back to the world.
float screen_to_world_x(const float& px);
float screen_to_world_y(const float& py);
// By the output device: WMF units or screen pixels.
float map_x(float x);
float map_y(float y);
// The world x of a device x, as map_x places it, and the world y of a
// device y, as map_y places it.
float unmap_x(float px);
float unmap_y(float py);
// py counts downward from the top edge.
float device_to_world_x(const std::int32_t& px);
float device_to_world_y(const std::int32_t& py);
// A position on a reference screen of 640 x 350 to the device.
std::int32_t scale_pixel_x(const std::int32_t& px);
std::int32_t scale_pixel_y(const std::int32_t& py);
float pixel_to_world_x(const std::int32_t& px);
float pixel_to_world_y(const std::int32_t& py);
