// The main window following its size, and the font stepping of all widgets.
#include "shell/main_window/main_window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "editor/graphic_edit_dialog.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "tests/support/program_start.h"
#include "forms/input_pages.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/system/registry.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/widget_fonts.h"
#include "task/task_data/limits.h"
#include "shell/window_geometry.h"

namespace gui = kit::gui;

namespace {

using std::int32_t;
using Box = std::vector<int32_t>;

// Gives x, y, width and height in that order. An unknown handle gives an empty box, which differs
// from every expected box of four numbers; a caller that picks out one element needs an existing
// widget.
Box box(int32_t handle) {
  const gui::Widget* w = gui::find_widget(handle);
  return w ? Box{w->x, w->y, w->width, w->height} : Box{};
}

// The value arrives in a fixed text of 256 characters, so trailing blanks are cut off. For an
// all-blank text find_last_not_of gives npos, npos + 1 wraps to 0 and the result is empty. Leading
// blanks stay. The key is spelled out here but comes from registry_key in put_registry; both have
// to name the same key.
std::string registry(std::string_view name) {
  FixedText<256> text;
  int32_t type = 0, status = 0;
  GENQREGISTRYVALUE(0, "Software\\Kolvane", name, type, text, status);
  return std::string(text.view().substr(0, text.view().find_last_not_of(' ') + 1));
}

void put_registry(std::string_view name, std::string_view text) {
  int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, name, 1, text, status);
}

// Widget arguments that a kind does not need stay 0. The tests use kind 1 for pictures and editor
// window, 4 for a nested tab box and 21 for a recent-task panel. All arguments are plain integers,
// so only their order tells the widgets apart.
void lay_out(int32_t kind, int32_t window, int32_t w1 = 0, int32_t w2 = 0, int32_t w3 = 0, int32_t w4 = 0,
             int32_t w5 = 0, int32_t w6 = 0) {
  layout_main_window(kind, window, w1, w2, w3, w4, w5, w6);
}

struct MainWindowLayout : ::testing::Test {
  void SetUp() override {
    // The program-wide blocks as a new process holds them: the layout reads
    // the screen and window sizes and the state an earlier test may have left.
    test_env::start_program_blocks_afresh();
    GMINITIALIZEMENU();
    // The editor window only where a test builds it: handles of a kit before
    // this one name other widgets now.
    graphic_edit_dialog_widgets = {};
    build_main_window();
    build_input_pages();
    GMMANAGE();
    create_help_text_entry();
    // Set after the program blocks are renewed, which would otherwise undo it. The expected editor
    // sizes rest on these numbers: 1920 - 680 = 1240 is the width that the factor 0.6 is applied
    // to.
    program_state.screen_width = 1920;
    program_state.screen_height = 1200;
  }
  // Handle 1 is the main window. This only changes its box; the widgets inside keep their places
  // until a test calls the layout. The corner 30, 40 comes back in the expected window boxes and
  // registry texts.
  static void resize(int32_t width, int32_t height) { GMSETWIDGETPROP(1, 30, 40, width, height); }
};

// In every row the help panel starts 10 below the notebook and ends 53 above the window's height:
// for 700 that is 390 + 10 = 400 and 700 - 400 - 53 = 247. Once the notebook has its 390, the rows
// show how further height is divided.
TEST_F(MainWindowLayout, NotebookAndHelpTextShareTheHeight) {
  const struct {
    int32_t height;
    int32_t notebook;                 // its height
    int32_t help_y, help_height;      // the help panel
  } cases[] = {
      {700, 390, 400, 247},
      {753, 390, 400, 300},   // the last height at which the notebook stays 390
      {780, 417, 427, 300},
      {1000, 537, 547, 400},  // the help text has its most room
      {1200, 737, 747, 400},
  };
  const TextsPageWidgets& x = texts_page_widgets;
  const MainWindowWidgets& w = main_window_widgets;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    resize(1000, c.height);
    // The cases run on the same widgets one after another, so the result has to follow from the
    // window's height alone and not from the layout of the case before.
    relayout_main_window();
    EXPECT_EQ(box(input_notebook_widgets.input_notebook), (Box{10, 0, 650, c.notebook}));
    EXPECT_EQ(box(x.texts_panel), (Box{10, 10, 630, c.notebook - 50}));
    // Leaves room for the 40 above the table and for the buttons below it. With a notebook of 390
    // the table gets 250, the buttons stand at 300 and end at 330, inside the panel's 340.
    const int32_t table_height = c.notebook - 40 - 100;
    EXPECT_EQ(box(x.description_array), (Box{80, 40, 470, table_height}));
    EXPECT_EQ(box(x.insert_line_button), (Box{80, 40 + table_height + 10, 180, 30}));
    EXPECT_EQ(box(x.delete_line_button), (Box{370, 40 + table_height + 10, 180, 30}));
    EXPECT_EQ(box(w.help_panel), (Box{10, c.help_y, 650, c.help_height}));
    EXPECT_EQ(box(w.help_text_entry), (Box{10, 30, 630, c.help_height - 40}));
    // The panel's heading stays in view above the text, and the text inside the panel.
    const Box caption = box(w.help_caption);
    EXPECT_GE(box(w.help_text_entry)[1], caption[1] + caption[3]);
    EXPECT_LE(box(w.help_text_entry)[1] + box(w.help_text_entry)[3], c.help_height);
  }
}

// The recent-task panel appears from a width of 1300. At 1299 the pictures take 1299 - 684 = 615;
// one pixel more and they drop to 1300 - 904 = 396 to make room. At 1800 they are 250 wider than
// that, and so is the recent panel: 396 + 250 = 646 and 214 + 250 = 464.
TEST_F(MainWindowLayout, SidePicturesAndRecentPanelFollowTheWidth) {
  // A recent-task panel as the dialog builders make it.
  const int32_t panel = GMCREATEPANEL(main_window_widgets.master_panel, 1000, 20, 200, 500, panel_plain);
  const int32_t caption = GMCREATETEXTENTRY(panel, 20, 3, 150, 25, "Zuletzt verwendet", 0, text_display_only);
  const int32_t tree = GMCREATETREEVIEWBOX(panel, 10, 30, 180, 400);
  const struct {
    int32_t width;
    int32_t pictures;  // width of both side picture panels
    bool recent_shown;
    int32_t recent_x, recent_width;
  } cases[] = {
      {1299, 615, false, 0, 0},
      {1300, 396, true, 1076, 214},
      {1800, 646, true, 1326, 464},
  };
  const MainWindowWidgets& w = main_window_widgets;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    resize(c.width, 900);
    relayout_main_window();
    // The hand-made panel is unknown to relayout_main_window, so it is laid out by its own call,
    // after the window has its new size.
    lay_out(21, 1, panel, caption, tree);
    // Integer division: 817 / 2 gives 408. The lower picture starts at 30 + 408 = 438 and ends at
    // 846. The recent panel has to be written as 2 * half + 10 = 826 to end at the same 846; using
    // the undivided 817 would be one pixel off.
    const int32_t half = (900 - 83) / 2;
    EXPECT_EQ(box(w.geometry_panel), (Box{670, 20, c.pictures, half}));
    EXPECT_EQ(box(w.geometry_frame), (Box{10, 30, c.pictures - 20, half - 40}));
    EXPECT_EQ(box(w.graphic_help_panel), (Box{670, 30 + half, c.pictures, half}));
    EXPECT_EQ(box(w.graphic_help_frame), (Box{10, 30, c.pictures - 20, half - 40}));
    const RecentTasksPanelWidgets& r = recent_tasks_panel_widgets;
    for (int32_t h : {panel, caption, tree, r.recent_panel, r.recent_caption, r.recent_tree})
      EXPECT_EQ(gui::find_widget(h)->status, c.recent_shown ? status_active : status_hidden);
    // A hidden panel is checked for its status only; its size does not matter until it is shown.
    if (!c.recent_shown) continue;
    EXPECT_EQ(box(panel), (Box{c.recent_x, 20, c.recent_width, 2 * half + 10}));
    EXPECT_EQ(box(tree), (Box{10, 30, c.recent_width - 20, 2 * half - 60}));
    // The side panel the start-up builds follows the relayout of the window.
    EXPECT_EQ(box(r.recent_panel), (Box{c.recent_x, 20, c.recent_width, 2 * half + 10}));
    EXPECT_EQ(box(r.recent_caption), (Box{20, 3, 150, 25}));
    // This tree starts at 60 and the hand-made one at 30, yet both get the height 2 * half - 60,
    // because the layout keeps the y a tree was built with. Here it ends at 60 + 756 = 816 of 826.
    EXPECT_EQ(box(r.recent_tree), (Box{10, 60, c.recent_width - 20, 2 * half - 60}));
  }
}

// The height is 1240 times the picture frame's height over its width, but at least 0.6 of 1240 =
// 744 and at most 1100. For 1000 by 700 the frame is 296 by 268, which would give 1122 and is cut
// to 1100.
TEST_F(MainWindowLayout, EditorWindowKeepsThePictureProportionsButNotFlatterThanSixTenths) {
  const int32_t editor = GMCREATECOMPLEXDIALOGUEBOX(0, 0, 0, 900, 600, "Graphik bearbeiten");
  const MainWindowWidgets& w = main_window_widgets;
  const struct {
    int32_t width, height;
    int32_t editor_height;
  } cases[] = {
      {1800, 700, 744},   // wide pictures: 0.6 of 1240
      {1000, 700, 1100},  // tall pictures: cut at the screen
      {1000, 500, 744},   // 168 / 296 is below 0.6
  };
  for (const auto& c : cases) {
    // Two cases share the width 1000, so the trace joins both sizes: 1000 by 700 shows as
    // 10000700.
    SCOPED_TRACE(c.width * 10000 + c.height);
    resize(c.width, c.height);
    lay_out(1, 1, w.geometry_panel, w.geometry_frame, w.graphic_help_panel, w.graphic_help_frame, editor);
    EXPECT_EQ(box(editor), (Box{680, 70, 1230, c.editor_height}));
  }
}

// The editor window built as at start-up: the relayout gives it the side
// pictures' proportions on the screen, moves it to the main window's right
// edge and fits its frame and buttons to the size it got.
TEST_F(MainWindowLayout, RelayoutPlacesTheEditorWindowAndLaysOutItsFrame) {
  create_graphic_edit_dialog();
  const GraphicEditDialogWidgets& g = graphic_edit_dialog_widgets;
  const struct {
    int32_t screen_width, screen_height, width, height;
    int32_t editor_width, editor_height;
  } cases[] = {
      // Pictures 626 wide and 268 high: flatter than 0.6, so 0.6 of 1240.
      {1920, 1200, 1800, 700, 1230, 744},
      // 288 high and 442 wide: 686 x 288 / 442; 676 wide would put
      // "abbrechen" over the icons.
      {1366, 768, 1366, 740, 730, 446},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen_width);
    program_state.screen_width = c.screen_width;
    program_state.screen_height = c.screen_height;
    // resize only sets the properties of the window widget, so the width kept in program_state is
    // set here to agree with it.
    program_state.main_window_width = c.width;
    resize(c.width, c.height);
    relayout_main_window();
    const int32_t w = c.editor_width, h = c.editor_height;
    // The x follows from the right edge: with the window 1366 wide and the editor 730, it is 636.
    // The height 686 * 288 / 442 = 446.98 is cut to 446, not rounded.
    EXPECT_EQ(box(g.edit_window), (Box{c.width - w, 50, w, h}));
    // The frame panel ends 10 short of the window's right edge and exactly at its bottom; the
    // frame inside keeps 10 free at the right, left and bottom. At 730 by 446 the panel is 530 by
    // 396 and the frame 510 by 356.
    EXPECT_EQ(box(g.edit_frame_panel), (Box{190, 50, w - 200, h - 50}));
    EXPECT_EQ(box(g.edit_frame), (Box{10, 30, w - 220, h - 90}));
    EXPECT_EQ(box(g.edit_cancel_button), (Box{w - 210, 10, 90, 25}));
    EXPECT_EQ(box(g.edit_ok_button), (Box{w - 90, 10, 75, 25}));
    // The panel under the whole window and what stands on it keep their places.
    EXPECT_EQ(box(g.edit_panel), (Box{0, 0, 990, 682}));
    EXPECT_EQ(box(g.edit_grid_icon), (Box{480, 10, 30, 30}));
    EXPECT_EQ(box(g.edit_value_entry[4]), (Box{20, 380, 100, 25}));
    // The icon ends at 510 and 10 more stay free. At the narrow width the button stands at 730 -
    // 210 = 520, exactly on this limit, so 730 is the least width the editor window may have.
    EXPECT_GE(box(g.edit_cancel_button)[0], 480 + 30 + 10);
  }
}

// The tab box keeps its 345 until the notebook's height less 40 exceeds 390. At 893 the notebook
// is 430, giving 390, not enough; at 894 it is 431 and the box goes straight from 345 to 391. It
// then follows the notebook, 537 - 40 = 497 at 1000.
TEST_F(MainWindowLayout, NestedTabBoxGrowsOnceTheHelpTextHasItsRoom) {
  const int32_t tabs = GMCREATETABDIALOGUEBOX(input_notebook_widgets.profiles_page, 10, 10, 610, 345);
  const int32_t page = GMCREATEPANEL(tabs, 0, 0, 600, 300, panel_tab_page, "1");
  const int32_t table = GMCREATEVALUEARRAY(page, 10, 40, 500, 200, 3, 10, 25, 25, "a|b|c", "*");
  const int32_t insert = GMCREATEPUSHBUTTON(page, 10, 250, 100, 30, "einfügen");
  const int32_t remove = GMCREATEPUSHBUTTON(page, 200, 250, 100, 30, "löschen");
  const struct {
    int32_t height;
    bool buttons;
    int32_t tab_box;
  } cases[] = {
      {893, true, 345},
      {894, true, 391},  // 390 + 1: the jump past 390
      {1000, true, 497},
      {1000, false, 497},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    resize(1000, c.height);
    // A 0 in place of a button tells the layout that there is none, though both widgets still
    // exist here.
    lay_out(4, 1, tabs, page, table, c.buttons ? insert : 0, c.buttons ? remove : 0);
    EXPECT_EQ(box(tabs)[3], c.tab_box);
    EXPECT_EQ(box(page), (Box{0, 10, 600, c.tab_box - 45}));
    // Without buttons the table takes over 30 pixels of their room. At a tab box of 497 it is 367
    // high with buttons and 397 without.
    const int32_t table_height = c.tab_box - 40 - 90 + (c.buttons ? 0 : 30);
    EXPECT_EQ(box(table)[3], table_height);
    if (c.buttons) {
      // Only the y follows the table. With a tab box of 345 the table is 215 high and the button
      // stands at 265, ending at 295 of the page's 300.
      EXPECT_EQ(box(remove), (Box{200, 40 + table_height + 10, 100, 30}));
    }
  }
  // A negated tab box is read, not changed.
  resize(1000, 700);
  // The box still has the 497 of the last case. It has to keep them, while the page gets 345 - 45
  // = 300: the page follows the height worked out for a window of 700, not the box's present one.
  const Box before = box(tabs);
  lay_out(4, 1, -tabs, page, table, insert, remove);
  EXPECT_EQ(box(tabs), before);
  EXPECT_EQ(box(page)[3], 345 - 45);
}

// At 640 by 480 the plain sums turn negative. The help panel gets 480 - 400 - 53 = 27, and its
// text would be 27 - 40 = -13 high; each such size has to end at 1.
TEST_F(MainWindowLayout, NoWidthOrHeightBelowOnePixel) {
  resize(640, 480);
  relayout_main_window();
  const MainWindowWidgets& w = main_window_widgets;
  for (int32_t h : {w.help_panel, w.help_text_entry, w.geometry_panel, w.geometry_frame, w.graphic_help_panel,
                    w.graphic_help_frame, texts_page_widgets.description_array}) {
    SCOPED_TRACE(h);
    EXPECT_GE(box(h)[2], 1);
    EXPECT_GE(box(h)[3], 1);
  }
  // 640 - 684 - 20 would be negative.
  EXPECT_EQ(box(w.geometry_frame)[2], 1);
  EXPECT_EQ(box(w.help_text_entry)[3], 1);
}

// A normal window of sufficient width stores its box. A maximised one stores only its type, so the
// last normal size survives. A window that is too narrow takes the stored box back if that is
// usable, and in no case overwrites what is stored.
TEST_F(MainWindowLayout, WindowGeometryIsKeptInTheRegistry) {
  // Four numbers for x, y, width and height, each right-aligned in ten characters.
  const std::string stored = "       120       130      1100       800";
  const struct {
    const char* name;
    const char* winsize_before;  // nullptr: missing
    int32_t width;
    bool maximised;
    Box window_after;
    const char* wintype;
    std::string winsize_after;
  } cases[] = {
      {"normal", nullptr, 1000, false, {30, 40, 1000, 700}, "0", "        30        40      1000       700"},
      {"maximised", stored.c_str(), 1000, true, {30, 40, 1000, 700}, "1", stored},
      {"narrow", stored.c_str(), 800, false, {120, 130, 1100, 800}, "0", stored},
      // Nothing stored to go back to: the window stays, its size is not kept.
      {"narrow, nothing stored", nullptr, 800, false, {30, 40, 800, 700}, "0", ""},
      {"narrow, stored too small", "        10        10       600       400", 800, false, {30, 40, 800, 700}, "0",
       "        10        10       600       400"},
      {"narrow, stored damaged", "       abc", 800, false, {30, 40, 800, 700}, "0", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing value is put in as an empty text, which also wipes what the case before has
    // stored. The type is emptied too, so the expected 0 or 1 can only come from the relayout.
    put_registry("winsize", c.winsize_before ? c.winsize_before : "");
    put_registry("wintype", "");
    resize(c.width, 700);
    // Set in every case, since the maximised state of the second one would otherwise carry over to
    // those after it.
    GMSETWIDGETPROP(1, WidgetProp::window_state, c.maximised ? prop_state_maximised : prop_state_normal);
    // The counter keeps running through the whole process, so only the difference says what this
    // one relayout wrote.
    const std::int64_t writes_before = kit::registry_file_writes();
    relayout_main_window();
    // Both notebook parts keep the geometry, in one write of the file.
    EXPECT_LE(kit::registry_file_writes() - writes_before, 1);
    EXPECT_EQ(box(1), c.window_after);
    EXPECT_EQ(registry("wintype"), c.wintype);
    std::string expected = c.winsize_after;
    // Leading blanks are dropped on both sides, so the alignment of the first number does not
    // count. On an empty text the search gives npos, and erasing up to npos simply leaves it
    // empty.
    expected.erase(0, expected.find_first_not_of(' '));
    std::string got = registry("winsize");
    got.erase(0, got.find_first_not_of(' '));
    EXPECT_EQ(got, expected);
  }
}

// The steps add up to 12 + 1 + 1 - 1 = 13, and every widget that has a font must end there, with
// the face from the settings. A walk over the handles that stops at the first gap would miss the
// newest widgets.
TEST_F(MainWindowLayout, FontStepsReachEveryWidgetWithAFont) {
  // A freed handle below the newest widgets, as erased tree entries leave.
  const int32_t tree = GMCREATETREEVIEWBOX(main_window_widgets.master_panel, 0, 0, 100, 100);
  const int32_t first = GMCREATETREEENTRY(tree, tree_append_child, "a");
  GMCREATETREEENTRY(tree, tree_append_child, "b");
  const int32_t last = GMCREATEPUSHBUTTON(main_window_widgets.master_panel, 0, 0, 10, 10, "x");
  // Erased only after the button exists, so the button cannot take over the freed number and the
  // gap really lies below it.
  GMERASEWIDGET(first);
  assign_utf8(program_settings.font_face, "Arial");
  program_state.font_size = 12;
  int32_t panel = main_window_widgets.master_panel;
  for (int32_t step : {1, 1, -1}) apply_font_to_widgets(panel, step);
  EXPECT_EQ(program_state.font_size, 13);
  int32_t with_font = 0;
  for (int32_t h : gui::widget_handles()) {
    const gui::Widget& w = *gui::find_widget(h);
    if (w.font.size == 0) continue;  // kinds without a font stay so
    ++with_font;
    SCOPED_TRACE(h);
    EXPECT_EQ(w.font.size, 13);
    EXPECT_EQ(w.font.face, "Arial");
  }
  // Keeps the loop from passing without having checked anything, for instance if all font sizes
  // were 0.
  EXPECT_GT(with_font, 20);
  EXPECT_EQ(gui::find_widget(last)->font.size, 13);
  // Stepping the size must not lose the emphasis of a heading, nor give a font to a graphics
  // frame, which has none.
  EXPECT_EQ(gui::find_widget(main_window_widgets.help_caption)->font.emphasised, 1);
  EXPECT_EQ(gui::find_widget(main_window_widgets.geometry_frame)->font.size, 0);
}

}  // namespace

namespace {

// The normal size is set first, since the end of the test expects to get it back after the window
// has been maximised.
TEST_F(MainWindowLayout, MaximisedWindowFillsTheScreenOfTheSettings) {
  program_state.screen_width = 1600;
  program_state.screen_height = 1000;
  resize(1000, 700);
  put_registry("wintype", "1");
  put_registry("winsize", "");
  apply_window_state(1);
  EXPECT_EQ(box(1), (Box{0, 0, 1600, 1000}));
  relayout_main_window();
  // At 1600 the pictures still get all the width beyond 904, here 696. That is more than the 646
  // they have at 1800, where the recent-task panel takes a share.
  EXPECT_EQ(box(main_window_widgets.geometry_panel)[2], 1600 - 904);
  EXPECT_EQ(registry("wintype"), "1");
  // The maximised size must not be stored as the window's normal size.
  EXPECT_EQ(registry("winsize"), "");
  // Back to normal: the size it had.
  put_registry("wintype", "0");
  // winsize is still empty here, so the box that comes back is the one the window itself had
  // before, not one from the registry.
  apply_window_state(1);
  EXPECT_EQ(box(1), (Box{30, 40, 1000, 700}));
}

}  // namespace

namespace {

// A y or a height in a page: fixed, or an offset from the notebook's height
// T, a nested tab box's height N, the half S of a tab box with two panels,
// or the middle M of a layer page.
enum class From { fixed, notebook, tab_box, half_tab_box, layer_middle };
// The expected value is the base plus the offset. With a notebook of 390 and a tab box of 345,
// t(-50) gives 340, n(-45) gives 300, s(0) gives (345 - 50) / 2 = 147 and m(-50) gives (345 - 45)
// / 2 + 5 - 50 = 105. For fixed the offset is the value itself.
struct Measure {
  From from;
  int32_t offset;
};
constexpr Measure fixed(int32_t v) { return {From::fixed, v}; }
constexpr Measure t(int32_t v) { return {From::notebook, v}; }
constexpr Measure n(int32_t v) { return {From::tab_box, v}; }
constexpr Measure s(int32_t v) { return {From::half_tab_box, v}; }
constexpr Measure m(int32_t v) { return {From::layer_middle, v}; }

// slot points into the program-wide widget records and is followed only when the test compares, so
// it has to point to a field that lasts, never to a copy of the handle.
struct Placement {
  std::string name;
  const int32_t* slot;
  Measure y, height;  // x and width stay as built
};

// The widgets of the layer, profile and load-step pages that follow the
// window, and the pages themselves, which stay.
std::vector<Placement> input_page_placements() {
  const LayerPageWidgets& ly = layer_page_widgets;
  const ProfilePageWidgets& pr = profile_page_widgets;
  const LoadStepPageWidgets& sp = load_step_page_widgets;
  std::vector<Placement> all = {{"layer_tab_box", &ly.layer_tab_box, fixed(10), n(0)},
                                {"profile_tab_box", &pr.profile_tab_box, fixed(10), n(0)}};
  // Takes the slot by reference because its address is stored. An element of a record's array is
  // fine; a temporary would leave a dangling pointer. The index goes into the name, so a failure
  // tells which page it is.
  const auto add = [&all](const char* name, std::size_t i, const int32_t& slot, Measure y, Measure height) {
    all.push_back({name + std::string(" ") + std::to_string(i), &slot, y, height});
  };
  // Pages count from 1 up to and including the limit; element 0 of the arrays is left out.
  for (std::size_t i = 1; i <= max_layers; ++i) {
    add("layer_page_panel", i, ly.layer_page_panel[i], fixed(0), fixed(350));
    add("layer_group_panel", i, ly.layer_group_panel[i], fixed(10), n(-45));
    add("load_curve_table", i, ly.load_curve_table[i], fixed(40), m(-50));
    add("load_curve_insert_button", i, ly.load_curve_insert_button[i], fixed(40), fixed(25));
    add("unload_curve_caption", i, ly.unload_curve_caption[i], m(0), fixed(25));
    // The two curves share the group evenly. With a tab box of 345 the middle is 155: the upper
    // table runs from 40 to 145, the caption stands at 155, and this table runs from 185 to 290,
    // leaving 10 in the group of 300.
    add("unload_curve_table", i, ly.unload_curve_table[i], m(30), m(-50));
    add("unload_curve_insert_button", i, ly.unload_curve_insert_button[i], m(30), fixed(25));
    add("unload_curve_delete_button", i, ly.unload_curve_delete_button[i], m(60), fixed(25));
    add("delete_layer_button", i, ly.delete_layer_button[i], fixed(276), fixed(21));
  }
  for (std::size_t i = 1; i <= max_profiles; ++i) {
    add("profile_page_panel", i, pr.profile_page_panel[i], fixed(0), fixed(350));
    add("position_group_panel", i, pr.position_group_panel[i], fixed(10), fixed(170));
    add("levels_group_panel", i, pr.levels_group_panel[i], fixed(10), n(-45));
    add("level_table", i, pr.level_table[i], fixed(70), n(-130));
    add("delete_profile_button", i, pr.delete_profile_button[i], fixed(240), fixed(25));
  }
  for (std::size_t i = 1; i <= max_load_steps; ++i) {
    add("step_page_panel", i, sp.step_page_panel[i], fixed(0), fixed(350));
    add("rect_load_group_panel", i, sp.rect_load_group_panel[i], fixed(10), s(0));
    add("rect_load_caption", i, sp.rect_load_caption[i], fixed(3), fixed(25));
    add("rect_load_table", i, sp.rect_load_table[i], fixed(30), s(-40));
    add("rect_tri_load_group_panel", i, sp.rect_tri_load_group_panel[i], fixed(10), s(0));
    add("rect_tri_load_table", i, sp.rect_tri_load_table[i], fixed(30), s(-40));
    // The lower groups start 10 below the upper ones. With a half of 147 the upper run from 10 to
    // 157 and the lower from 167 to 314. Groups with the same y are alternatives or neighbours
    // that get equal heights.
    add("circ_load_group_panel", i, sp.circ_load_group_panel[i], s(20), s(0));
    add("circ_load_table", i, sp.circ_load_table[i], fixed(30), s(-40));
    add("rect_unload_group_panel", i, sp.rect_unload_group_panel[i], s(20), s(0));
    add("rect_unload_table", i, sp.rect_unload_table[i], fixed(30), s(-40));
    add("circ_unload_group_panel", i, sp.circ_unload_group_panel[i], s(20), s(0));
    add("circ_unload_table", i, sp.circ_unload_table[i], fixed(30), s(-40));
  }
  return all;
}

TEST_F(MainWindowLayout, EveryPageFollowsTheNotebookAndItsTabBoxes) {
  // This name hides the helper m() for the rest of the test, so rows based on the middle of a
  // layer page can only be written in input_page_placements. For the same reason t, n and s must
  // stay free as names here.
  const MeshPageWidgets& m = mesh_page_widgets;
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  const LoadStepsPageWidgets& st = load_steps_page_widgets;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const ListsPageWidgets& l = lists_page_widgets;
  const CalculationPageWidgets& c = calculation_page_widgets;
  std::vector<Placement> widgets = {
      {"input_notebook", &input_notebook_widgets.input_notebook, fixed(0), t(0)},
      {"mesh_panel", &m.mesh_panel, fixed(10), t(-50)},
      {"triangle_table", &m.triangle_table, fixed(20), t(-120)},
      {"insert_triangle_button", &m.insert_triangle_button, t(-90), fixed(25)},
      {"delete_triangle_button", &m.delete_triangle_button, t(-90), fixed(25)},
      {"generate_mesh_button", &m.generate_mesh_button, fixed(60), fixed(25)},
      {"load_area_tabs", &a.load_area_tabs, fixed(10), n(0)},
      {"rect_areas_panel", &a.rect_areas_panel, fixed(10), n(-45)},
      {"rect_area_table", &a.rect_area_table, fixed(40), n(-130)},
      {"insert_rect_area_button", &a.insert_rect_area_button, n(-80), fixed(25)},
      {"delete_rect_area_button", &a.delete_rect_area_button, n(-80), fixed(25)},
      {"rect_improvement_button", &a.rect_improvement_button, fixed(10), fixed(25)},
      {"circ_areas_panel", &a.circ_areas_panel, fixed(10), n(-45)},
      {"circ_area_table", &a.circ_area_table, fixed(40), n(-130)},
      {"insert_circ_area_button", &a.insert_circ_area_button, n(-80), fixed(25)},
      {"delete_circ_area_button", &a.delete_circ_area_button, n(-80), fixed(25)},
      {"load_step_tabs", &st.load_step_tabs, fixed(10), n(0)},
      {"step_kinds_panel", &st.step_kinds_panel, fixed(10), n(-45)},
      {"load_step_table", &st.load_step_table, fixed(30), n(-120)},
      {"insert_load_step_button", &st.insert_load_step_button, n(-80), fixed(25)},
      {"delete_load_step_button", &st.delete_load_step_button, n(-80), fixed(25)},
      {"evaluation_tabs", &e.evaluation_tabs, fixed(10), n(0)},
      {"points_panel", &e.points_panel, fixed(10), n(-45)},
      // its buttons stand above it, so it takes their room below
      {"point_table", &e.point_table, fixed(40), n(-100)},
      {"insert_point_button", &e.insert_point_button, fixed(10), fixed(25)},
      {"isolines_panel", &e.isolines_panel, fixed(10), n(-45)},
      {"isoline_table", &e.isoline_table, fixed(30), n(-120)},
      {"insert_isoline_button", &e.insert_isoline_button, n(-80), fixed(25)},
      {"delete_isoline_button", &e.delete_isoline_button, n(-80), fixed(25)},
      {"sections_x_panel", &e.sections_x_panel, fixed(10), s(0)},
      {"section_x_table", &e.section_x_table, fixed(30), s(-40)},
      {"sections_y_panel", &e.sections_y_panel, s(20), s(0)},
      {"section_y_table", &e.section_y_table, fixed(30), s(-40)},
      {"lists_panel", &l.lists_panel, fixed(10), t(-45)},
      {"profile_levels_table", &l.profile_levels_table, fixed(230), t(-290)},
      {"layer_names_table", &l.layer_names_table, fixed(60), fixed(130)},
      {"calculation_panel", &c.calculation_panel, fixed(10), t(-45)},
      {"calc_graphics_frame", &c.calc_graphics_frame, fixed(60), t(-120)},
      {"progress_bar", &c.progress_bar, fixed(60), t(-120)},
  };
  const std::vector<Placement> pages = input_page_placements();
  widgets.insert(widgets.end(), pages.begin(), pages.end());
  const struct {
    int32_t height;
    int32_t notebook, tab_box;
  } cases[] = {
      {700, 390, 345},
      {893, 430, 345},
      {894, 431, 391},  // the tab boxes jump past 390
      {1000, 537, 497},
      {700, 390, 345},  // and shrink back
  };
  // Taken before the first resize. Only x and width are used from it later, as the values no
  // relayout may change; y and height are worked out anew for each case.
  std::map<int32_t, Box> built;
  for (const auto& w : widgets) built[*w.slot] = box(*w.slot);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    resize(1000, c.height);
    relayout_main_window();
    // Turns a measure into pixels for the current case. The halves are cut by integer division: a
    // tab box of 497 gives 447 / 2 = 223, and 452 / 2 + 5 = 231 for the middle. A fixed measure
    // leaves the switch and returns its offset alone.
    const auto value = [&](Measure v) {
      switch (v.from) {
        case From::notebook: return c.notebook + v.offset;
        case From::tab_box: return c.tab_box + v.offset;
        case From::half_tab_box: return (c.tab_box - 50) / 2 + v.offset;
        case From::layer_middle: return (c.tab_box - 45) / 2 + 5 + v.offset;
        case From::fixed: break;
      }
      return v.offset;
    };
    for (const auto& w : widgets) {
      SCOPED_TRACE(w.name);
      const Box& b = built[*w.slot];
      // The fixed rows matter as much as the moving ones: they fail if a widget that should stay
      // put is moved or resized along with its neighbours.
      EXPECT_EQ(box(*w.slot), (Box{b[0], value(w.y), b[2], value(w.height)}));
    }
    // The pages themselves are read, never changed.
    EXPECT_EQ(box(input_notebook_widgets.mesh_page), (Box{0, 0, 650, 390}));
  }
}

TEST_F(MainWindowLayout, NoWidgetInUseEndsBelowOnePixelInTheSmallestWindow) {
  // Widgets that have no area even before shrinking are left out, since their size says nothing
  // about the layout.
  std::vector<int32_t> sized;
  for (int32_t h : gui::widget_handles())
    if (box(h)[2] >= 1 && box(h)[3] >= 1) sized.push_back(h);
  resize(640, 480);
  relayout_main_window();
  // The list dates from before the shrinking, so a widget that collapses to 0 fails here and does
  // not silently drop out.
  for (int32_t h : sized) {
    SCOPED_TRACE(h);
    EXPECT_GE(box(h)[2], 1);
    EXPECT_GE(box(h)[3], 1);
  }
  // Among them the ones the formulas would give no room.
  for (int32_t h : {main_window_widgets.geometry_frame, main_window_widgets.help_text_entry})
    EXPECT_NE(std::find(sized.begin(), sized.end(), h), sized.end());
}

}  // namespace

namespace {

TEST_F(MainWindowLayout, WindowGivenItsStoredSizeBackIsLaidOutForThatSize) {
  put_registry("winsize", "        50        60       900       700");
  // At 800 the window counts as too narrow, which makes the relayout bring back the stored box.
  // Its height of 1200 differs widely from the stored 700, so a layout for the wrong height shows
  // clearly: the notebook would be 737 high.
  resize(800, 1200);
  // One call has to do both steps in this order, first restore the box and then lay out the
  // widgets for it.
  relayout_main_window();
  EXPECT_EQ(box(1), (Box{50, 60, 900, 700}));
  // For 700 pixels, not for the 1200 the window was shrunk at: the notebook
  // does not reach into the help text.
  EXPECT_EQ(box(input_notebook_widgets.input_notebook)[3], 390);
  EXPECT_EQ(box(main_window_widgets.help_panel), (Box{10, 400, 650, 247}));
}

}  // namespace
