// Inserting and deleting additional calculation points (picture 6) and
// vertical sections (picture 7) in the graphic editor: the rows of page
// "Auswertung" move with their kinds and load steps, new items get the
// default kinds and the last load step, and one undo gives the task back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/grid_rows.h"
#include "editor/point_inserts.h"
#include "forms/cell_choice_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "tests/editor/list_edit_fixture.h"

namespace {

using namespace list_edit_fixture;
namespace gui = kit::gui;

// Three steps exist, so the step a new item must get (3) differs from the kind it must get (1),
// and a mix-up of the two fails the comparison.
constexpr int32_t last_step = 3;

// A calculation point as the user sees it: position, both kinds, load step.
struct CalcPoint {
  float x;
  float y;
  // Kinds count from 1; 0 stands in the rows past the last point. In the checks below 1 shows "nur
  // Setzung an der GOK" and 2 "Verlauf in die Tiefe".
  int32_t result_kind;
  int32_t graphic_kind;
  int32_t load_step;
  // The floats are compared exactly, without a tolerance, so an edit must carry coordinates along
  // unchanged.
  bool operator==(const CalcPoint&) const = default;
};

struct Section {
  // The one coordinate that fixes the line: y for a section parallel to x, x for one parallel to
  // y.
  float coord;
  int32_t load_step;
  int32_t value_kind;
  bool operator==(const Section&) const = default;
};

// Two sections parallel to x, those parallel to y as given; position
// `selected` picked.
const std::vector<Section> two_x = {{10.0f, 1, 2}, {20.0f, 2, 5}};
const std::vector<Section> one_y = {{30.0f, 2, 4}};
struct SectionCase {
  const char* what;
  std::vector<Section> y_before;
  // Counts through both directions, x first: with two x-sections, 1 and 2 are theirs and 3 is the
  // first section parallel to y.
  int32_t selected;
  std::vector<Section> x_after;
  std::vector<Section> y_after;
};

// Each test fills the task, opens the picture with an item selected, copies the task and the
// widget contents, edits, and compares. The members are references to the program's own objects,
// so every read shows the current state and a "before" has to be a copy.
struct PointSectionEdits : list_edit_fixture::ListEditUser {
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const CellChoiceWidgets& combos = cell_choice_widgets;
  TaskModel& t = task_model;

  // Gives load steps 1 to 3 a kind, so that the steps named by the points and sections in the
  // tests exist.
  void give_steps() {
    t.load_step_count = last_step;
    for (int32_t s = 1; s <= last_step; ++s) t.load_step_kind[s] = 1;
  }
  void give_points(const std::vector<CalcPoint>& points) {
    give_steps();
    t.point_count = static_cast<int32_t>(points.size());
    // Runs over the whole table, not just the points given, so that no row of an earlier case
    // stays behind. Task rows count from 1 and the vector from 0: with three points, row 3 takes
    // points[2] and row 4 onwards is zeroed.
    for (int32_t i = 1; i <= max_points; ++i) {
      const CalcPoint p = i <= t.point_count ? points[static_cast<std::size_t>(i - 1)] : CalcPoint{};
      t.point_x[i] = p.x;
      t.point_y[i] = p.y;
      t.point_result_kind[i] = p.result_kind;
      t.point_graphic_kind[i] = p.graphic_kind;
      t.point_load_step[i] = p.load_step;
    }
    settle_task();
  }
  // Stops at the point count, so whatever remains in the rows behind it goes unnoticed here; the
  // delete test looks at the vacated row itself.
  std::vector<CalcPoint> calc_points() const {
    std::vector<CalcPoint> points;
    for (int32_t i = 1; i <= t.point_count; ++i)
      points.push_back({t.point_x[i], t.point_y[i], t.point_result_kind[i], t.point_graphic_kind[i], t.point_load_step[i]});
    return points;
  }
  // Joins the table's texts and the numbers chosen in both columns of combos into one list, over
  // all rows up to max_points. One comparison then covers blank rows too, and a combo that
  // disagrees with its cell.
  std::vector<std::string> point_widgets() const {
    std::vector<std::string> texts = table_texts(e.point_table, 5, max_points);
    for (const int32_t n : chosen(combos.point_result_combos, max_points)) texts.push_back(std::to_string(n));
    for (const int32_t n : chosen(combos.point_graphic_combos, max_points)) texts.push_back(std::to_string(n));
    return texts;
  }

  void give_sections(const std::vector<Section>& along_x, const std::vector<Section>& along_y) {
    give_steps();
    // Serves both directions: the count and the arrays come in by reference, so the task itself is
    // written. The count is set before the loop because the loop uses it to tell given rows from
    // rows to be zeroed.
    const auto give = [](const std::vector<Section>& sections, int32_t& count, auto& coord, auto& step, auto& kind) {
      count = static_cast<int32_t>(sections.size());
      for (int32_t i = 1; i <= max_sections; ++i) {
        const Section s = i <= count ? sections[static_cast<std::size_t>(i - 1)] : Section{};
        coord[i] = s.coord;
        step[i] = s.load_step;
        kind[i] = s.value_kind;
      }
    };
    give(along_x, t.section_x_count, t.section_x_coord, t.section_x_load_step, t.section_x_value_kind);
    give(along_y, t.section_y_count, t.section_y_coord, t.section_y_load_step, t.section_y_value_kind);
    settle_task();
  }
  static std::vector<Section> sections(int32_t count, const auto& coord, const auto& step, const auto& kind) {
    std::vector<Section> list;
    for (int32_t i = 1; i <= count; ++i) list.push_back({coord[i], step[i], kind[i]});
    return list;
  }
  std::vector<Section> sections_x() const {
    return sections(t.section_x_count, t.section_x_coord, t.section_x_load_step, t.section_x_value_kind);
  }
  std::vector<Section> sections_y() const {
    return sections(t.section_y_count, t.section_y_coord, t.section_y_load_step, t.section_y_value_kind);
  }
  std::vector<std::string> section_widgets() const {
    std::vector<std::string> texts = table_texts(e.section_x_table, 3, max_sections);
    for (const std::string& s : table_texts(e.section_y_table, 3, max_sections)) texts.push_back(s);
    for (const int32_t n : chosen(combos.section_x_kind_combos, max_sections)) texts.push_back(std::to_string(n));
    for (const int32_t n : chosen(combos.section_y_kind_combos, max_sections)) texts.push_back(std::to_string(n));
    return texts;
  }
  // The task before the edit and what the section tables showed.
  std::pair<TaskModel, std::vector<std::string>> edit_sections(const SectionCase& c) {
    give_sections(two_x, c.y_before);
    // The picture is opened before the state is copied, so anything that opening it changes
    // belongs to the "before" and is not blamed on the edit.
    edit(evaluation_page, sections_picture, 0, c.selected);
    // The pair holds the task by value; t is a reference, and a reference handed back would follow
    // the edit.
    return {t, section_widgets()};
  }
};

// Graphic kinds 3, 4, 1 and load steps 1, 2, 3 differ from row to row, so a point that moved
// without its own would be found.
const std::vector<CalcPoint> three_points = {{1.0f, 2.0f, 2, 3, 1}, {3.0f, 4.0f, 2, 4, 2}, {6.0f, 7.0f, 1, 1, 3}};

TEST_F(PointSectionEdits, ANewPointHasTheFirstKindsAndTheLastLoadStepAndTheLaterOnesMoveWithTheirs) {
  struct Case {
    int32_t selected;
    std::vector<CalcPoint> after;
  };
  const CalcPoint added{5.0f, 5.0f, 1, 1, last_step};
  const std::vector<Case> cases = {
      {1, {three_points[0], added, three_points[1], three_points[2]}},
      {3, {three_points[0], three_points[1], three_points[2], added}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    // Every case starts from the same three points, whatever the case before it left.
    give_points(three_points);
    edit(evaluation_page, points_picture, 0, c.selected);
    const TaskModel before = t;
    const std::vector<std::string> widgets = point_widgets();

    ASSERT_TRUE(insert_calc_point(5.0f, 5.0f));
    EXPECT_EQ(calc_points(), c.after);
    // The new point stands directly after the selected one: row 2 after point 1, row 4 after point
    // 3.
    const int32_t p = c.selected + 1;
    EXPECT_EQ(gui::cell_text(e.point_table, 3, p), "  nur Setzung an der GOK");
    EXPECT_EQ(gui::cell_text(e.point_table, 4, p), " keine Graphik");
    EXPECT_EQ(gui::cell_value(e.point_table, 5, p), last_step);
    // Row 3 tells whether the texts moved. After an insert behind point 1 it holds the former
    // point 2 with kinds 2 and 4; after one behind point 3 it still holds point 3 with kinds 1 and
    // 1.
    EXPECT_EQ(gui::cell_text(e.point_table, 3, 3), c.selected == 1 ? "  Verlauf in die Tiefe" : "  nur Setzung an der GOK");
    EXPECT_EQ(gui::cell_text(e.point_table, 4, 3), c.selected == 1 ? " Gesamtspannung" : " keine Graphik");
    EXPECT_EQ(edit_points.selected_edit_point, p);
    expect_in_step();

    expect_undone(before, widgets, [&] { return point_widgets(); });
  }
  // The text after << is evaluated only when the check fails, thus only when there is a box, so
  // front() is not called on an empty list.
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

TEST_F(PointSectionEdits, ADeletedPointTakesItsKindsAndLoadStepAlongAndLeavesABlankRow) {
  for (const int32_t selected : {1, 3}) {
    SCOPED_TRACE(selected);
    give_points(three_points);
    edit(evaluation_page, points_picture, 0, selected);
    const TaskModel before = t;
    const std::vector<std::string> widgets = point_widgets();

    delete_calc_point();
    std::vector<CalcPoint> left = three_points;
    left.erase(left.begin() + (selected - 1));
    EXPECT_EQ(calc_points(), left);
    // Whichever point goes, the count falls from 3 to 2 and row 3 is the one vacated. Its stored
    // values must be zeroed as well, not just hidden by the count.
    EXPECT_EQ(t.point_x[3], 0.0f);
    EXPECT_EQ(t.point_result_kind[3], 0);
    const std::vector<std::string> vacated = row(e.point_table, 4, 3);
    EXPECT_EQ(vacated[2], "");
    EXPECT_EQ(vacated[3], "");
    EXPECT_EQ(gui::cell_value(e.point_table, 1, 3), 0.0);
    EXPECT_EQ(gui::find_widget(combos.point_result_combos[3])->chosen, 0);
    EXPECT_EQ(gui::find_widget(combos.point_graphic_combos[3])->chosen, 0);
    // The number stays as it was: after point 1 is deleted it means the former point 2, after
    // point 3 it lies one past the two points left.
    EXPECT_EQ(edit_points.selected_edit_point, selected);
    expect_in_step();

    expect_undone(before, widgets, [&] { return point_widgets(); });
  }
}

TEST_F(PointSectionEdits, ANewSectionGoesIntoTheDirectionOfTheOneSelectedWithTheLastLoadStep) {
  std::vector<Section> ten_y;
  // Fills the y table to its limit; the x-section of the second case must still go in, since each
  // direction has a limit of its own.
  for (int32_t j = 1; j <= max_sections; ++j) ten_y.push_back({static_cast<float>(j), 1, 3});
  const std::vector<SectionCase> cases = {
      {"after the section parallel to y", one_y, 3, two_x, {one_y[0], {7.0f, last_step, 1}}},
      {"after x-section 1 with ten y-sections", ten_y, 1, {two_x[0], {8.0f, last_step, 1}, two_x[1]}, ten_y},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [before, widgets] = edit_sections(c);

    // The selected section decides which coordinate is used: a section parallel to y takes x = 7,
    // one parallel to x takes y = 8.
    ASSERT_TRUE(insert_section(7.0f, 8.0f));
    EXPECT_EQ(sections_x(), c.x_after);
    EXPECT_EQ(sections_y(), c.y_after);
    const bool along_x = c.selected <= 2;
    const int32_t table = along_x ? e.section_x_table : e.section_y_table;
    // Row 2 in both cases: after the only y-section in the one, after x-section 1 in the other.
    const int32_t new_row = 2;
    EXPECT_EQ(gui::cell_text(table, 3, new_row), "Spannungen des Lastschrittes");
    EXPECT_EQ(gui::cell_value(table, 2, new_row), last_step);
    // With an insert among the x-sections the former second one, kind 5, has moved to row 3;
    // otherwise that table still has two sections and row 3 is blank.
    EXPECT_EQ(gui::cell_text(e.section_x_table, 3, 3), along_x ? "Änderungen der Gesamtsetzungen" : "");
    EXPECT_EQ(edit_points.selected_edit_point, c.selected + 1);
    // The list counts from 0, so index c.selected is the position after the selected one, the new
    // section's.
    EXPECT_EQ(shown_edit_points()[static_cast<std::size_t>(c.selected)], (Point{7.0f, 8.0f}));
    expect_in_step(false);

    expect_undone(before, widgets, [&] { return section_widgets(); });
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

TEST_F(PointSectionEdits, BeforeAnyLoadStepANewSectionNamesStep1SoThatTheSectionsAfterItStay) {
  give_sections(two_x, one_y);
  // Takes the steps away again while the sections keep naming steps 1 and 2.
  t.load_step_count = 0;
  t.load_step_kind = {};
  settle_task();
  // Guards the premise: if settling the task brought a step back, the check below would no longer
  // test the case without steps.
  ASSERT_EQ(t.load_step_count, 0);
  edit(evaluation_page, sections_picture, 0, 1);
  ASSERT_TRUE(insert_section(7.0f, 8.0f));
  // The new section gets step 1, although the count, which otherwise gives the last step, is 0.
  EXPECT_EQ(sections_x(), (std::vector<Section>{two_x[0], {8.0f, 1, 1}, two_x[1]}));
  expect_in_step(false);
}

TEST_F(PointSectionEdits, ADeletedSectionLeavesAZeroRowInItsOwnTable) {
  const std::vector<SectionCase> cases = {
      {"the only section parallel to y", one_y, 3, two_x, {}},
      {"x-section 1", one_y, 1, {two_x[1]}, one_y},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [before, widgets] = edit_sections(c);

    delete_section();
    EXPECT_EQ(sections_x(), c.x_after);
    EXPECT_EQ(sections_y(), c.y_after);
    const bool along_x = c.selected <= 2;
    const int32_t table = along_x ? e.section_x_table : e.section_y_table;
    // The row after those left: of two x-sections one remains, which vacates row 2; of the single
    // y-section none remains, which vacates row 1.
    const int32_t vacated = along_x ? 2 : 1;
    EXPECT_EQ(gui::cell_value(table, 1, vacated), 0.0);
    EXPECT_EQ(gui::cell_value(table, 2, vacated), 0.0);
    EXPECT_EQ(gui::cell_text(table, 3, vacated), "");
    EXPECT_EQ(gui::find_widget((along_x ? combos.section_x_kind_combos : combos.section_y_kind_combos)[vacated])->chosen, 0);
    // The rows after the shorter list turn grey.
    EXPECT_EQ(gui::cell_attribs(table, 1, vacated + 1).background_colour, cell_colour_grey);
    expect_in_step();

    expect_undone(before, widgets, [&] { return section_widgets(); });
  }
}

TEST_F(PointSectionEdits, AFullTableTakesNoFurtherPointOrSectionOfItsDirection) {
  std::vector<CalcPoint> hundred;
  for (int32_t i = 1; i <= max_points; ++i) hundred.push_back({static_cast<float>(i), 1.0f, 1, 1, 1});
  std::vector<Section> ten;
  for (int32_t i = 1; i <= max_sections; ++i) ten.push_back({static_cast<float>(i), 1, 1});
  struct Case {
    const char* what;
    int32_t picture;
    int32_t selected;
  };
  // Positions run through both directions, so with ten x-sections 4 is an x-section and 14 the
  // fourth y-section. Both tables are full, so neither direction can take another.
  for (const Case c : {Case{"points", points_picture, 50}, Case{"sections parallel to x", sections_picture, 4},
                       Case{"sections parallel to y", sections_picture, 14}}) {
    SCOPED_TRACE(c.what);
    if (c.picture == points_picture)
      give_points(hundred);
    else
      give_sections(ten, ten);
    edit(evaluation_page, c.picture, 0, c.selected);
    const TaskModel before = t;
    const std::vector<std::string> widgets = c.picture == points_picture ? point_widgets() : section_widgets();
    const std::vector<Point> points = shown_edit_points();
    EXPECT_FALSE(c.picture == points_picture ? insert_calc_point(0.5f, 0.5f) : insert_section(0.5f, 0.5f));
    EXPECT_EQ(task_difference::fields_that_differ(t, before), "");
    EXPECT_EQ(c.picture == points_picture ? point_widgets() : section_widgets(), widgets);
    EXPECT_EQ(shown_edit_points(), points);
    // A refused insert must not leave an undo step, or the next undo would appear to do nothing.
    EXPECT_EQ(undo_buffer.undo_count, 0);
  }
  // The boxes add up over the loop, one for each refusal in the order of the cases, each naming
  // the limit of its table.
  EXPECT_EQ(box_texts(), (std::vector<std::string>{full_table_box(100), full_table_box(10), full_table_box(10)}));
}

}  // namespace
