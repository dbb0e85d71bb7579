#include "editor/point_inserts.h"

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "editor/list_edits.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/profiles.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/undo_kinds.h"
#include "numerics/ground_model.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// A branch of the compression curve of layer L: stress and strain in
// columns 1 and 2 of its table.
ItemList curve_branch(int32_t L, bool unloading) {
  TaskModel& t = task_model;
  const LayerPageWidgets& w = layer_page_widgets;
  ItemList l = unloading ? ItemList{t.layer_unload_curve_points[L], max_curve_points, w.unload_curve_table[L],
                                    undo_kind_layer_unload_curve_points, L, 7, 2, {}}
                         : ItemList{t.layer_load_curve_points[L], max_curve_points, w.load_curve_table[L],
                                    undo_kind_layer_load_curve_points, L, 6, 2, {}};
  l.column[1].real = list_cells(unloading ? t.layer_unload_sigma[L] : t.layer_load_sigma[L]);
  l.column[2].real = list_cells(unloading ? t.layer_unload_strain[L] : t.layer_load_strain[L]);
  return l;
}

// Picture 1 edits the curves of the layer selected.
int32_t selected_layer() {
  const int32_t L = program_state.selected_item;
  return L >= 1 && L <= max_layers ? L : 0;
}

void refresh_cells(int32_t mode) { refresh_table_cell_states(mode); }

const TaskName new_profile_name("Neu");

}  // namespace

// Positions 1 to n are the loading points, the later ones the unloading
// points; a point goes into the branch of the point selected.
bool insert_curve_point(float x, float y) {
  const int32_t L = selected_layer();
  if (L == 0) return false;
  const int32_t n = task_model.layer_load_curve_points[L];
  const int32_t s = insert_position(n + task_model.layer_unload_curve_points[L]);
  const bool unloading = s > n;
  const ItemList branch = curve_branch(L, unloading);
  if (refuse_full_list(branch.count, branch.limit)) return false;
  begin_undo_group();
  // The apply step that follows writes the new point's row.
  insert_list_item(branch, unloading ? s - n : s, {0.0f, x, y}, false);
  insert_edit_point(s, x, y);
  end_undo_group();
  return true;
}

void delete_curve_point() {
  const int32_t L = selected_layer();
  if (L == 0) return;
  const int32_t n = task_model.layer_load_curve_points[L];
  const int32_t s = delete_position(n + task_model.layer_unload_curve_points[L]);
  if (s == 0) return;
  const bool unloading = s > n;
  begin_undo_group();
  delete_list_item(curve_branch(L, unloading), unloading ? s - n : s);
  remove_edit_point(s);
  end_undo_group();
}

// The new profile "Neu" takes the levels of the profile selected; the mesh
// is generated anew over all profiles, also one edited by hand.
bool insert_profile(float x, float y) {
  TaskModel& t = task_model;
  const ProfilePageWidgets& w = profile_page_widgets;
  if (refuse_full_list(t.profile_count, max_profiles)) return false;
  const int32_t s = insert_position(t.profile_count);
  const int32_t p = s + 1;
  begin_undo_group();
  for (int32_t q = t.profile_count; q > s; --q) copy_profile_slot(q, q + 1);
  insert_edit_point(s, x, y);
  copy_profile_slot(s, p);
  t.profile_name[p] = new_profile_name;
  write_text_recorded(w.profile_name_entry[p], new_profile_name.trimmed());
  set_page_title(w.profile_page_panel[p], new_profile_name);
  t.profile_x[p] = x;
  write_value_recorded(w.profile_x_entry[p], x);
  t.profile_y[p] = y;
  write_value_recorded(w.profile_y_entry[p], y);

  push_undo_entry(0, undo_kind_profile_count, 0, 0, static_cast<float>(t.profile_count), {});
  t.profile_count += 1;

  push_undo_entry(0, undo_kind_triangle_count, 0, 0, static_cast<float>(t.triangle_count), {});
  triangulate_profile_points();
  show_mesh();
  refresh_cells(8);
  end_undo_group();
  return true;
}

// The profile selected, else the one the sub-page names, else the first.
void delete_selected_profile() {
  const int32_t s = edit_points.selected_edit_point;
  const int32_t item = program_state.selected_item;
  int32_t n = s != 0 ? s : (item != 0 ? item : 1);
  const int32_t before = task_model.profile_count;
  delete_profile(n);
  if (task_model.profile_count < before) remove_edit_point(n);
}
