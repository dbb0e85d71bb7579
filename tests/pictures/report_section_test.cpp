// The report's vertical section of a small task: the layer bands sampled
// through the mesh, their names, the legend rows, the colours of the two
// copies, a line beside the mesh, and both copies written as picture files.
#include "pictures/report/report_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/svg.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/system/files.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/section_ground.h"
#include "pictures/drawing/wmf_pictures.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/pictures/report_copies.h"
#include "tests/support/test_env.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;

namespace {

TaskModel& task = task_model;

void set_layer(std::int32_t k, const char* name, float gamma, float gamma_b, float e_load, float e_unload, float nu) {
  task.layer_stiffness_kind[k] = 1;
  task.layer_name[k].assign(cp1252(name));
  task.layer_unit_weight[k] = gamma;
  task.layer_buoyant_weight[k] = gamma_b;
  task.layer_modulus_load[k] = e_load;
  task.layer_modulus_unload[k] = e_unload;
  task.layer_poisson[k] = nu;
}

// Four profiles at the corners of 20 m by 20 m, two triangles; layer 1
// thinner at profile 1, layer 3 of no thickness; layer row 0 holds a fill.
// A rectangular area and a circle, both improved with a fill and columns;
// the circle is selected, so its fill is named.
void set_task() {
  calc_test::set_ground(20.0f, 10.0f);
  task.layer_count = 3;
  set_layer(0, "", 20.0f, 12.0f, 40000.0f, 120000.0f, 0.0f);
  set_layer(1, "Kies 0.5", 19.0f, 11.0f, 20000.0f, 60000.0f, 0.0f);
  set_layer(2, "Ton", 18.0f, 9.0f, 5000.0f, 15000.0f, 0.3f);
  set_layer(3, "Leer", 18.0f, 9.0f, 5000.0f, 15000.0f, 0.0f);
  for (std::int32_t p = 1; p <= 4; ++p) {
    task.profile_level[p][1] = p == 1 ? 2.0f : 3.0f;
    task.profile_level[p][2] = 10.0f;
    task.profile_level[p][3] = 10.0f;
    task.profile_gw_before[p] = 1.5f;
    task.profile_gw_after[p] = 2.5f;
  }
  task.soil_improvement = 2;
  task.rect_area_count = 1;
  const float rx[] = {0, 4, 10, 10, 4};
  const float ry[] = {0, 6, 6, 14, 14};
  for (std::int32_t c = 1; c <= 4; ++c) {
    task.rect_corner_x[c][1] = rx[c];
    task.rect_corner_y[c][1] = ry[c];
  }
  task.rect_level[1] = 0.5f;
  task.rect_improved[1] = 2;
  task.rect_column_count[1] = 6;
  task.rect_column_top[1] = 1.0f;
  task.rect_column_bottom[1] = 6.0f;
  task.rect_fill_present[1] = 1;
  task.rect_fill_bottom[1] = 1.0f;
  task.rect_widening_12[1] = 1.0f;
  task.circ_area_count = 1;
  task.circ_center_x[1] = 15.0f;
  task.circ_center_y[1] = 10.0f;
  task.circ_radius[1] = 3.0f;
  task.circ_level[1] = 1.0f;
  task.circ_improved[1] = 2;
  task.circ_column_count[1] = 5;
  task.circ_column_top[1] = 0.8f;
  task.circ_column_bottom[1] = 5.0f;
  task.circ_fill_present[1] = 1;
  task.circ_fill_bottom[1] = 0.8f;
  task.circ_widening[1] = 0.5f;
  program_state.selected_item = -1;
  program_state.colour_title = 15;
  program_state.colour_axes = 14;
  program_state.colour_load_areas = 13;
}

std::string trimmed(std::string t) {
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

class ReportSection : public ::testing::Test {
 protected:
  // The recording device as the preview copy's picture file: 400 by 276
  // units for a window of 400 by 300.
  void SetUp() override {
    set_task();
    rec_ = drawing_test::use_device(400, 276, 2);
    program_state.main_window_width = 400;
    program_state.main_window_height = 300;
    program_state.report_picture = 1;
  }

  // Texts and filled polygons drawn after the legend's heading.
  std::size_t heading_index() const {
    const auto& all = rec_->primitives();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].kind == PrimitiveKind::text && all[i].text.rfind("Wichte", 0) == 0) return i;
    ADD_FAILURE() << "no legend heading";
    return all.size();
  }
  std::vector<std::string> texts_from(std::size_t first) const {
    std::vector<std::string> out;
    const auto& all = rec_->primitives();
    for (std::size_t i = first; i < all.size(); ++i)
      if (all[i].kind == PrimitiveKind::text) out.push_back(trimmed(all[i].text));
    return out;
  }
  std::vector<const Primitive*> polygons(std::size_t first, std::size_t last) const {
    std::vector<const Primitive*> out;
    const auto& all = rec_->primitives();
    for (std::size_t i = first; i < last && i < all.size(); ++i)
      if (all[i].kind == PrimitiveKind::polygon) out.push_back(&all[i]);
    return out;
  }
  // The colour of the outline drawn right after polygon p.
  std::int32_t outline_after(const Primitive* p) const {
    const auto& all = rec_->primitives();
    const auto i = static_cast<std::size_t>(p - all.data());
    return i + 1 < all.size() && all[i + 1].kind == PrimitiveKind::polyline ? all[i + 1].colour_index : -1;
  }

  std::shared_ptr<kit::graphics::RecordingDevice> rec_;
};

}  // namespace

TEST_F(ReportSection, TheLegendListsTheFillOnlyWithTheFillFlagAndPoissonRatiosAbove0) {
  struct Case {
    std::int32_t fill_flag;
    std::vector<std::string> values;
  };
  const std::vector<std::string> layers = {" 19,00", " 11,00", "  20000,0", "  60000,0",          // Poisson 0: none
                                           " 18,00", "  9,00", "   5000,0", "  15000,0", "0,30",  //
                                           " 18,00", "  9,00", "   5000,0", "  15000,0"};
  std::vector<std::string> with_fill = {" 20,00", " 12,00", "  40000,0", " 120000,0"};
  with_fill.insert(with_fill.end(), layers.begin(), layers.end());
  const Case cases[] = {{1, with_fill}, {2, layers}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill_flag);
    rec_->clear();
    draw_report_vertical_section(c.fill_flag, 0.0f, 10.0f);
    const std::size_t heading = heading_index();
    // the legend's values, then the layers' names
    std::vector<std::string> values = c.values;
    values.insert(values.end(), {"Kies 0.5", "Ton"});  // as typed
    EXPECT_EQ(texts_from(heading + 1), values);
    const auto boxes = polygons(heading, rec_->primitives().size());
    const std::size_t rows = c.fill_flag == 1 ? 4 : 3;
    ASSERT_EQ(boxes.size(), rows);
    for (std::size_t r = 0; r < rows; ++r) {
      SCOPED_TRACE(r);
      const std::int32_t k = static_cast<std::int32_t>(r) + (c.fill_flag == 1 ? 0 : 1);
      EXPECT_EQ(boxes[r]->hatched, k == 0);
      EXPECT_EQ(boxes[r]->colour_index, kit_colour(20 + k));
      EXPECT_EQ(outline_after(boxes[r]), kit_colour(0));
      // each row one fortieth of the window lower, the first 3 down
      const float height = static_cast<float>(program_state.device_height);
      EXPECT_NEAR(boxes[r]->points[0].y, height - (3.0f + static_cast<float>(r)) * height / 40.0f, 0.01f);
    }
  }
}

TEST_F(ReportSection, BandsFollowTheSamplesInLayerColoursOrGreyInTheGreyReportCopy) {
  struct Case {
    const char* name;
    std::int32_t colour_mode, report_picture;
    std::int32_t base;
    bool black_outline;
  };
  const Case cases[] = {
      {"preview copy", 1, 1, 20, false},
      {"preview copy with grey chosen", 2, 1, 20, false},
      {"report copy in colour", 1, 0, 20, false},
      {"grey report copy", 2, 0, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    program_state.colour_mode = c.colour_mode;
    program_state.report_picture = c.report_picture;
    draw_report_vertical_section(2, 0.0f, 10.0f);
    // x from -1 to 20 by 1: all but the first lie in the mesh
    ASSERT_EQ(section_samples.sample_count, 21);
    EXPECT_FLOAT_EQ(section_samples.sample_x[1], 0.0f);
    EXPECT_NEAR(section_samples.sample_x[21], 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(section_samples.sample_height[2][7], -10.0f);
    EXPECT_FLOAT_EQ(section_samples.sample_gw_before[7], -1.5f);
    EXPECT_FLOAT_EQ(section_samples.sample_gw_after[7], -2.5f);
    const auto all = polygons(0, heading_index());
    std::vector<const Primitive*> bands;
    for (const Primitive* p : all)
      if (p->points.size() == 43) bands.push_back(p);  // 2 x 21 points, closed
    ASSERT_EQ(bands.size(), 3u);
    for (std::int32_t k = 1; k <= 3; ++k) {
      const Primitive* b = bands[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(b->colour_index, kit_colour(c.base + k));
      EXPECT_EQ(outline_after(b), c.black_outline ? kit_colour(0) : kit_colour(c.base + k));
    }
    const auto boxes = polygons(heading_index(), rec_->primitives().size());
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->colour_index, kit_colour(c.base + 1));
  }
}

TEST_F(ReportSection, LayersAreNamedWhereThickestAndTheTaskKeepsItsNames) {
  draw_report_vertical_section(1, 0.0f, 10.0f);
  const auto all = texts_from(0);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Kies 0.5"), 1);  // as typed
  EXPECT_EQ(std::count(all.begin(), all.end(), "Ton"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Leer"), 0);  // no thickness anywhere
  EXPECT_EQ(task.layer_name[1].str(), "Kies 0.5");
  // layer 1 grows from 2.5 m at x = 10 to 3 m at the last sample, x = 20:
  // the name ends there, inside the section
  for (const Primitive& p : rec_->primitives()) {
    if (p.kind != PrimitiveKind::text || trimmed(p.text) != "Kies 0.5") continue;
    const float x = world_mapping.world_xmin + drawing_test::printed_extent(p).xmax / 400.0f *
                                                   (world_mapping.world_xmax - world_mapping.world_xmin);
    EXPECT_NEAR(x, 20.0f, 1e-3f);
  }
}

TEST_F(ReportSection, LayersWithoutAnyModulusGetTheColourOfValue0) {
  for (std::int32_t k = 1; k <= 3; ++k) {
    task.layer_stiffness_kind[k] = 2;  // compression curves only
    task.layer_modulus_load[k] = 0.0f;
    task.layer_modulus_unload[k] = 0.0f;
  }
  draw_report_vertical_section(2, 0.0f, 10.0f);
  for (std::int32_t k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const kit::graphics::Rgb screen = kit::graphics::colour_definition(21 + k);
    const kit::graphics::Rgb paper = kit::graphics::colour_definition(41 + k);
    EXPECT_FLOAT_EQ(screen.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(paper.r, 218.0f / 255.0f);
    EXPECT_FLOAT_EQ(screen.b, 80.0f / 255.0f);
  }
}

TEST_F(ReportSection, WithoutGroundOnTheLineOnlyTheTitleAndTheLegendAreDrawn) {
  struct Case {
    const char* name;
    float y;
    std::int32_t profiles;
  };
  const Case cases[] = {{"line beside the mesh", 50.0f, 4}, {"no profiles", 10.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_->clear();
    task.profile_count = c.profiles;
    task.triangle_count = c.profiles == 0 ? 0 : 2;
    if (c.profiles == 0) task.rect_area_count = task.circ_area_count = 0;
    draw_report_vertical_section(2, 0.0f, c.y);
    EXPECT_EQ(section_samples.sample_count, 0);
    const auto all = texts_from(0);
    ASSERT_EQ(all.size(), 2u + 13u);  // title, heading, the three rows
    EXPECT_EQ(all[0], "Vertikalschnitt durch den Baugrund");
    for (const Primitive& p : rec_->primitives()) {
      if (p.kind == PrimitiveKind::polygon) {
        EXPECT_EQ(p.points.size(), 5u);  // legend boxes alone
      }
      for (const auto& q : p.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
    }
  }
}

namespace {

// The picture colours and the picture frame beside the input pages as a
// batch run leaves them.
void use_batch_frame() {
  program_state.colour_title = 15;
  program_state.colour_axes = 14;
  program_state.colour_load_areas = 13;
  world_mapping.frame_extent_x = world_mapping.view_x1 = 590.0f;
  world_mapping.frame_extent_y = world_mapping.view_y1 = 280.0f;
  world_mapping.view_x0 = world_mapping.view_y0 = 0.0f;
}

}  // namespace

// Ground 60 m wide and 30 m deep under four layers, the third thickest at
// x = 0; two areas on columns from 0.5 to 12 m at x 2..12 and 14..24, a
// third on a foundation 1 m deep at x 26..36.
TEST(ReportSectionWords, FoundationsLieInTheGroundAndNamesKeepClearOfTheColumnsAndOfEachOther) {
  GOPENGINO();
  calc_test::set_ground(60.0f, 30.0f);
  const std::vector<std::string> names = {"Auffüllung", "Schluff, weich", "Ton steif", "Kies, dicht"};
  task.layer_count = 4;
  for (std::int32_t k = 1; k <= 4; ++k) {
    set_layer(k, names[static_cast<std::size_t>(k - 1)].c_str(), 19.0f, 10.0f, 6000.0f * static_cast<float>(k),
              18000.0f * static_cast<float>(k), 0.3f);
    for (std::int32_t p = 1; p <= 4; ++p) {
      const bool left = task.profile_x[p] == 0.0f;
      const float bottoms[] = {0.0f, 1.0f, 3.0f, left ? 9.0f : 7.0f, 30.0f};
      task.profile_level[p][k] = bottoms[k];
    }
  }
  task.soil_improvement = 2;
  for (std::int32_t a = 1; a <= 3; ++a) {
    const float x = 2.0f + 12.0f * static_cast<float>(a - 1);
    calc_test::set_rect(a, x, 5.0f, x + 10.0f, 15.0f);
    task.rect_level[a] = a == 3 ? 1.0f : 0.5f;
    if (a == 3) continue;
    task.rect_improved[a] = 2;
    task.rect_column_count[a] = 36;
    task.rect_column_top[a] = 0.5f;
    task.rect_column_bottom[a] = 12.0f;
  }
  use_batch_frame();
  // where each copy puts the ground and the third area's level, and its window
  std::vector<std::pair<float, float>> ground_and_level;
  std::vector<report_copies::Window> windows;
  const auto copies = report_copies::draw_both_copies("section", "report_section_words", [&] {
    draw_report_vertical_section(2, 0.0f, 10.0f);
    ground_and_level.emplace_back(plot_map_y(0.0f), plot_map_y(-1.0f));
    windows.push_back(report_copies::current_window());
  });
  ASSERT_EQ(copies.size(), 2u);
  for (std::size_t k = 0; k < copies.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& c = copies[k];
    // the first layer, 1 m thick, has no room for its name
    EXPECT_EQ(report_copies::expect_words_clear(c, names, "Wichten"), 3u);
    report_copies::expect_names_inside_layers(c, windows[k], names, 0.0f, 60.0f, [](std::int32_t layer, float x) {
      const float bottoms[] = {0.0f, 1.0f, 3.0f, 9.0f - 2.0f * x / 60.0f, 30.0f};
      return bottoms[layer];
    });
    std::vector<float> bottoms;
    std::vector<drawing_test::Extent> columns;
    for (const Primitive& p : c.printed) {
      if (p.kind != PrimitiveKind::polygon) continue;
      if (p.colour_index == kit_colour(7)) columns.push_back(drawing_test::extent_of(p));
      if (p.colour_index != kit_colour(8)) continue;
      // each foundation block from the ground down to its area's level
      const drawing_test::Extent e = drawing_test::extent_of(p);
      EXPECT_NEAR(e.ymax, ground_and_level[k].first, 0.01f);
      bottoms.push_back(e.ymin);
    }
    std::sort(bottoms.begin(), bottoms.end());
    const auto [ground, level] = ground_and_level[k];
    ASSERT_EQ(bottoms.size(), 3u);
    EXPECT_NEAR(bottoms[0], level, 0.01f);  // 1 m
    EXPECT_NEAR(bottoms[1], (ground + level) / 2.0f, 0.01f);
    EXPECT_NEAR(bottoms[2], (ground + level) / 2.0f, 0.01f);
    EXPECT_GT(columns.size(), 8u);
    for (const auto& name : report_copies::name_boxes(c, names))
      for (const auto& column : columns) EXPECT_FALSE(name.overlaps(column));
  }
}

// The ground's inclined layers under areas on foundations 0.5 m deep, each
// 12 m along the section at y = 10, one every `area_pitch` m: each name lies
// between its layer's boundaries where it is thick enough for it, crossed
// by no line; a name without such room is left out.
TEST(ReportSectionWords, NamesLieInsideTheirLayersOrAreLeftOut) {
  struct Case {
    const char* name;
    report_copies::InclinedLayers ground;
    std::int32_t areas;
    float area_pitch;
    std::size_t least_names;  // that have room
  };
  const Case cases[] = {
      {"ten inclined layers of 2 m under ten areas, 250 m wide",
       {250.0f, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, 0.004f,
        {"Schicht 1", "Schicht 2", "Schicht 3", "Schicht 4", "Schicht 5", "Schicht 6", "Schicht 7", "Schicht 8",
         "Schicht 9", "Schicht 10"}},
       10, 22.0f, 0},
      {"four layers thickening to the right, 60 m wide",
       {60.0f, {0.5f, 2.0f, 5.0f, 20.0f}, 0.05f, {"Auffüllung", "Schluff, weich", "Ton steif", "Kies, dicht"}}, 2,
       30.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GOPENGINO();
    const report_copies::InclinedLayers& ground = c.ground;
    ground.set_task();
    // moduli for the colours of the layers
    for (std::int32_t k = 1; k <= task.layer_count; ++k)
      set_layer(k, ground.names[static_cast<std::size_t>(k - 1)].c_str(), 19.0f, 10.0f,
                6000.0f * static_cast<float>(k), 18000.0f * static_cast<float>(k), 0.3f);
    for (std::int32_t a = 1; a <= c.areas; ++a) {
      const float x = 4.0f + c.area_pitch * static_cast<float>(a - 1);
      calc_test::set_rect(a, x, 5.0f, x + 12.0f, 15.0f);
      task.rect_level[a] = 0.5f;
    }
    use_batch_frame();
    std::vector<report_copies::Window> windows;
    const auto copies = report_copies::draw_both_copies(
        "section", "report_section_layer_names_" + std::to_string(&c - cases), [&] {
          draw_report_vertical_section(2, 0.0f, 10.0f);
          windows.push_back(report_copies::current_window());
        });
    ASSERT_EQ(windows.size(), copies.size());
    for (std::size_t n = 0; n < copies.size(); ++n) {
      SCOPED_TRACE(n == 0 ? "preview copy" : "report copy");
      EXPECT_GE(report_copies::expect_words_clear(copies[n], ground.names, "Wichten"), c.least_names);
      // heights are y = -depth
      report_copies::expect_names_inside_layers(copies[n], windows[n], ground.names, 0.0f, ground.width,
                                                [&](std::int32_t k, float x) { return ground.depth(k, x); });
    }
  }
}

TEST(ReportSectionFiles, BothCopiesAreSoundPictureFiles) {
  GOPENGINO();
  set_task();
  // a user's name reaches the files as the text it is
  const std::string odd_name = cp1252("Ton <&\"%s\\{}ü");
  task.layer_name[2].assign(odd_name);
  program_state.output_device = 2;
  program_state.print_to_scale = 0;
  program_state.main_window_width = 900;
  program_state.main_window_height = 700;
  // the shape of the picture frame beside the input pages, selected last
  world_mapping.frame_extent_x = 500.0f;
  world_mapping.frame_extent_y = 400.0f;
  const bool convert = test_env::have_wmf2svg();
  // Converted in the test's own folder, then put where a person looks at
  // them, whole, whichever run of the test comes last.
  const auto work = test_env::fresh_folder("report_section");
  const std::filesystem::path out = test_env::pictures_out_folder("section");
  const auto publish = [&](const std::filesystem::path& file) {
    const auto part = out / (work.parent_path().filename().string() + file.filename().string());
    std::filesystem::copy_file(file, part, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(part, out / file.filename());
  };
  struct Copy {
    std::int32_t kind, colour_mode, report_picture;
    const char* path;
    const char* name;
  };
  const Copy copies[] = {{1, 1, 1, "c:\\ProgramData\\Kolvane\\VAXOb.wmf", "report_section_preview"},
                         {2, 2, 0, "c:\\ProgramData\\Kolvane\\VAXO.wmf", "report_section_grey"}};
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.name);
    program_state.colour_mode = c.colour_mode;
    program_state.report_picture = c.report_picture;
    begin_wmf_picture(23, c.kind);
    draw_report_vertical_section(1, 0.0f, 10.0f);
    finish_graphics_output(0, 0);
    std::ifstream in(kit::host_path(c.path), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const kit::graphics::WmfPicture p = kit::graphics::read_wmf(bytes);
    ASSERT_TRUE(p.sound()) << p.error;
    std::size_t texts = 0, filled = 0;
    std::vector<std::string> words;
    for (const auto& s : p.shapes) {
      if (s.kind == kit::graphics::WmfShapeKind::text) {
        ++texts;
        words.push_back(trimmed(s.text));
      }
      if (s.kind == kit::graphics::WmfShapeKind::polygon) ++filled;
    }
    // title, the circle's fill, 2 layer names, heading, 17 legend values
    EXPECT_EQ(texts, 22u);
    EXPECT_NE(std::find(words.begin(), words.end(), cp1252("Schüttung")), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), odd_name), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), cp1252("Vertikalschnitt durch den Baugrund")), words.end());
    EXPECT_GT(filled, 10u);
    const auto wmf = work / (std::string(c.name) + ".wmf");
    std::ofstream(wmf, std::ios::binary) << bytes;
    publish(wmf);
    // as the program's own view decodes it, escaped where wmf2svg does not
    const auto decoded = work / (std::string(c.name) + "_decoded.svg");
    ASSERT_TRUE(kit::graphics::write_svg(decoded, kit::graphics::wmf_primitives(p), static_cast<float>(p.window_extent.x),
                                         static_cast<float>(p.window_extent.y)));
    publish(decoded);
    if (!convert) continue;
    const auto svg = work / (std::string(c.name) + ".svg");
    ASSERT_EQ(test_env::wmf_to_svg(wmf, svg), 0);
    publish(svg);
    std::ifstream s(svg);
    const std::string text{std::istreambuf_iterator<char>(s), {}};
    std::size_t svg_texts = 0;
    for (std::size_t at = text.find("<text"); at != std::string::npos; at = text.find("<text", at + 1)) ++svg_texts;
    EXPECT_EQ(svg_texts, texts);
    EXPECT_NE(text.find(cp1252("Schüttung")), std::string::npos);  // the bytes as written
  }
  if (!convert) GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed; the copies are not converted";
}
