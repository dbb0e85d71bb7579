// Inserting and deleting compression-curve points (picture 1) and profiles
// (picture 2) in the graphic editor: the data, the layer and profile pages
// and the triangle table follow, the edit points stay in step, and one undo
// per group gives the task back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/point_inserts.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "numerics/ground_model.h"
#include "shell/pages/mesh_page_widgets.h"
#include "tests/editor/list_edit_fixture.h"

namespace {

using namespace list_edit_fixture;
namespace gui = kit::gui;

// The curve tests use this one index for the task's per-layer arrays, for the page's curve tables
// and as the item given to edit(), so data, widgets and picture belong to the same layer.
constexpr int32_t layer = 1;

// The tests share one pattern: prepare the task and settle it, choose page, picture and point with
// edit(), copy the task and the widget texts, make the edit, then compare. The copies have to come
// after edit(), so that the preparation does not count as a difference. The references are
// shorthand for the global task and page widgets, so a write to t changes the task under test.
struct CurveProfileEdits : list_edit_fixture::ListEditUser {
  const LayerPageWidgets& lw = layer_page_widgets;
  const ProfilePageWidgets& pw = profile_page_widgets;
  TaskModel& t = task_model;

  // Layer 1 with a compression curve of the given branches.
  void give_curve(const std::vector<Point>& load, const std::vector<Point>& unload) {
    t.layer_stiffness_kind[layer] = 2;
    // Rows past the count are set to zero, so a longer curve from an earlier case leaves nothing
    // behind. The arrays count from 1 and the vector from 0: row 1 takes points[0].
    const auto give = [&](const std::vector<Point>& points, int32_t& count, auto& sigma, auto& strain) {
      count = static_cast<int32_t>(points.size());
      for (int32_t i = 1; i <= max_curve_points; ++i) {
        const Point p = i <= count ? points[static_cast<std::size_t>(i - 1)] : Point{0.0f, 0.0f};
        sigma[i] = p.x;
        strain[i] = p.y;
      }
    };
    give(load, t.layer_load_curve_points[layer], t.layer_load_sigma[layer], t.layer_load_strain[layer]);
    give(unload, t.layer_unload_curve_points[layer], t.layer_unload_sigma[layer], t.layer_unload_strain[layer]);
    settle_task();
  }
  // Collects rows 1..count as points; a count of 0 gives an empty list, which is how a branch
  // without points compares equal to {}.
  static std::vector<Point> branch(int32_t count, const auto& sigma, const auto& strain) {
    std::vector<Point> points;
    for (int32_t i = 1; i <= count; ++i) points.push_back({sigma[i], strain[i]});
    return points;
  }
  std::vector<Point> load_branch() const {
    return branch(t.layer_load_curve_points[layer], t.layer_load_sigma[layer], t.layer_load_strain[layer]);
  }
  std::vector<Point> unload_branch() const {
    return branch(t.layer_unload_curve_points[layer], t.layer_unload_sigma[layer], t.layer_unload_strain[layer]);
  }
  // Texts run row by row, stress before strain, loading table first. All max_curve_points rows are
  // read, not just those in use, so a leftover below the curve shows up as a difference.
  std::vector<std::string> curve_tables() const {
    std::vector<std::string> texts = table_texts(lw.load_curve_table[layer], 2, max_curve_points);
    for (const std::string& s : table_texts(lw.unload_curve_table[layer], 2, max_curve_points)) texts.push_back(s);
    return texts;
  }

  // The pages of profiles 1..count and the triangle table. (Beyond the
  // profiles an undo leaves the free page's mark and shows 0 in its
  // position entries, as after a deletion.)
  std::vector<std::string> profile_widgets(int32_t count) const {
    // The order is fixed: for each profile the page title, name, x, y and the level column, then
    // the whole triangle table. Two lists are comparable only when taken with the same count.
    std::vector<std::string> texts;
    for (int32_t p = 1; p <= count; ++p) {
      texts.push_back(gui::find_widget(pw.profile_page_panel[p])->text);
      for (const int32_t entry : {pw.profile_name_entry[p], pw.profile_x_entry[p], pw.profile_y_entry[p]})
        texts.push_back(gui::shown_text(entry));
      for (const std::string& s : table_texts(pw.level_table[p], 1, 23)) texts.push_back(s);
    }
    for (const std::string& s : table_texts(mesh_page_widgets.triangle_table, 3, max_triangles)) texts.push_back(s);
    return texts;
  }
  // Numbers instead of texts, for comparisons in which an empty cell and a shown 0 have to count
  // as the same level; level_column() tells them apart.
  std::vector<double> level_values(int32_t p) const {
    std::vector<double> values;
    for (int32_t r = 1; r <= 3 + t.layer_count; ++r) values.push_back(gui::cell_value(pw.level_table[p], 1, r));
    return values;
  }
  std::vector<std::string> level_column(int32_t p) const { return table_texts(pw.level_table[p], 1, 3 + t.layer_count); }
};

// Levels and triangles past the counts are not read back from the pages:
// an undo leaves there what the edit wrote.
TaskModel within_counts(TaskModel m) {
  // Works on its own copy, so the task under test stays as it is. Both sides of a comparison have
  // to pass through here. Names and positions past the count are not cleared and still take part.
  for (int32_t p = m.profile_count + 1; p <= max_profiles; ++p) {
    m.profile_level[p] = {};
    m.profile_gw_before[p] = m.profile_gw_after[p] = 0.0f;
  }
  for (int32_t r = m.triangle_count + 1; r <= max_triangles; ++r)
    m.triangle_profile_1[r] = m.triangle_profile_2[r] = m.triangle_profile_3[r] = 0;
  return m;
}

// Edit points are numbered through both branches, loading first: with these two curves 1 to 3 are
// loading points and 4 and 5 unloading ones. The selected numbers in the cases rest on these
// lengths.
const std::vector<Point> three_load = {{0.0f, 0.0f}, {100.0f, 1.0f}, {200.0f, 2.0f}};
const std::vector<Point> two_unload = {{200.0f, 2.0f}, {50.0f, 1.5f}};

// The new point goes directly behind the selected one, whatever its stress: 150 after the last
// point 200 stays last and is not sorted in. Selecting point 4 means unloading point 1, since
// three loading points come first, and leaves the loading branch untouched.
TEST_F(CurveProfileEdits, ACurvePointGoesIntoTheBranchOfThePointSelectedAndOneUndoTakesItBack) {
  struct Case {
    const char* what;
    int32_t selected;
    Point at;
    std::vector<Point> load;
    std::vector<Point> unload;
    std::vector<std::string> load_rows;  // rows 1..4 of the loading table before the apply step
  };
  const std::vector<Case> cases = {
      {"after the last loading point",
       3,
       {150.0f, 1.5f},
       {{0.0f, 0.0f}, {100.0f, 1.0f}, {200.0f, 2.0f}, {150.0f, 1.5f}},
       two_unload,
       {"0.000", "0.000", "100.000", "1.000", "200.000", "2.000", "", ""}},
      {"after loading point 1",
       1,
       {50.0f, 0.5f},
       {{0.0f, 0.0f}, {50.0f, 0.5f}, {100.0f, 1.0f}, {200.0f, 2.0f}},
       two_unload,
       {"0.000", "0.000", "100.000", "1.000", "100.000", "1.000", "200.000", "2.000"}},
      {"after unloading point 1",
       4,
       {120.0f, 1.8f},
       three_load,
       {{200.0f, 2.0f}, {120.0f, 1.8f}, {50.0f, 1.5f}},
       {"0.000", "0.000", "100.000", "1.000", "200.000", "2.000", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    give_curve(three_load, two_unload);
    edit(layers_page, curve_picture, layer, c.selected);
    // A real copy is needed, since t refers to the global task that the insertion changes.
    const TaskModel before = t;
    const std::vector<std::string> tables = curve_tables();

    ASSERT_TRUE(insert_curve_point(c.at.x, c.at.y));
    EXPECT_EQ(load_branch(), c.load);
    EXPECT_EQ(unload_branch(), c.unload);
    // At this moment the data is ahead of the table. After loading point 1 the rows have moved
    // down, but row 2 still shows the old 100.000 and 1.000, while the task already holds 50 and
    // 0.5 there. An insertion at the end leaves row 4 blank.
    const std::vector<std::string> load_rows = table_texts(lw.load_curve_table[layer], 2, 4);
    EXPECT_EQ(load_rows, c.load_rows);
    // The selection moves on to the new point, for example from 3 to 4, so a further insertion
    // would follow it.
    EXPECT_EQ(edit_points.selected_edit_point, c.selected + 1);
    EXPECT_EQ(shown_edit_points(), collected_edit_points());

    expect_undone(before, tables, [&] { return curve_tables(); });
  }
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// The points behind the deleted one move up and the branch's last used row becomes zero instead of
// blank. That row is the old length of the branch: 4, 2 and 1 in the three cases. Deleting the
// only unloading point leaves that branch with no points at all.
TEST_F(CurveProfileEdits, ADeletedCurvePointLeavesAZeroRowThatReadsBackAsTheShorterCurve) {
  struct Case {
    const char* what;
    std::vector<Point> load;
    std::vector<Point> unload;
    int32_t selected;
    std::vector<Point> load_after;
    std::vector<Point> unload_after;
    int32_t table;  // 1 loading, 2 unloading
    int32_t zero_row;
  };
  const std::vector<Point> four_load = {{0.0f, 0.0f}, {100.0f, 1.0f}, {200.0f, 2.0f}, {300.0f, 2.5f}};
  const std::vector<Case> cases = {
      {"loading point 2 of 4", four_load, two_unload, 2,
       {{0.0f, 0.0f}, {200.0f, 2.0f}, {300.0f, 2.5f}}, two_unload, 1, 4},
      {"the last unloading point", three_load, two_unload, 5, three_load, {{200.0f, 2.0f}}, 2, 2},
      {"the only unloading point", three_load, {{200.0f, 2.0f}}, 4, three_load, {}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    give_curve(c.load, c.unload);
    edit(layers_page, curve_picture, layer, c.selected);
    const TaskModel before = t;
    const std::vector<std::string> tables = curve_tables();

    delete_curve_point();
    EXPECT_EQ(load_branch(), c.load_after);
    EXPECT_EQ(unload_branch(), c.unload_after);
    const int32_t table = c.table == 1 ? lw.load_curve_table[layer] : lw.unload_curve_table[layer];
    EXPECT_EQ(row(table, 2, c.zero_row), (std::vector<std::string>{"0.000", "0.000"}));
    // The number stays while the points move. After deleting loading point 2 it names the former
    // point 3; after deleting the last unloading point, 5 lies past the four points left.
    EXPECT_EQ(edit_points.selected_edit_point, c.selected);
    expect_in_step();

    expect_undone(before, tables, [&] { return curve_tables(); });
  }
}

TEST_F(CurveProfileEdits, AFullBranchTakesNoFurtherPoint) {
  std::vector<Point> ten;
  for (int32_t i = 0; i < max_curve_points; ++i) ten.push_back({10.0f * static_cast<float>(i), 0.1f * static_cast<float>(i)});
  // Point 3 lies in a full loading branch. Point 11 is unloading point 8, because the loading
  // branch then has three points. Both lie inside their branch, so the refusal depends on the
  // branch's length and not on the place of insertion.
  for (const int32_t selected : {3, 11}) {
    SCOPED_TRACE(selected);
    give_curve(selected == 3 ? ten : three_load, selected == 3 ? two_unload : ten);
    edit(layers_page, curve_picture, layer, selected);
    const TaskModel before = t;
    const std::vector<std::string> tables = curve_tables();
    const std::vector<Point> points = shown_edit_points();
    EXPECT_FALSE(insert_curve_point(5.0f, 0.05f));
    EXPECT_EQ(task_difference::fields_that_differ(t, before), "");
    EXPECT_EQ(curve_tables(), tables);
    EXPECT_EQ(shown_edit_points(), points);
    EXPECT_EQ(edit_points.selected_edit_point, selected);
    // A refused insertion must not leave an undo group behind, or the next undo would have nothing
    // to take back.
    EXPECT_EQ(undo_buffer.undo_count, 0);
  }
  // One box for each of the two passes; both name the same limit.
  EXPECT_EQ(box_texts(), std::vector<std::string>(2, full_table_box(max_curve_points)));
}

// Runs through both z modes with a ground elevation of 100, so levels that are shown converted are
// checked as well as the stored ones. Inserting after profile 2 moves later profiles; inserting
// after the last one moves none.
TEST_F(CurveProfileEdits, ANewProfileIsNamedNeuWithTheLevelsOfTheSelectedOneAndANewMesh) {
  for (const int32_t z_mode : {1, 2})
    for (const bool after_last : {false, true}) {
      SCOPED_TRACE("z_mode " + std::to_string(z_mode) + (after_last ? " after the last" : " after profile 2"));
      t.z_mode = z_mode;
      t.ground_elevation = 100.0f;
      // A mesh edited by hand.
      t.triangle_count = 1;
      settle_task();
      const int32_t count = t.profile_count;
      // With fewer than three profiles nothing would follow profile 2, and the case in the middle
      // would not test any shifting.
      ASSERT_GE(count, 3);
      const int32_t s = after_last ? count : 2;
      edit(profiles_page, plan_picture, 0, s);
      const TaskModel before = t;
      const std::vector<std::string> widgets = profile_widgets(count);
      const std::vector<std::string> selected_levels = level_column(s);
      // The page behind the last profile is used by the insertion but lies outside
      // profile_widgets(count), so its levels and name are kept separately for the check after the
      // undo.
      const std::vector<std::string> free_levels = level_column(count + 1);
      const std::string free_name = gui::shown_text(pw.profile_name_entry[count + 1]);

      ASSERT_TRUE(insert_profile(33.0f, 44.0f));
      const int32_t p = s + 1;
      EXPECT_EQ(t.profile_count, count + 1);
      EXPECT_EQ(t.profile_name[p].view(), TaskName("Neu").view());
      EXPECT_EQ(gui::shown_text(pw.profile_name_entry[p]), "Neu");
      EXPECT_EQ(gui::find_widget(pw.profile_page_panel[p])->text, "Neu");
      EXPECT_EQ(t.profile_x[p], 33.0f);
      EXPECT_EQ(t.profile_y[p], 44.0f);
      EXPECT_EQ(gui::held_value(pw.profile_x_entry[p]), 33.0);
      EXPECT_EQ(gui::held_value(pw.profile_y_entry[p]), 44.0);
      EXPECT_EQ(t.profile_gw_before[p], before.profile_gw_before[s]);
      EXPECT_EQ(t.profile_gw_after[p], before.profile_gw_after[s]);
      for (int32_t k = 0; k <= t.layer_count; ++k) EXPECT_EQ(t.profile_level[p][k], before.profile_level[s][k]);
      EXPECT_EQ(level_column(p), selected_levels);
      EXPECT_EQ(gui::cell_value(pw.level_table[p], 1, 1), convert_z_to_display(before.profile_level[s][0]));
      // The later profiles one place up, with their pages.
      for (int32_t q = p + 1; q <= count + 1; ++q) {
        EXPECT_EQ(t.profile_name[q].view(), before.profile_name[q - 1].view());
        EXPECT_EQ(t.profile_x[q], before.profile_x[q - 1]);
        EXPECT_EQ(t.profile_level[q][1], before.profile_level[q - 1][1]);
        EXPECT_EQ(gui::find_widget(pw.profile_page_panel[q])->text, before.profile_name[q - 1].str());
      }
      EXPECT_EQ(edit_points.selected_edit_point, p);

      // The mesh is the one generated over the new profiles, in the table.
      const TaskModel inserted = t;
      // The mesh is generated a second time from a count of zero and compared with what the
      // insertion left. As the two agree, t is unchanged in effect and the undo below can go on
      // from it.
      t.triangle_count = 0;
      triangulate_profile_points();
      EXPECT_EQ(task_difference::fields_that_differ(t, inserted), "");
      // The hand-edited mesh had one triangle, so a larger count shows that it was replaced and
      // not kept.
      EXPECT_GT(t.triangle_count, 1);
      const int32_t mesh = mesh_page_widgets.triangle_table;
      // Goes through all rows the table can hold, so a triangle left over below the new mesh is
      // found too.
      for (int32_t r = 1; r <= max_triangles; ++r) {
        const bool in_mesh = r <= t.triangle_count;
        EXPECT_EQ(gui::cell_text(mesh, 1, r).empty(), !in_mesh) << r;
        if (in_mesh) {
          EXPECT_EQ(gui::cell_value(mesh, 3, r), t.triangle_profile_3[r]) << r;
        }
      }
      expect_in_step();

      undo();
      EXPECT_EQ(task_difference::fields_that_differ(within_counts(t), within_counts(before)), "");
      EXPECT_EQ(profile_widgets(count), widgets);
      EXPECT_EQ(level_column(count + 1), free_levels);
      EXPECT_EQ(gui::shown_text(pw.profile_name_entry[count + 1]), free_name);
    }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// A selected point wins; without one the sub-page's item decides, and with neither it is profile
// 1. In each case a profile has to follow the deleted one, since its name is expected to move into
// the gap.
TEST_F(CurveProfileEdits, TheDeletedProfileIsTheSelectedPointOrElseTheSubPagesItem) {
  struct Case {
    int32_t selected;
    int32_t item;
    int32_t deleted;
  };
  for (const Case c : {Case{2, 0, 2}, Case{0, 3, 3}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.deleted);
    settle_task();
    const int32_t count = t.profile_count;
    edit(profiles_page, plan_picture, c.item, c.selected);
    const TaskModel before = t;
    // The last page becomes free by the deletion, so it is left out here and its levels are
    // compared as numbers at the end.
    const std::vector<std::string> widgets = profile_widgets(count - 1);
    const std::vector<double> last_levels = level_values(count);
    const std::vector<Point> points = shown_edit_points();

    delete_selected_profile();
    EXPECT_EQ(t.profile_count, count - 1);
    EXPECT_EQ(t.profile_name[c.deleted].view(), before.profile_name[c.deleted + 1].view());
    EXPECT_EQ(program_state.selected_item, 0);
    std::vector<Point> left = points;
    // Point numbers count from 1, so deleting profile 3 removes the element at index 2.
    left.erase(left.begin() + (c.deleted - 1));
    EXPECT_EQ(shown_edit_points(), left);
    EXPECT_EQ(edit_points.selected_edit_point, c.selected);

    expect_undone(before, widgets, [&] { return profile_widgets(count - 1); });
    // The deletion's recorded clear leaves a level cell that showed 0
    // empty after the undo: the same level.
    EXPECT_EQ(level_values(count), last_levels);
  }
}

TEST_F(CurveProfileEdits, FiftyProfilesTakeNoFurtherOne) {
  t.profile_count = max_profiles;
  for (int32_t p = 1; p <= max_profiles; ++p) {
    // No two positions coincide, since x differs for each profile. The y values repeat from 0 to
    // 6, so the points do not lie on one line: profile 8 is at (8, 1).
    t.profile_x[p] = static_cast<float>(p);
    t.profile_y[p] = static_cast<float>(p % 7);
    t.profile_level[p] = t.profile_level[1];
    t.profile_gw_before[p] = t.profile_gw_before[1];
    t.profile_gw_after[p] = t.profile_gw_after[1];
  }
  settle_task();
  edit(profiles_page, plan_picture, 0, 10);
  const TaskModel before = t;
  const std::vector<std::string> widgets = profile_widgets(max_profiles);
  EXPECT_FALSE(insert_profile(1.0f, 1.0f));
  EXPECT_EQ(task_difference::fields_that_differ(t, before), "");
  EXPECT_EQ(profile_widgets(max_profiles), widgets);
  // The plan has one edit point for each profile, so the count would show a point added in spite
  // of the refusal.
  EXPECT_EQ(edit_points.edit_point_count, max_profiles);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{full_table_box(max_profiles)});
}

}  // namespace
