// Every text of the program shows whole on the screen: in every window and
// dialog, on every page of every notebook (the pages the user has not
// opened yet too), at the program's own font size and at the smallest and
// the largest size it keeps. A text is measured with the widget's own font
// and the style's margins against the room the widget really has.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "forms/results_window_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/qt/view.h"
#include "kit/system/files.h"
#include "shell/event_loop.h"
#include "shell/main_program.h"
#include "shell/widget_fonts.h"
#include "task/task_commands.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace gui = kit::gui;

namespace {

std::string text_of(const QString& s) { return s.toUtf8().toStdString(); }
// A button's text as shown: the access letter's mark gone, "&&" one "&".
QString plain(QString s) {
  // Doubled marks are parked as a control character first, so that removing the single marks
  // cannot take them too: "&Lage && Plan" ends as "Lage & Plan".
  return s.replace(QLatin1String("&&"), QLatin1String("\x01"))
      .remove(QLatin1Char('&'))
      .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The walk starts at the parent, so a notebook does not count as inside itself; only one lying on
// another notebook's page gives true.
bool inside_notebook(const gui::Widget& w) {
  for (const gui::Widget* p = gui::find_widget(w.parent); p; p = gui::find_widget(p->parent))
    if (p->kind == WidgetKind::tab_box) return true;
  return false;
}

// Looks at every widget of the windows as they are on the screen now, and
// keeps what it found cut.
class TextCheck {
 public:
  // Only a reference to the view is kept, so the view must outlive every call that looks at
  // widgets. The texts in cuts() are copies and stay readable afterwards.
  explicit TextCheck(kit::qt::View& view) : view_(view) {}

  // Every page of every notebook of the window in turn, the window as it is
  // first.
  void explore(std::int32_t window, std::int32_t root) {
    // The whole window is measured again for each chosen page, not just the page, since choosing
    // one may change what stands beside it. Repeated finds are dropped in cut().
    look_at(window);
    for (const std::int32_t box : notebooks_below(root)) {
      const gui::Widget* b = gui::find_widget(box);
      // Remembered because the loop below chooses one page after another; 0 is taken as no page
      // chosen, and then nothing is put back.
      const std::int32_t before = b->chosen_page;
      // The loop runs over a copy of the page list, because choosing a page and handling its
      // events happens while the list is being walked.
      for (const std::int32_t page : std::vector<std::int32_t>(b->children)) {
        const gui::Widget* p = gui::find_widget(page);
        // A hidden page is never chosen, so its texts go unmeasured; out_of_sight() excuses the
        // same widgets when the test later asks what was missed.
        if (!p || p->status == status_hidden) continue;
        GMSETWIDGETSTATUS(page, status_chosen);
        settle();
        // The page becomes the new root only after it is chosen and settled, so that the notebooks
        // on it are on the screen when their own pages are tried. The depth ends with a page that
        // holds no notebook.
        explore(window, page);
      }
      if (before != 0) GMSETWIDGETSTATUS(before, status_chosen);
      settle();
    }
  }

  void settle() {
    // The model's changes must reach the Qt widgets before the events are handled; otherwise the
    // layout and show events would still belong to the previous state. The program's queued
    // callbacks are not dispatched here.
    view_.sync();
    QCoreApplication::processEvents();
  }

  const std::vector<std::string>& cuts() const { return cuts_; }
  bool looked_at(std::int32_t h) const { return looked_at_.count(h) != 0; }

 private:
  // The notebooks on root's own level: those on their pages come when a
  // page is chosen.
  static std::vector<std::int32_t> notebooks_below(std::int32_t root) {
    std::vector<std::int32_t> found;
    // A stack of widgets still to open replaces recursion. A notebook is recorded but not opened:
    // with notebook B on a page of notebook A, the window yields A alone, and B is found once
    // explore() passes its page as root. The root's own kind is not tested.
    std::vector<std::int32_t> open{root};
    while (!open.empty()) {
      const gui::Widget* w = gui::find_widget(open.back());
      open.pop_back();
      if (!w) continue;
      for (const std::int32_t c : w->children) {
        const gui::Widget* k = gui::find_widget(c);
        // Dialogs are left out because the test draws and explores each of them as a window of its
        // own.
        if (!k || k->kind == WidgetKind::dialog) continue;
        if (k->kind == WidgetKind::tab_box)
          found.push_back(c);
        else
          open.push_back(c);
      }
    }
    return found;
  }

  // The widget must lie in a dialog or the master window, since the window's text is read through
  // the handle window_of() finds.
  void cut(const gui::Widget& w, const std::string& what, const QString& text, int need, int room) {
    std::ostringstream s;
    s << "window \"" << gui::find_widget(window_of(w.handle))->text << "\", " << what << " " << w.handle << " \""
      << text_of(text) << "\": needs " << need << " px, has " << room;
    // The full message is the key, so the same text cut in the same room is kept once however many
    // pages are tried, while a different need or room makes a new entry. The list keeps the order
    // of finding.
    if (seen_.insert(s.str()).second) cuts_.push_back(s.str());
  }

  static std::int32_t window_of(std::int32_t h) {
    for (const gui::Widget* w = gui::find_widget(h); w; w = gui::find_widget(w->parent))
      if (w->kind == WidgetKind::dialog || w->kind == WidgetKind::master_window) return w->handle;
    return 0;
  }

  void look_at(std::int32_t window) {
    std::vector<std::int32_t> open{window};
    while (!open.empty()) {
      const std::int32_t h = open.back();
      open.pop_back();
      const gui::Widget* w = gui::find_widget(h);
      if (!w) continue;
      // Children are queued before the parent's own visibility is tested, so a widget without a Qt
      // counterpart does not hide those below it from the walk.
      for (const std::int32_t c : w->children)
        if (const gui::Widget* k = gui::find_widget(c); k && k->kind != WidgetKind::dialog) open.push_back(c);
      QWidget* q = view_.qt_widget(h);
      // Qt calls a widget visible only if its ancestors are shown too, so widgets on unchosen
      // pages are passed over until their turn. They are not marked as looked at either, which
      // lets the test notice a page that never came up.
      if (!q || !q->isVisible() || h == window) continue;
      looked_at_.insert(h);
      check(*w, q);
    }
  }

  // The first matching Qt class decides how the text is measured, and a widget matching none of
  // the branches is passed over. Being looked at therefore means it was visible, not that its text
  // was measured.
  void check(const gui::Widget& w, QWidget* q) {
    QStyle* style = q->style();
    if (auto* l = qobject_cast<QLabel*>(q)) {
      const QFontMetrics fm(l->font());
      // A font measures one line at a time, so the text is split at its line breaks. Wrapping is
      // not considered: a line wider than the label counts as cut even if the label could wrap it.
      const QStringList lines = l->text().split(QLatin1Char('\n'));
      for (const QString& line : lines)
        if (fm.horizontalAdvance(line) > l->contentsRect().width())
          cut(w, "label", line, fm.horizontalAdvance(line), l->contentsRect().width());
      // All lines must fit on top of each other: three lines of a font 15 pixels high need 45.
      if (lines.size() * fm.height() > l->contentsRect().height())
        cut(w, "label (height)", l->text(), static_cast<int>(lines.size()) * fm.height(), l->contentsRect().height());
    } else if (auto* b = qobject_cast<QAbstractButton*>(q); b && !b->text().isEmpty()) {
      // A push button's text stands in its contents, a check box's beside its box.
      const bool push = qobject_cast<QPushButton*>(b) != nullptr;
      QStyleOptionButton option;
      option.initFrom(b);
      option.text = b->text();
      // The style computes this area from the option, so it follows the current font and size of
      // the button rather than fixed margins.
      const QRect room = style->subElementRect(push ? QStyle::SE_PushButtonContents : QStyle::SE_CheckBoxContents,
                                               &option, b);
      const QString text = plain(b->text());
      const int need = b->fontMetrics().horizontalAdvance(text);
      if (need > room.width()) cut(w, push ? "button" : "check box", text, need, room.width());
      // The smaller of the two heights counts, as the style's area may be taller than the button:
      // with an area of 20, a button of 18 and a font of 19 pixels, the text is cut and 18 is
      // reported.
      if (b->fontMetrics().height() > std::min(room.height(), b->height()))
        cut(w, "button (height)", text, b->fontMetrics().height(), std::min(room.height(), b->height()));
    } else if (auto* g = qobject_cast<QGroupBox*>(q); g && !g->title().isEmpty()) {
      QStyleOptionGroupBox option;
      option.initFrom(g);
      option.text = g->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      option.textAlignment = g->alignment();
      const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
      const int need = g->fontMetrics().horizontalAdvance(g->title());
      // A caption can fail by being wider than its label area or by that area running past the
      // box. QRect's right() is the last pixel inside, so an area ending at 199 fits a box 200
      // wide, while one ending at 200 is reported as needing 201.
      if (need > label.width() || label.right() >= g->width()) cut(w, "group caption", g->title(), label.right() + 1, g->width());
    } else if (auto* c = qobject_cast<QComboBox*>(q)) {
      QStyleOptionComboBox option;
      option.initFrom(c);
      // initFrom() fills in only the general widget state; whether the box is editable and framed
      // must be set by hand, because both can change the field's rectangle.
      option.editable = c->isEditable();
      option.frame = c->hasFrame();
      const QRect room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
      // Every choice is measured, not just the current one, since the user may pick any of them.
      for (int i = 0; i < c->count(); ++i) {
        const int need = c->fontMetrics().horizontalAdvance(c->itemText(i));
        if (need > room.width()) cut(w, "choice", c->itemText(i), need, room.width());
      }
    } else if (auto* e = qobject_cast<QLineEdit*>(q); e && w.kind == WidgetKind::value_entry) {
      // The entry's frame and its own margin of 2 pixels on either side.
      const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
      // With contents 80 pixels wide and a frame of 2, the number has 80 - 4 - 4 = 72 pixels.
      const int room = e->contentsRect().width() - 2 * frame - 4;
      const int need = e->fontMetrics().horizontalAdvance(e->text());
      if (need > room) cut(w, "number", e->text(), need, room);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(q)) {
      QTabBar* bar = tabs->tabBar();
      // A notebook on another notebook's page may keep tabs behind its scroll arrows; its tabs are
      // held only to the width of their text.
      const bool numbered = inside_notebook(w);
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        const QRect r = bar->tabRect(i);
        const int need = bar->fontMetrics().horizontalAdvance(tabs->tabText(i));
        if (need > r.width()) cut(w, "tab", tabs->tabText(i), need, r.width());
        // All the tabs of a notebook of named pages are in sight, none
        // behind the scroll arrows.
        if (!numbered && r.right() >= std::min(bar->width(), tabs->width()))
          cut(w, "tab (out of sight)", tabs->tabText(i), r.right() + 1, std::min(bar->width(), tabs->width()));
      }
    } else if (auto* table = qobject_cast<QTableWidget*>(q)) {
      // An item view keeps this margin on either side of a cell's text.
      const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
      const QFontMetrics fm(table->font());
      for (int col = 0; col < table->columnCount(); ++col) {
        // Qt gives a hidden column the width 0; without this test each of its texts would be
        // reported as cut.
        if (table->columnWidth(col) == 0) continue;
        for (int row = 0; row < table->rowCount(); ++row)
          if (const QTableWidgetItem* it = table->item(row, col)) {
            const int need = fm.horizontalAdvance(it->text()) + 2 * margin;
            if (!it->text().isEmpty() && need > table->columnWidth(col))
              cut(w, "cell", it->text(), need, table->columnWidth(col));
          }
        const QHeaderView* header = table->horizontalHeader();
        if (const QTableWidgetItem* title = table->horizontalHeaderItem(col); title && header->isVisible()) {
          const int need = header->fontMetrics().horizontalAdvance(title->text()) +
                           2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
          if (need > table->columnWidth(col)) cut(w, "column title", title->text(), need, table->columnWidth(col));
        }
      }
      const QHeaderView* rows = table->verticalHeader();
      for (int row = 0; rows->isVisible() && row < table->rowCount(); ++row)
        if (const QTableWidgetItem* title = table->verticalHeaderItem(row)) {
          // Row titles share one column, so each is compared with the width of the whole vertical
          // header, not with a cell.
          const int need = rows->fontMetrics().horizontalAdvance(title->text()) +
                           2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
          if (need > rows->width()) cut(w, "row title", title->text(), need, rows->width());
        }
    }
  }

  kit::qt::View& view_;
  std::vector<std::string> cuts_;
  std::set<std::string> seen_;
  std::set<std::int32_t> looked_at_;
};

// Widgets whose text the check must have seen.
bool shows_text(const gui::Widget& w) {
  switch (w.kind) {
    case WidgetKind::text_entry:
      // Entries the user can edit and rich texts are not demanded, only plain texts for display.
      return w.text_mode == text_display_only && w.rich_text == 0 && !w.text.empty();
    case WidgetKind::push_button:
    case WidgetKind::toggle:
      return !w.text.empty();
    case WidgetKind::combo_box:
      // A box with one entry or none offers no real choice, so it need not have been seen.
      return w.entries.size() > 1;
    default:
      return false;
  }
}

// Hidden by the program itself, or inside a table (where the cell counts).
bool out_of_sight(const gui::Widget& w) {
  // The walk includes the widget itself, and one hidden ancestor is enough to excuse everything
  // below it.
  for (const gui::Widget* p = &w; p; p = gui::find_widget(p->parent)) {
    if (p->status == status_hidden || p->host_table != 0) return true;
    if (p->kind == WidgetKind::value_array || p->kind == WidgetKind::text_array) return true;
  }
  return false;
}

// The parameter is the font size the program shall have during the run, not the change to it.
class TextsFit : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(TextsFit, EveryTextOfEveryWindowPageAndDialogShowsWhole) {
  const std::filesystem::path folder = test_env::fresh_folder("texts_fit");
  const std::filesystem::path task = folder / "beispiel.qvd";
  // The program opens a copy, so the example beside it stays untouched. copy_file() throws if the
  // target exists, which is why the folder must be fresh.
  std::filesystem::copy_file(kit::program_folder() / "beispiel.qvd", task);
  gui::ScriptedResponder answers;
  gui::ResponderScope scope(answers);
  ASSERT_TRUE(test_env::start_program_afresh(task.string()));
  auto view = std::make_unique<kit::qt::View>();
  const auto take_events = [&view] {
    // A handler may queue further callbacks, so the loop goes on until none is left, but stops
    // after 100 to keep a test from hanging.
    for (int i = 0; i < 100 && !gui::pending_callbacks().empty(); ++i)
      dispatch_callback(GMACTION(program_state.current_action));
    view->sync();
    QCoreApplication::processEvents();
  };
  take_events();
  // The window as a user leaves it on a small screen.
  GMSETWIDGETPROP(1, WidgetProp::window_state, prop_state_normal);
  ASSERT_TRUE(gui::resize_window(1, 1366, 740, info_state_normal));
  take_events();
  // The font routine takes the difference, not the size: from 12, the sizes 4, 12 and 32 give
  // steps of -8, 0 and 20. The assertion below makes sure the size was really reached before
  // anything is measured.
  std::int32_t step = GetParam() - program_state.font_size;
  apply_font_to_widgets(graphics_window_widgets.graphics_panel, step);
  ASSERT_EQ(program_state.font_size, GetParam());
  take_events();

  TextCheck check(*view);
  check.explore(1, 1);
  for (const std::int32_t h : gui::widget_handles()) {
    const gui::Widget* d = gui::find_widget(h);
    if (d->kind != WidgetKind::dialog) continue;
    GMDRAWWINDOW(h);
    check.settle();
    check.explore(h, h);
    // Each dialog is taken down before the next is drawn, so that only one is explored at a time.
    GMREMOVEWINDOW(h);
    check.settle();
  }
  // Every cut text is a failure of its own that does not end the test, so one run lists them all.
  for (const std::string& c : check.cuts()) ADD_FAILURE() << c;
  // The pages never opened were looked at too.
  std::vector<std::string> unseen;
  // Without this second pass, a widget that never became visible would go unmeasured and the test
  // would still succeed.
  for (const std::int32_t h : gui::widget_handles())
    if (const gui::Widget* w = gui::find_widget(h); shows_text(*w) && !out_of_sight(*w) && !check.looked_at(h))
      unseen.push_back(std::to_string(h) + " \"" + w->text + "\"");
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(unseen.empty()) << unseen.size() << " widgets never on the screen, the first: " << unseen.front();
  // Choosing pages and drawing dialogs may have queued callbacks that settle() leaves waiting;
  // they are discarded here, not handed to the program's handlers.
  GMFLUSHCALLBACKQUEUE();
  view.reset();
  program_state.input_modified = 0;
  end_program();
}

// The program keeps its font size between 4 and 32; it starts with 12.
INSTANTIATE_TEST_SUITE_P(FontSizes, TextsFit, ::testing::Values(4, 12, 32),
                         [](const ::testing::TestParamInfo<std::int32_t>& i) {
                           // The suffix must be unique and made of letters, digits or underscores,
                           // as Size4, Size12 and Size32 are; a negative size would break this.
                           return "Size" + std::to_string(i.param);
                         });

}  // namespace
