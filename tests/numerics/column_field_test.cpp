#include "numerics/column_field.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "calculation/calc_work/calc_work.h"
#include "task/task_data/task_model.h"
#include "tests/numerics/point_profile_fixture.h"

namespace {
// A field of plastic columns of n columns on rectangle a.
void set_plastic_field(std::int32_t a, float x1, float y1, float x2, float y2, std::int32_t n) {
  set_rectangle(a, x1, y1, x2, y2);
  if (task_model.rect_area_count < a) task_model.rect_area_count = a;
  task_model.rect_column_count[a] = n;
  task_model.rect_column_kind[a] = 2;
  build_column_field_outline(a);
}

// Three profiles around the plan [-50, 150]^2 with the ground surface at 0
// and layer bottoms at 2, 5 and 9 m everywhere.
void set_flat_ground() {
  task_model.layer_count = 3;
  task_model.profile_count = 3;
  const float xs[4] = {0.0f, -50.0f, 150.0f, -50.0f};
  const float ys[4] = {0.0f, -50.0f, -50.0f, 150.0f};
  const float levels[4] = {0.0f, 2.0f, 5.0f, 9.0f};
  for (std::int32_t p = 1; p <= 3; ++p) {
    task_model.profile_x[p] = xs[p] * 3.0f;
    task_model.profile_y[p] = ys[p] * 3.0f;
    for (std::int32_t k = 0; k <= 3; ++k) task_model.profile_level[p][k] = levels[k];
  }
  task_model.triangle_count = 1;
  task_model.triangle_profile_1[1] = 1;
  task_model.triangle_profile_2[1] = 2;
  task_model.triangle_profile_3[1] = 3;
}

std::array<std::int32_t, 4> crossed_rows(std::int32_t kind, std::int32_t a) {
  std::array<std::int32_t, layer_rows> flag{};
  mark_layers_crossed_by_columns(kind, a, flag);
  return {flag[0], flag[1], flag[2], flag[3]};
}
}  // namespace

TEST(ColumnField, RectangleIsWidenedSideBySide) {
  set_rectangle(1, 0.0f, 0.0f, 10.0f, 6.0f);
  task_model.rect_widening_12[1] = 1.0f;
  task_model.rect_widening_34[1] = 2.0f;
  task_model.rect_widening_41[1] = -1.0f;  // no narrowing
  build_column_field_outline(1);
  const float x[5] = {0.0f, 0.0f, 10.0f, 10.0f, 0.0f};
  const float y[5] = {0.0f, -1.0f, -1.0f, 8.0f, 8.0f};
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_NEAR(calc_work.column_field_x[c][1], x[c], 1e-6f) << c;
    EXPECT_NEAR(calc_work.column_field_y[c][1], y[c], 1e-6f) << c;
  }
  float area = 0.0f;
  compute_column_field_area(1, area);
  EXPECT_NEAR(area, 90.0f, 1e-4f);
}

TEST(ColumnField, SideOfNoLengthStaysInPlace) {
  set_rectangle(1, 0.0f, 0.0f, 0.0f, 6.0f);
  task_model.rect_widening_12[1] = 1.0f;
  build_column_field_outline(1);
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_EQ(calc_work.column_field_x[c][1], 0.0f);
    EXPECT_EQ(calc_work.column_field_y[c][1], task_model.rect_corner_y[c][1]);
  }
}

TEST(ColumnField, CircleIsWidenedAtItsRadius) {
  task_model.circ_radius[2] = 3.0f;
  task_model.circ_widening[2] = 0.5f;
  build_column_field_outline(-2);
  EXPECT_EQ(calc_work.column_field_radius[2], 3.5f);
  float area = -1.0f;
  compute_column_field_area(-2, area);
  EXPECT_NEAR(area, 38.48451f, 1e-4f);
  compute_column_field_area(0, area);
  EXPECT_NEAR(area, 38.48451f, 1e-4f);
}

TEST(EdgeColumnShare, FollowsTheFreePerimeter) {
  set_plastic_field(1, 0.0f, 0.0f, 10.0f, 10.0f, 25);
  float share = 0.0f;
  compute_edge_column_share(1, 1, share);
  EXPECT_NEAR(share, 0.2f, 1e-6f);
  // A neighbour along a whole side takes that side off both perimeters.
  set_plastic_field(2, 10.0f, 0.0f, 20.0f, 10.0f, 25);
  for (const std::int32_t a : {1, 2}) {
    compute_edge_column_share(1, a, share);
    EXPECT_NEAR(share, 0.15f, 1e-6f) << a;
  }
  // ... and a neighbour along half a side half of it.
  set_plastic_field(2, 10.0f, 5.0f, 20.0f, 15.0f, 25);
  compute_edge_column_share(1, 1, share);
  EXPECT_NEAR(share, 35.0f / 200.0f, 1e-6f);
  // The neighbour counts where its area stands now, not where its field was
  // last built.
  set_rectangle(2, 30.0f, 0.0f, 40.0f, 10.0f);
  compute_edge_column_share(1, 1, share);
  EXPECT_NEAR(share, 0.2f, 1e-6f);
  set_plastic_field(2, 10.0f, 5.0f, 20.0f, 15.0f, 25);
  // No suggestion for columns that are not plastic.
  task_model.rect_column_kind[1] = 3;
  compute_edge_column_share(1, 1, share);
  EXPECT_EQ(share, 0.0f);
  task_model.circ_radius[1] = 4.0f;
  task_model.circ_column_count[1] = 16;
  task_model.circ_column_kind[1] = 2;
  compute_edge_column_share(2, 1, share);
  EXPECT_NEAR(share, 0.25f, 1e-6f);
  task_model.circ_column_count[1] = 0;
  compute_edge_column_share(2, 1, share);
  EXPECT_EQ(share, 0.0f);
}

TEST(ColumnFieldOverlap, FieldsSharingAnEdgeDoNotOverlap) {
  set_plastic_field(1, 0.0f, 0.0f, 10.0f, 10.0f, 25);
  set_plastic_field(2, 10.0f, 0.0f, 20.0f, 10.0f, 25);
  std::int32_t flag = 0;
  test_column_field_inner_points(1, 2, flag);
  EXPECT_EQ(flag, 0);
  set_plastic_field(2, 9.0f, 9.0f, 20.0f, 20.0f, 25);
  test_column_field_inner_points(1, 2, flag);
  EXPECT_EQ(flag, 1);
}

TEST(CrossedRows, FollowTheColumnsAndTheFill) {
  set_flat_ground();
  set_rectangle(1, 10.0f, 10.0f, 20.0f, 20.0f);
  build_column_field_outline(1);
  task_model.rect_column_top[1] = 1.0f;
  task_model.rect_column_bottom[1] = 5.0f;
  EXPECT_EQ(crossed_rows(1, 1), (std::array<std::int32_t, 4>{0, 1, 1, 0}));
  task_model.rect_column_bottom[1] = 6.0f;
  EXPECT_EQ(crossed_rows(2, 1), (std::array<std::int32_t, 4>{0, 1, 1, 1}));
  // A fill below the column top is crossed; a layer above the fill bottom is not.
  task_model.rect_fill_present[1] = 1;
  task_model.rect_fill_bottom[1] = 2.5f;
  EXPECT_EQ(crossed_rows(1, 1), (std::array<std::int32_t, 4>{1, 0, 1, 1}));
  // The fill bottom of a fill switched off stays in the task; it hides no layer.
  task_model.rect_fill_present[1] = 2;
  EXPECT_EQ(crossed_rows(1, 1), (std::array<std::int32_t, 4>{0, 1, 1, 1}));
  // A circle samples its own circle.
  task_model.circ_center_x[1] = 50.0f;
  task_model.circ_center_y[1] = 50.0f;
  task_model.circ_radius[1] = 5.0f;
  task_model.circ_column_top[1] = 3.0f;
  task_model.circ_column_bottom[1] = 9.0f;
  EXPECT_EQ(crossed_rows(1, -1), (std::array<std::int32_t, 4>{0, 0, 1, 1}));
}

TEST(CrossedRows, LayerCountBeyondTheTablesWritesNoFlagPastThem) {
  set_flat_ground();
  task_model.layer_count = max_layers + 5;  // as a damaged task file may hold
  set_rectangle(1, 10.0f, 10.0f, 20.0f, 20.0f);
  build_column_field_outline(1);
  task_model.rect_column_top[1] = 1.0f;
  task_model.rect_column_bottom[1] = 5.0f;
  std::array<std::int32_t, layer_rows + 8> flag{};
  flag.fill(-7);
  mark_layers_crossed_by_columns(1, 1, std::span<std::int32_t>(flag).first(layer_rows));
  EXPECT_EQ(flag[1], 1);
  EXPECT_EQ(flag[2], 1);
  EXPECT_EQ(flag[3], 0);
  for (std::size_t k = layer_rows; k < flag.size(); ++k) EXPECT_EQ(flag[k], -7) << k;
  // A caller's table shorter than the layer count is filled to its end only.
  flag.fill(-7);
  task_model.layer_count = 3;
  mark_layers_crossed_by_columns(1, 1, std::span<std::int32_t>(flag).first(2));
  EXPECT_EQ(flag[0], 0);
  EXPECT_EQ(flag[1], 1);
  EXPECT_EQ(flag[2], -7);
}
