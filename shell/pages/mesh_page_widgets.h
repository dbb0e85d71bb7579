#pragma once
// Handles of the page "Netz" of the input notebook, filled at start-up.
#include <cstdint>

struct MeshPageWidgets {
  std::int32_t mesh_panel;
  std::int32_t mesh_caption;
  std::int32_t generate_mesh_button;
  std::int32_t triangle_table;  // one row per triangle, its three profile numbers
  std::int32_t insert_triangle_button;
  std::int32_t delete_triangle_button;
};

inline MeshPageWidgets mesh_page_widgets;
