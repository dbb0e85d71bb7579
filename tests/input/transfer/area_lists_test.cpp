// Lists of load-area numbers as the isoline table shows them.
#include "input/transfer/area_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/gui/responder.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;
using Numbers = std::vector<int32_t>;

// Width of the text cell that both helpers below use unless a test passes another length. The
// longest list tested, fifty two-digit numbers with 49 separators, takes 149 characters and so
// fits.
constexpr int32_t cell_length = 255;

// Turns a plain list into the one-based array that format_area_list takes, leaving entry 0 at
// zero. The text starts out full of '#', so any character the formatter leaves unwritten shows up
// in the check. Trailing blanks are then cut; for an all-blank field the search gives npos, and
// npos + 1 wraps to 0, which yields an empty string.
std::string format(int32_t kind, const Numbers& list, int32_t length = cell_length) {
  AreaNumberList numbers{};
  for (std::size_t i = 0; i < list.size(); ++i) numbers[i + 1] = list[i];
  int32_t n = static_cast<int32_t>(list.size());
  std::string text(static_cast<std::size_t>(length), '#');
  format_area_list(kind, n, numbers, text.data(), length);
  EXPECT_EQ(text.find('#'), std::string::npos) << "the whole field is written";
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Pads the typed text with blanks to the full field length before parsing. The array starts at -7
// and not at zero, so entries that the parser fails to clear behind the last number are noticed.
Numbers parse(int32_t kind, const std::string& typed, int32_t length = cell_length) {
  std::string text = typed;
  text.resize(static_cast<std::size_t>(length), ' ');
  AreaNumberList numbers;
  numbers.fill(-7);
  int32_t count = -1;
  parse_area_list(kind, text.data(), count, numbers, length);
  Numbers out(numbers.begin() + 1, numbers.begin() + 1 + count);
  for (int32_t i = count + 1; i <= max_rect_input; ++i) EXPECT_EQ(numbers[i], 0) << "entry " << i;
  return out;
}

// Gives the numbers from first to last, both included. A last below first gives an empty list, as
// for an area count of zero.
Numbers run(int32_t first, int32_t last) {
  Numbers out;
  for (int32_t n = first; n <= last; ++n) out.push_back(n);
  return out;
}

// Starts from an empty task, so the two counts are the only thing that differs between cases.
void set_area_counts(int32_t rects, int32_t circles) {
  task_model = TaskModel{};
  task_model.rect_area_count = rects;
  task_model.circ_area_count = circles;
}

TEST(AreaLists, RunsBecomeFirstLastAndAOnlyStandsForEveryAreaInOrder) {
  struct Case {
    int32_t kind, rects, circles;
    Numbers list;
    std::string text;
  };
  // "A" needs the exact sequence 1 to the area count: with three rectangles, {1, 1, 2} has the
  // right length but stays "1,1-2", and {3, 2, 1} stays "3,2,1". An empty list equals all areas
  // only when there are none. Numbers of zero or less are dropped but still break a run, so {0, 4,
  // -1, 5} gives "4,5" and not "4-5".
  const std::vector<Case> cases = {
      {1, 10, 0, {1, 2, 3, 4, 5, 7}, "1-5,7"},
      {1, 10, 0, {3, 7, 9}, "3,7,9"},
      {1, 10, 0, {2, 3}, "2-3"},
      {1, 10, 0, {1, 2, 3, 5, 6, 8}, "1-3,5-6,8"},
      {1, 10, 0, {3, 3}, "3,3"},
      {1, 10, 0, {5, 4}, "5,4"},
      {1, 10, 0, {48, 49, 50}, "48-50"},
      {1, 3, 0, {1, 2, 3}, "A"},
      {1, 3, 0, {1, 1, 2}, "1,1-2"},
      {1, 3, 0, {3, 2, 1}, "3,2,1"},
      {1, 0, 0, {}, "A"},
      {1, 3, 0, {}, ""},
      {1, 10, 0, {0, 4, -1, 5}, "4,5"},
      // The kind decides which count "A" is measured against.
      {2, 3, 2, {1, 2}, "A"},
      {2, 2, 3, {1, 2}, "1-2"},
  };
  for (const Case& c : cases) {
    set_area_counts(c.rects, c.circles);
    EXPECT_EQ(format(c.kind, c.list), c.text) << "kind " << c.kind << ", " << c.list.size() << " numbers";
  }
}

TEST(AreaLists, TextsReadAsNumbersRangesOrAllAreasWithoutAreaZero) {
  kit::gui::ScriptedResponder responder;
  kit::gui::ResponderScope scope(responder);
  struct Case {
    int32_t kind;
    std::string text;
    Numbers numbers;
  };
  // Blanks vanish even between digits, so "1 2" is 12. An "A" replaces what came before it: "1,A"
  // gives 1 to 6, not 1 twice. Ranges are bounded by the fifty entries of the list and not by the
  // area count, which is why "1-60" gives fifty numbers although the task has six rectangles.
  const std::vector<Case> cases = {
      {1, "1-5,7", {1, 2, 3, 4, 5, 7}},
      {1, "5-3", {}},
      {1, "1 2", {12}},
      {1, "2, 4", {2, 4}},
      {1, "3,3", {3, 3}},
      {1, "5,4", {5, 4}},
      {1, "a", run(1, 6)},
      {1, "1,A", run(1, 6)},
      {2, "A", run(1, 4)},
      {1, "1-60", run(1, 50)},
      {1, "40-49,1-20", {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {1, "", {}},
      {1, "   ", {}},
      // Empty items and area 0 are left out silently.
      {1, "3,", {3}},
      {1, ",5", {5}},
      {1, "3,,4", {3, 4}},
      {1, "0-2", {1, 2}},
      {1, "0", {}},
      {1, "7-", {7}},
  };
  set_area_counts(6, 4);
  for (const Case& c : cases) EXPECT_EQ(parse(c.kind, c.text), c.numbers) << '"' << c.text << '"';
  // Reversed ranges, empty items and overlong ranges are all handled without a message.
  EXPECT_TRUE(responder.boxes().empty());
}

TEST(AreaLists, ANumberOfThreeDigitsIsToldAndEndsTheList) {
  kit::gui::ScriptedResponder responder;
  kit::gui::ResponderScope scope(responder);
  set_area_counts(6, 0);
  EXPECT_EQ(parse(1, "123"), Numbers{});
  // Numbers before the bad one are kept and those after it are not read: 345 stops the list, so
  // the 6 is lost.
  EXPECT_EQ(parse(1, "1,2,345,6"), (Numbers{1, 2}));
  ASSERT_EQ(responder.boxes().size(), 2u);
  EXPECT_EQ(responder.boxes()[0].kind, kit::gui::BoxKind::error);
  EXPECT_EQ(responder.boxes()[0].title, "Fehler in Nummern");
  EXPECT_EQ(responder.boxes()[0].text,
            "Die Angabe der Nummern für die Lastflächen entspricht nicht den vorgesehenen Möglichkeiten");
}

TEST(AreaLists, FormattedListsReadBackAsTheyWere) {
  // The fixed seed repeats the same trials on each run, so a failing one can be reproduced.
  std::mt19937 random(16);
  std::uniform_int_distribution<int32_t> size(1, 50), number(1, 50), areas(0, 50);
  for (int trial = 0; trial < 2000; ++trial) {
    set_area_counts(areas(random), areas(random));
    const int32_t kind = 1 + trial % 2;
    Numbers list(static_cast<std::size_t>(size(random)));
    // Every third list is a stretch of runs, the others scattered numbers.
    int32_t next = number(random);
    // A run wraps from 50 back to 1, since 50 % 50 + 1 is 1; a list may therefore hold a run such
    // as 49, 50, 1, 2.
    for (int32_t& n : list) n = trial % 3 == 0 ? (next = next % 50 + 1) : number(random);
    // Every seventh trial uses all areas of its kind, so that the "A" form is exercised too. Both
    // the text and its reading depend on the counts set above.
    if (trial % 7 == 0) list = run(1, kind == 1 ? task_model.rect_area_count : task_model.circ_area_count);
    if (list.empty()) continue;
    const std::string text = format(kind, list);
    ASSERT_EQ(parse(kind, text), list) << '"' << text << '"';
  }
  // The longest text: fifty two-digit numbers that form no run.
  set_area_counts(50, 50);
  Numbers scattered;
  for (int32_t i = 0; i < 50; ++i) scattered.push_back(i % 2 == 0 ? 50 - i / 2 : 10 + i / 2);
  const std::string text = format(1, scattered);
  EXPECT_GT(text.size(), 80u);
  EXPECT_EQ(parse(1, text), scattered);
}

TEST(AreaLists, AnIsolineSettingGivesItsOwnListOfEachKind) {
  task_model = TaskModel{};
  task_model.isoline_rect_count[3] = 2;
  task_model.isoline_rect_areas[1][3] = 4;
  task_model.isoline_rect_areas[2][3] = 9;
  task_model.isoline_circ_count[3] = 1;
  task_model.isoline_circ_areas[1][3] = 5;
  task_model.isoline_rect_areas[1][2] = 8;  // another setting
  int32_t count = -1;
  // The first index of the task arrays is the place in the list and the second is the setting, so
  // setting 3 must give 4 and 9 and not the 8 of setting 2. The entry behind the count comes back
  // as zero.
  const AreaNumberList rects = isoline_area_list(1, 3, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ((Numbers{rects[1], rects[2], rects[3]}), (Numbers{4, 9, 0}));
  const AreaNumberList circles = isoline_area_list(2, 3, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(circles[1], 5);
}

}  // namespace
