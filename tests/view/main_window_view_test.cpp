// The main window on the screen: rendered for a person to look at, and
// driven through its Qt widgets as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/program_state/program_settings.h"
#include "forms/about_box_widgets.h"
#include "forms/results_window_widgets.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/qt/text_fit.h"
#include "kit/qt/view.h"
#include "kit/system/files.h"
#include "shell/event_loop.h"
#include "shell/gui_colours.h"
#include "shell/start_up_windows.h"
#include "task/task_commands.h"
#include "forms/layer_page_widgets.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_layout.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_program.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"
#include "task/task_data/task_paths.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "shell/pages/calculation_page_widgets.h"
#include "calculation/run_calculation.h"
#include "kit/system/clock.h"

namespace gui = kit::gui;

namespace {

// Where the pictures of the windows go: beside the build's programs.
std::filesystem::path screens_folder() {
  const std::filesystem::path p = std::filesystem::path(KOLVANE_SCREENS_DIR);
  std::filesystem::create_directories(p);
  return p;
}

struct MainWindowView : ::testing::Test {
  void SetUp() override {
    GMINITIALIZEMENU();
    define_colours();
    build_main_window();
    build_start_up_windows();
    build_start_up_pages();
    GMSETWIDGETPROP(1, 66, 60, 1280, 760);
    relayout_main_window();
    GMMANAGE();
    view = std::make_unique<kit::qt::View>();
    view->sync();
  }
  void TearDown() override { view.reset(); }
  std::unique_ptr<kit::qt::View> view;
};

TEST_F(MainWindowView, EveryNotebookPageIsRenderedForALook) {
  const std::int32_t notebook = input_notebook_widgets.input_notebook;
  const gui::Widget* box = gui::find_widget(notebook);
  ASSERT_NE(box, nullptr);
  QMainWindow* window = view->master_window();
  ASSERT_NE(window, nullptr);
  auto* tabs = qobject_cast<QTabWidget*>(view->qt_widget(notebook));
  ASSERT_NE(tabs, nullptr);
  int n = 0;
  for (const std::int32_t page : box->children) {
    GMSETWIDGETSTATUS(page, status_chosen);
    view->sync();
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentWidget(), view->qt_widget(page));
    const std::string name = "main_window_page_" + std::to_string(++n) + ".png";
    EXPECT_TRUE(window->grab().save(QString::fromStdString((screens_folder() / name).string())));
  }
  EXPECT_GE(n, 8);
  // The user's click on a tab chooses that page in the model.
  GMFLUSHCALLBACKQUEUE();
  tabs->setCurrentIndex(2);
  EXPECT_EQ(gui::find_widget(notebook)->chosen_page, box->children[2]);
  EXPECT_EQ(gui::action_state().value, box->children[2]);
  EXPECT_FALSE(gui::pending_callbacks().empty());
}

// Some pixels of a small rendering of the icon are drawn.
bool shows_a_picture(const QIcon& icon) {
  const QImage image = icon.pixmap(16, 16).toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// Every tool button of the four toolbars, every icon of the dialogs (the
// graphic editor's among them) and every window shows a drawing installed
// with the data folder; no button shows its image name, and a button shows
// the tooltip the program gave it, or none.
TEST_F(MainWindowView, EveryButtonIconAndWindowShowsADrawingOfItsOwn) {
  for (const std::int32_t h : gui::widget_handles())
    if (gui::find_widget(h)->kind == WidgetKind::dialog) GMDRAWWINDOW(h);
  view->sync();
  QCoreApplication::processEvents();

  int buttons = 0, icons = 0, windows = 0;
  std::map<std::string, std::string> drawing_of_button;  // image -> file
  for (const std::int32_t h : gui::widget_handles()) {
    const gui::Widget& w = *gui::find_widget(h);
    if (w.image.empty()) continue;
    const std::filesystem::path file = kit::qt::image_file(w.image);
    EXPECT_FALSE(file.empty()) << "no drawing for " << w.image;
    if (file.empty()) continue;
    EXPECT_EQ(file.parent_path().parent_path(), kit::program_folder()) << w.image;
    if (w.kind == WidgetKind::tool_button) drawing_of_button[w.image] = file.string();
    if (w.kind == WidgetKind::icon) {
      ++icons;
      auto* b = qobject_cast<QToolButton*>(view->qt_widget(h));
      ASSERT_NE(b, nullptr) << w.image;
      EXPECT_TRUE(shows_a_picture(b->icon())) << w.image;
      EXPECT_TRUE(b->text().isEmpty()) << w.image;
      EXPECT_EQ(b->toolTip(), QString::fromStdString(w.tooltip)) << w.image;
    }
    if (w.kind == WidgetKind::dialog || w.kind == WidgetKind::master_window) {
      ++windows;
      QWidget* window = w.kind == WidgetKind::dialog ? view->qt_widget(h) : view->master_window();
      ASSERT_NE(window, nullptr) << w.image;
      EXPECT_TRUE(shows_a_picture(window->windowIcon())) << w.image;
    }
  }
  for (const std::int32_t h : gui::widget_handles()) {
    const gui::Widget& bar = *gui::find_widget(h);
    if (bar.kind != WidgetKind::toolbar) continue;
    auto* tb = qobject_cast<QToolBar*>(view->qt_widget(h));
    ASSERT_NE(tb, nullptr);
    const QList<QAction*> actions = tb->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(bar.children.size()));
    for (std::size_t i = 0; i < bar.children.size(); ++i) {
      const gui::Widget& w = *gui::find_widget(bar.children[i]);
      QAction* a = actions[static_cast<qsizetype>(i)];
      ++buttons;
      EXPECT_TRUE(shows_a_picture(a->icon())) << w.image;
      EXPECT_EQ(a->toolTip(), QString::fromStdString(w.tooltip)) << w.image;
      EXPECT_NE(a->text(), QString::fromStdString(w.image));
      auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a));
      ASSERT_NE(b, nullptr) << w.image;
      EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << w.image;
    }
  }
  EXPECT_EQ(buttons, 28);
  EXPECT_GE(icons, 15);  // the editor's eight, the font dialog's two, the about box's three, the prompts' two
  EXPECT_GE(windows, 10);
  // The buttons of different commands show different drawings.
  std::set<std::string> files;
  for (const auto& [image, file] : drawing_of_button) files.insert(file);
  EXPECT_EQ(files.size(), drawing_of_button.size());
  EXPECT_EQ(drawing_of_button.size(), 28u);
  QWidget* about = view->qt_widget(about_box_widgets.about_dialog);
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->grab().save(QString::fromStdString((screens_folder() / "about_box.png").string())));
}

// Nothing in the window asks for more room than a 1366 x 768 screen has.
TEST_F(MainWindowView, TheWindowFitsASmallScreen) {
  QMainWindow* window = view->master_window();
  EXPECT_LE(window->minimumSizeHint().width(), 1366);
  EXPECT_LE(window->minimumSizeHint().height(), 768);
  EXPECT_LE(window->statusBar()->minimumSizeHint().width(), 1366);
  GMSETWIDGETPROP(1, 0, 0, 1366, 740);
  relayout_main_window();
  view->sync();
  // The window's pixels grow as much as its texts need.
  const kit::qt::Fit fit = kit::qt::needed_fit(1);
  EXPECT_EQ(window->size(), QSize(kit::qt::to_screen(1366, fit.across), kit::qt::to_screen(740, fit.down)));
  // The side pictures lie beyond the master panel's own size; they are shown whole.
  for (const std::int32_t frame : {main_window_widgets.geometry_frame, main_window_widgets.graphic_help_frame}) {
    QWidget* f = view->qt_widget(frame);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->visibleRegion().boundingRect().size(), f->size());
  }
}

}  // namespace

namespace {

// The program as a user meets it on the screen: a click on the tab of page
// Netz reaches the page handlers, which show its help, its help picture and
// the mesh beside the pages. The picture is written for a person to look at.
TEST(MainWindowOnScreen, APageChosenOnItsTabShowsItsHelpPictureAndPlan) {
  gui::ScriptedResponder answers;
  gui::ResponderScope scope(answers);
  ASSERT_TRUE(test_env::start_program_afresh(""));
  enable_task_widgets();
  auto view = std::make_unique<kit::qt::View>();
  view->sync();
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));

  auto* tabs = qobject_cast<QTabWidget*>(view->qt_widget(input_notebook_widgets.input_notebook));
  ASSERT_NE(tabs, nullptr);
  const std::int32_t mesh_page = input_notebook_widgets.mesh_page;
  tabs->setCurrentWidget(view->qt_widget(mesh_page));
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
  view->sync();
  QCoreApplication::processEvents();

  EXPECT_EQ(program_settings.last_help_key.str(), "[HELP Netz]");
  EXPECT_EQ(program_state.last_library_picture, 1);
  EXPECT_EQ(program_state.current_input_page, mesh_page);
  EXPECT_TRUE(answers.boxes().empty());
  EXPECT_TRUE(view->master_window()->grab().save(
      QString::fromStdString((screens_folder() / "main_window_mesh_page_in_use.png").string())));
  view.reset();
  program_state.input_modified = 0;
  end_program();
}

// The help box as a user reads it on a small screen: for each field the
// heading of its own section on the first line, no key, and the panel's
// caption above the box, not under it. The pictures are for a person.
TEST(MainWindowOnScreen, TheHelpBoxBeginsWithTheFieldsHeadingBelowThePanelsCaption) {
  gui::ScriptedResponder answers;
  gui::ResponderScope scope(answers);
  ASSERT_TRUE(test_env::start_program_afresh(""));
  enable_task_widgets();
  auto view = std::make_unique<kit::qt::View>();
  const auto take_events = [&view] {
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
    view->sync();
    QCoreApplication::processEvents();
  };
  take_events();
  ASSERT_TRUE(gui::resize_window(main_window_widgets.master_window, 1366, 740));
  take_events();

  const struct {
    const char* picture;
    std::int32_t field;
    const char* heading;
  } fields[] = {
      {"help_box_stress_ratio.png", method_page_widgets.stress_ratio_entry,
       "Grenzspannungsverhältnis und Streifenbreite"},
      {"help_box_improvement.png", method_page_widgets.improvement_combo, "Bodenverbesserungen und ihre Beschreibung"},
      {"help_box_stiffness.png", layer_page_widgets.stiffness_kind_combo[1], "Steifigkeit der Schicht"},
  };
  const MainWindowWidgets& w = main_window_widgets;
  auto* box = qobject_cast<QTextEdit*>(view->qt_widget(w.help_text_entry));
  QWidget* caption = view->qt_widget(w.help_caption);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(caption, nullptr);
  for (const auto& f : fields) {
    SCOPED_TRACE(f.heading);
    ASSERT_TRUE(gui::focus(f.field));
    take_events();
    const QString shown = box->toPlainText().trimmed();
    EXPECT_EQ(shown.section(QLatin1Char('\n'), 0, 0).toStdString(), f.heading);
    EXPECT_FALSE(shown.contains(QStringLiteral("[HELP")));
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->geometry().intersects(caption->geometry()));
    EXPECT_TRUE(view->master_window()->grab().save(QString::fromStdString((screens_folder() / f.picture).string())));
  }
  EXPECT_TRUE(answers.boxes().empty());
  view.reset();
  program_state.input_modified = 0;
  end_program();
}

}  // namespace

namespace {

// Records the value of the progress bar each time it is painted.
class PaintedValues : public QObject {
 public:
  std::vector<int> values;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      if (auto* bar = qobject_cast<QProgressBar*>(object)) values.push_back(bar->value());
    return false;
  }
};

// A run of many points as the user watches it: the bar on the screen is
// painted with the share done while the points are calculated, not only
// full at the end, and it fills along its length. The clock moves on by more than the screen's pace at
// each reading, so that every point may be shown.
TEST(MainWindowOnScreen, TheProgressBarMovesWhileTheRunCalculatesItsPoints) {
  gui::ScriptedResponder answers;
  gui::ResponderScope scope(answers);
  ASSERT_TRUE(test_env::start_program_afresh(""));
  std::int32_t mode = 1;
  init_task_defaults(mode);
  task_model.rect_divisions_12[1] = 30;
  task_model.rect_divisions_14[1] = 30;
  const std::filesystem::path folder = test_env::fresh_folder("progress_on_screen");
  task_paths.task_path.assign((folder / "gross.qvd").string());
  program_settings.data_root.assign(folder.string());
  enable_task_widgets();
  auto view = std::make_unique<kit::qt::View>();
  GMSETWIDGETSTATUS(input_notebook_widgets.calculation_page, status_chosen);
  view->sync();
  QCoreApplication::processEvents();
  auto* bar = qobject_cast<QProgressBar*>(view->qt_widget(calculation_page_widgets.progress_bar));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  // The test's screen is smaller than the window's layout, which then
  // scrolls: the user watching the run has the bar in view.
  for (QWidget* w = bar->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(bar);
  QCoreApplication::processEvents();
  PaintedValues painted;
  bar->installEventFilter(&painted);
  std::int64_t ms = 1'800'000'000'000;
  kit::set_clock_source([&ms] {
    ms += 2 * kit::paced_redraw_milliseconds;
    return kit::ClockReading{ms / 1000, static_cast<std::int32_t>(ms % 1000) * 1000};
  });
  std::int32_t cancel = calculation_page_widgets.start_button;
  ResultsWindowWidgets& r = results_window_widgets;
  run_calculation(cancel, r.results_window, r.report_text, r.section_tree);
  kit::set_clock_source({});
  bar->removeEventFilter(&painted);
  EXPECT_EQ(program_state.error_state, 0);
  std::set<int> between;
  for (const int v : painted.values)
    if (v > 0 && v < 100) between.insert(v);
  EXPECT_GE(between.size(), 10u);
  // The page's bar is a narrow upright one: it fills from the bottom.
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  view.reset();
  program_state.input_modified = 0;
  end_program();
}

}  // namespace
