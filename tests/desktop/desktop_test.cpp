// The whole program on a display (an X server, xvfb-run in the build): it is
// started as the program's own entry point starts it, and a small script
// works its windows through their Qt widgets as a user would: it opens the
// shipped example task through the file dialog, starts a calculation and
// cancels it, calculates it, reads the report in the results window, jumps
// to a chapter, looks at the contour picture and saves the task under a new
// name. The windows are left as pictures for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "forms/results_window_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/application.h"
#include "kit/qt/frame_view.h"
#include "kit/system/files.h"
#include "shell/main_program.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/widget_fonts.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

std::string text_of(const QString& s) { return s.toUtf8().toStdString(); }
QString qs(const std::string& s) { return QString::fromStdString(s); }
QString without_access_marks(QString s) { return s.remove(QLatin1Char('&')); }

fs::path screens_folder() {
  const fs::path p(KOLVANE_SCREENS_DIR);
  fs::create_directories(p);
  return p;
}

QMainWindow* main_window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
  return nullptr;
}

QWidget* window_titled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// A menu entry of the main window's pull-down menus, by its text.
QAction* menu_entry(const QString& text) {
  QMainWindow* m = main_window();
  if (!m) return nullptr;
  for (QMenu* menu : m->findChildren<QMenu*>())
    for (QAction* a : menu->actions())
      if (without_access_marks(a->text()) == text) return a;
  return nullptr;
}

template <typename T>
T* visible_child(QWidget* in, const std::function<bool(T*)>& fits = {}) {
  if (!in) return nullptr;
  for (T* c : in->findChildren<T*>())
    if (c->isVisible() && (!fits || fits(c))) return c;
  return nullptr;
}

QPushButton* button_starting(QWidget* in, const QString& text) {
  return visible_child<QPushButton>(
      in, [&](QPushButton* b) { return without_access_marks(b->text()).startsWith(text); });
}

// How many colours a picture holds: a blank frame has one or two.
std::size_t colours_in(const QImage& image) {
  std::set<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return seen.size();
}

bool save_picture(QWidget* w, const std::string& name) {
  return w && w->grab().save(qs((screens_folder() / name).string()));
}

// The whole screen as the user sees it, the window manager's frames too.
bool save_screen(const std::string& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->grabWindow(0).save(qs((screens_folder() / name).string()));
}

// Under a window manager (the check's own set-up says so) a window is where
// the user sees it once the manager has given it its frame; on a bare X
// server at once.
bool framed(const QWidget* w) {
  return !std::getenv("KOLVANE_WINDOW_MANAGER") || w->frameGeometry() != w->geometry();
}

// A window, its frame included, lies wholly on the room the screen gives
// windows; otherwise what lies beyond, in words.
std::string beyond_the_screen(const QWidget* w) {
  const QRect room = w->screen()->availableGeometry();
  const QRect f = w->frameGeometry();
  if (room.contains(f)) return {};
  const auto box = [](const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
  };
  return "window " + text_of(w->windowTitle()) + " at " + box(f) + " on a screen of " + box(room);
}

// The script: steps taken one after the other, each when what it waits for
// is on the screen. A step that does not come about within its time fails
// the run, and the script then ends the program.
class Script {
 public:
  struct Step {
    std::string what;
    std::function<bool()> act;  // true: done, go on to the next
  };

  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(5);
    since_.start();
  }

  const std::vector<std::string>& failures() const { return failures_; }
  // Every step but the last, which waits for the program to end, was taken.
  bool finished() const { return !giving_up_ && at_ + 1 >= steps_.size(); }

  void fail(const std::string& why) {
    note(why);
    give_up();
  }
  // A fault seen on the way that does not keep the script from going on.
  void note(const std::string& why) {
    failures_.push_back(at_ < steps_.size() ? steps_[at_].what + ": " + why : why);
  }

 private:
  void tick() {
    if (busy_ || giving_up_) return;
    busy_ = true;
    if (at_ < steps_.size()) {
      const bool done = steps_[at_].act();
      if (giving_up_) {
        busy_ = false;
        return;
      }
      if (done) {
        std::printf("desktop: %-60s %6lld ms\n", steps_[at_].what.c_str(), static_cast<long long>(since_.elapsed()));
        std::fflush(stdout);
        ++at_;
        since_.restart();
      } else if (since_.elapsed() > 60000) {
        fail("nothing happened within 60 s; on the screen: " + on_screen());
      }
    }
    busy_ = false;
  }

  // What is in front: the modal box or dialog, else the visible windows.
  static std::string on_screen() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      std::string what = std::string(modal->metaObject()->className()) + " \"" + text_of(modal->windowTitle()) + "\"";
      if (auto* box = qobject_cast<QMessageBox*>(modal)) what += ": " + text_of(box->text());
      return what;
    }
    std::string windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) windows += std::string(windows.empty() ? "" : ", ") + "\"" + text_of(w->windowTitle()) + "\"";
    return windows.empty() ? "no window" : windows;
  }

  // Every dialog and box is closed, then the main window: the program ends.
  void give_up() {
    giving_up_ = true;
    at_ = steps_.size();
    QTimer* ender = new QTimer(&timer_);
    QObject::connect(ender, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          if (QAbstractButton* no = box->button(QMessageBox::No)) {
            no->click();
            return;
          }
        }
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        return;
      }
      if (QMainWindow* m = main_window()) m->close();
    });
    ender->start(50);
  }

  std::vector<Step> steps_;
  std::size_t at_ = 0;
  bool busy_ = false;
  bool giving_up_ = false;
  QTimer timer_;
  QElapsedTimer since_;
  std::vector<std::string> failures_;
};

struct Desktop : ::testing::Test {
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display: the desktop check runs under xvfb-run (package xvfb) or on a desktop";
    // A folder with blanks and umlauts, as engineers name their projects.
    folder = test_env::fresh_folder("desktop") / "Projekte" / "Baugrube Süd";
    fs::create_directories(folder);
    task = folder / "beispiel.qvd";
    fs::copy_file(kit::program_folder() / "beispiel.qvd", task);
    kit::qt::ensure_application();
  }

  // The modal box on the screen whose title is title.
  static QMessageBox* box_titled(const QString& title) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->windowTitle() == title ? box : nullptr;
  }

  // Answers the file dialog with path.
  static bool choose_in_file_dialog(const fs::path& path) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return false;
    dialog->selectFile(qs(path.string()));
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    return true;
  }

  QTreeWidget* chapter_tree() const {
    return visible_child<QTreeWidget>(window_titled(QStringLiteral("Angaben und Ergebnisse")));
  }
  QTextBrowser* report_view() const {
    return visible_child<QTextBrowser>(window_titled(QStringLiteral("Angaben und Ergebnisse")));
  }

  fs::path folder, task;
};

TEST_F(Desktop, TheProgramOpensCalculatesAndShowsTheExampleTaskOnTheScreen) {
  const fs::path saved = folder / "kopie.qvd";
  const fs::path report = folder / "beispiel.rtf";
  // another task in the folder, chosen first by a slip in the save dialog
  const fs::path other = folder / "andere.qvd";
  fs::copy_file(task, other);
  std::ofstream(other, std::ios::app) << "x";
  const std::uintmax_t other_size = fs::file_size(other);
  QTreeWidgetItem* chapter = nullptr;
  QString chapter_title;
  QElapsedTimer clicked;
  Script* script = nullptr;
  const auto check = [&](bool ok, const std::string& why) {
    if (!ok) script->fail(why);
    return ok;
  };
  // The file dialog on the screen proposes the host path proposed; it is
  // answered with chosen.
  const auto proposes_and_takes = [&](const fs::path& proposed_path, const fs::path& chosen) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return false;
    const QStringList proposed = dialog->selectedFiles();
    check(proposed.size() == 1 && proposed[0] == qs(proposed_path.string()),
          "the dialog proposes " + text_of(proposed.join(QStringLiteral(", "))));
    return choose_in_file_dialog(chosen);
  };

  std::vector<Script::Step> steps = {
      {"the main window comes up",
       [&] {
         QMainWindow* m = main_window();
         if (!m || !m->isVisible() || !m->windowTitle().startsWith(QStringLiteral("Kolvane")) ||
             QApplication::activeModalWidget() || !framed(m))
           return false;
         // Maximised, it fills the screen, its frame included, also where no
         // window manager maximises it.
         const QSize screen = m->screen()->availableGeometry().size();
         const QSize frame = m->frameGeometry().size();
         check(frame == screen, "the main window is " + std::to_string(frame.width()) + "x" +
                                    std::to_string(frame.height()) + " on a screen of " +
                                    std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
         return true;
       }},
      {"Datei / Aufgabe modifizieren, the file dialog takes the example task",
       [&] {
         if (QMessageBox* box = box_titled(QStringLiteral("Daten speichern"))) box->button(QMessageBox::No)->click();
         if (choose_in_file_dialog(task)) return true;
         // A click while the program still starts up is not taken: like a
         // user, the script clicks again when nothing came of it.
         if (!QApplication::activeModalWidget() && (!clicked.isValid() || clicked.elapsed() > 2000)) {
           QAction* open = menu_entry(QStringLiteral("Aufgabe modifizieren"));
           if (!check(open != nullptr, "no menu entry")) return true;
           open->trigger();
           clicked.start();
         }
         return false;
       }},
      {"the task is open",
       [&] {
         QMainWindow* m = main_window();
         if (!m || QApplication::activeModalWidget() || !m->windowTitle().contains(QStringLiteral("beispiel.qvd")))
           return false;
         // The task is named as the host names it.
         check(m->windowTitle() == qs("Kolvane Vaxoprogramm [" + task.string() + "]"),
               "the title bar reads " + text_of(m->windowTitle()));
         check(save_picture(m, "desktop_main_window.png"), "no picture of the main window");
         return true;
       }},
      {"Datei / Aufgabe berechnen, then cancel while it runs",
       [&] {
         QAction* calculate = menu_entry(QStringLiteral("Aufgabe berechnen"));
         if (!check(calculate != nullptr, "no menu entry")) return true;
         calculate->trigger();
         return true;
       }},
      {"the cancel button is clicked during the run",
       [&] {
         if (QPushButton* cancel = button_starting(main_window(), QStringLiteral("Abbruch Berechnung"))) {
           QTest::mouseClick(cancel, Qt::LeftButton);
           return true;
         }
         return false;
       }},
      {"the run ends as cancelled",
       [&] {
         QMessageBox* box = box_titled(QStringLiteral("Abbruch durch Benutzer"));
         if (!box) return false;
         check(box->text() == QStringLiteral("Die Berechnung wurde abgebrochen"), "box text " + text_of(box->text()));
         box->button(QMessageBox::Ok)->click();
         return true;
       }},
      {"Datei / Aufgabe berechnen",
       [&] {
         if (QApplication::activeModalWidget() || button_starting(main_window(), QStringLiteral("Abbruch"))) return false;
         menu_entry(QStringLiteral("Aufgabe berechnen"))->trigger();
         return true;
       }},
      {"the results window shows the report with its pictures",
       [&] {
         QTreeWidget* tree = chapter_tree();
         QTextBrowser* view = report_view();
         // The chapter of the results: a run that came to its end.
         if (!tree || !view || QApplication::activeModalWidget() ||
             button_starting(main_window(), QStringLiteral("Abbruch")) ||
             tree->findItems(QStringLiteral("Ergebnisse"), Qt::MatchStartsWith).isEmpty())
           return false;
         const QString text = view->document()->toPlainText();
         for (int i = 0; i < tree->topLevelItemCount(); ++i) {
           const QString title = tree->topLevelItem(i)->text(0).trimmed();
           check(text.contains(title), "the report holds no chapter " + text_of(title));
         }
         int pictures = 0;
         for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
           for (auto f = b.begin(); !f.atEnd(); ++f) pictures += f.fragment().charFormat().isImageFormat() ? 1 : 0;
         check(pictures > 0, "the report shows no picture");
         check(!text.contains(QStringLiteral("nicht ganz gelesen")), "the report was not read to its end");
         check(save_picture(window_titled(QStringLiteral("Angaben und Ergebnisse")), "desktop_results_window.png"),
               "no picture of the results window");
         return true;
       }},
      {"a click on a chapter of the tree shows its heading",
       [&] {
         QTreeWidget* tree = chapter_tree();
         chapter = tree->topLevelItem(tree->topLevelItemCount() - 1);
         chapter_title = chapter->text(0).trimmed();
         tree->scrollToItem(chapter);
         QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(chapter).center());
         return true;
       }},
      {"the report is at that chapter",
       [&] {
         QTextBrowser* view = report_view();
         const QString at = view->textCursor().block().text().trimmed();
         if (at != chapter_title) return false;
         const int top = view->cursorRect().top();
         check(top >= 0 && top < view->viewport()->height() / 3,
               "the heading stands at " + std::to_string(top) + " px, not at the top");
         check(view->verticalScrollBar()->value() > 0, "the report did not move");
         save_picture(window_titled(QStringLiteral("Angaben und Ergebnisse")), "desktop_results_chapter.png");
         return true;
       }},
      {"the calculation page shows the contour picture",
       [&] {
         QMainWindow* m = main_window();
         auto* tabs = visible_child<QTabWidget>(m, [](QTabWidget* t) {
           for (int i = 0; i < t->count(); ++i)
             if (without_access_marks(t->tabText(i)) == QStringLiteral("Rechnen")) return true;
           return false;
         });
         if (!check(tabs != nullptr, "no page Rechnen")) return true;
         int page = 0;
         while (without_access_marks(tabs->tabText(page)) != QStringLiteral("Rechnen")) ++page;
         if (tabs->currentIndex() != page) {
           tabs->setCurrentIndex(page);
           return false;
         }
         // The frame is the largest widget on the page without children.
         QWidget* frame = nullptr;
         for (QWidget* c : tabs->currentWidget()->findChildren<QWidget*>())
           if (c->isVisible() && c->findChildren<QWidget*>().empty() &&
               (!frame || c->width() * c->height() > frame->width() * frame->height()))
             frame = c;
         if (!check(frame != nullptr, "no picture on the page")) return true;
         const QImage shown = frame->grab().toImage();
         check(colours_in(shown) > 8, "the contour picture is blank (" + std::to_string(colours_in(shown)) + " colours)");
         check(save_picture(m, "desktop_contour_picture.png"), "no picture of the main window");
         return true;
       }},
      {"Datei / Aufgabe speichern unter ...",
       [&] {
         menu_entry(QStringLiteral("Aufgabe speichern unter ..."))->trigger();
         return true;
       }},
      {"the file dialog proposes the task's host path and takes another task's name",
       [&] { return proposes_and_takes(task, other); }},
      {"the program asks before it replaces another task, and Nein keeps it",
       [&] {
         QMessageBox* box = box_titled(QStringLiteral("Datei ersetzen"));
         if (!box) return false;
         check(box->text().contains(qs(other.string())), "the question names " + text_of(box->text()));
         check(save_picture(box, "desktop_replace_question.png"), "no picture of the question");
         box->button(QMessageBox::No)->click();
         return true;
       }},
      {"the file dialog comes again with the name chosen and takes the new name",
       [&] {
         check(fs::file_size(other) == other_size, "the other task was replaced");
         return proposes_and_takes(other, saved);
       }},
      {"the task is saved under that name",
       [&] {
         QMainWindow* m = main_window();
         return m && !QApplication::activeModalWidget() && fs::exists(saved) &&
                m->windowTitle().contains(QStringLiteral("kopie.qvd"));
       }},
      {"the main window is closed",
       [&] {
         main_window()->close();
         return true;
       }},
      {"the program ends",
       [&] {
         if (QMessageBox* box = box_titled(QStringLiteral("Daten speichern"))) {
           script->fail("asked to save a saved task");
           box->button(QMessageBox::No)->click();
         }
         return false;  // main_program returns
       }},
  };
  Script run(std::move(steps));
  script = &run;

  const ExitStatus status = main_program({});
  for (const std::string& f : run.failures()) ADD_FAILURE() << f;
  EXPECT_EQ(static_cast<int>(status), static_cast<int>(ExitStatus::ok));
  EXPECT_TRUE(fs::exists(report)) << report;
  EXPECT_TRUE(fs::exists(saved)) << saved;
  EXPECT_TRUE(run.finished());
}


// A name for a picture file: letters and digits, the rest as "_".
std::string file_name_part(const QString& text) {
  std::string out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    out += u < 128 && std::isalnum(static_cast<unsigned char>(u)) ? static_cast<char>(u) : '_';
  }
  return out.empty() ? std::string("_") : out;
}

// The tab widgets on a page, not those on pages of theirs.
std::vector<QTabWidget*> notebooks_on(QWidget* page) {
  std::vector<QTabWidget*> found;
  for (QTabWidget* t : page->findChildren<QTabWidget*>()) {
    bool nested = false;
    for (QWidget* p = t->parentWidget(); p && p != page; p = p->parentWidget())
      nested = nested || qobject_cast<QTabWidget*>(p) != nullptr;
    if (!nested && t->isVisible()) found.push_back(t);
  }
  return found;
}

int tab_titled(QTabWidget* tabs, const QString& title) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i) && without_access_marks(tabs->tabText(i)) == title) return i;
  return -1;
}

// On the screen this run has, every page of every notebook (each page the
// task uses: unnamed layer and profile pages are alike) and every dialog of
// the program is left as a picture named by the screen's size, the window
// and the page. At the program's own font size every page fits the screen:
// the main window needs no scroll bars, also where a window manager's title
// bar takes part of the screen; at the largest its contents scroll. Every
// window the program places, the graphic editor too, lies wholly on the
// screen.
TEST_F(Desktop, EveryPageAndDialogIsLeftAsAPictureOfTheScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
  Script* script = nullptr;
  const auto check = [&](bool ok, const std::string& why) {
    if (!ok) script->fail(why);
    return ok;
  };
  // The pages still to picture, each as the tab titles from the notebook of
  // the main window down.
  std::deque<std::vector<QString>> pages;
  int pictures = 0;
  std::vector<std::int32_t> dialogs;
  bool dialogs_listed = false, dialog_shown = false;
  QElapsedTimer clicked;
  int clicks = 0;

  const auto notebook = [] {
    return visible_child<QTabWidget>(main_window(), [](QTabWidget* t) { return tab_titled(t, "Texte") >= 0; });
  };
  // Brings the page of path to the front, a tab at a time, as a user clicks
  // through; true once it is there.
  const auto bring_to_front = [&](const std::vector<QString>& path) {
    QTabWidget* tabs = notebook();
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (!check(tabs != nullptr, "no notebook for page " + text_of(path[i]))) return false;
      const int index = tab_titled(tabs, path[i]);
      if (!check(index >= 0, "no tab " + text_of(path[i]))) return false;
      if (tabs->currentIndex() != index) {
        tabs->setCurrentIndex(index);
        return false;
      }
      if (i + 1 < path.size()) {
        const std::vector<QTabWidget*> inner = notebooks_on(tabs->currentWidget());
        tabs = nullptr;
        for (QTabWidget* t : inner)
          if (tab_titled(t, path[i + 1]) >= 0) tabs = t;
      }
    }
    return true;
  };

  std::vector<Script::Step> steps = {
      {"the main window comes up with the task",
       [&] {
         QMainWindow* m = main_window();
         if (!m || QApplication::activeModalWidget() || !m->windowTitle().contains(QStringLiteral("beispiel.qvd")) ||
             !notebook() || !framed(m) || !kit::gui::waiting_for_user())
           return false;
         check(save_screen(size + "_screen_main_window.png"), "no picture of the screen");
         QTabWidget* tabs = notebook();
         for (int i = 0; i < tabs->count(); ++i)
           if (tabs->isTabVisible(i)) pages.push_back({without_access_marks(tabs->tabText(i))});
         return true;
       }},
      {"every page is pictured",
       [&] {
         if (QApplication::activeModalWidget()) {
           script->fail("a box came up: " + text_of(QApplication::activeModalWidget()->windowTitle()));
           return true;
         }
         if (pages.empty()) return true;
         const std::vector<QString> path = pages.front();
         // The page is pictured once the program has drawn what it shows.
         if (!bring_to_front(path) || !kit::gui::waiting_for_user()) return false;
         pages.pop_front();
         std::string name = size + "_page";
         for (const QString& title : path) name += "_" + file_name_part(title);
         QMainWindow* m = main_window();
         check(save_picture(m, name + ".png"), "no picture " + name);
         ++pictures;
         if (auto* area = qobject_cast<QScrollArea*>(m->centralWidget());
             area && (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible()))
           script->note("page " + name + " does not fit the screen");
         // The pages of its notebooks come next.
         // Only the pages of the main notebook hold notebooks.
         if (QTabWidget* tabs = notebook(); tabs && path.size() == 1) {
           std::vector<std::vector<QString>> inner;
           for (QTabWidget* t : notebooks_on(tabs->currentWidget()))
             for (int i = 0; i < t->count(); ++i)
               if (t->isTabVisible(i) && !t->tabText(i).trimmed().isEmpty())
                 inner.push_back({path[0], without_access_marks(t->tabText(i))});
           pages.insert(pages.begin(), inner.begin(), inner.end());
         }
         return false;
       }},
      {"a click on the plan beside page Flächen opens the graphic editor",
       [&] {
         if (!bring_to_front({QStringLiteral("Flächen")}) || !kit::gui::waiting_for_user()) return false;
         if (window_titled(QStringLiteral("Graphik bearbeiten"))) return true;
         // A click the program did not take yet is given again, as a user would.
         if (clicked.isValid() && clicked.elapsed() < 2000) return false;
         kit::qt::FrameView* plan = visible_child<kit::qt::FrameView>(
             main_window(), [](kit::qt::FrameView* f) { return f->handle() == main_window_widgets.geometry_frame; });
         if (!check(plan != nullptr, "no plan beside the page")) return true;
         if (++clicks > 10) {
           script->fail("10 clicks on the plan, no editor; the plan " +
                        std::string(kit::gui::is_reachable(plan->handle()) ? "takes" : "does not take") + " clicks");
           return true;
         }
         QTest::mouseClick(plan, Qt::LeftButton, {}, plan->rect().center());
         clicked.start();
         return false;
       }},
      {"the graphic editor lies wholly on the screen",
       [&] {
         QWidget* editor = window_titled(QStringLiteral("Graphik bearbeiten"));
         if (!editor || !framed(editor) || !kit::gui::waiting_for_user()) return false;
         if (const std::string beyond = beyond_the_screen(editor); !beyond.empty()) script->note(beyond);
         check(save_screen(size + "_screen_graphic_editor.png"), "no picture of the screen");
         QPushButton* cancel = button_starting(editor, QStringLiteral("abbrechen"));
         if (!check(cancel != nullptr, "no button abbrechen")) return true;
         QTest::mouseClick(cancel, Qt::LeftButton);
         return true;
       }},
      {"the graphic editor is closed",
       [&] {
         // Nothing was changed: nothing is lost by the answer.
         if (QMessageBox* box = box_titled(QStringLiteral("Änderungen löschen"))) box->button(QMessageBox::Yes)->click();
         return !window_titled(QStringLiteral("Graphik bearbeiten")) && !QApplication::activeModalWidget() &&
                kit::gui::waiting_for_user();
       }},
      {"every dialog is pictured",
       [&] {
         if (!dialogs_listed) {
           dialogs_listed = true;
           for (const std::int32_t h : kit::gui::widget_handles())
             if (kit::gui::find_widget(h)->kind == WidgetKind::dialog) dialogs.push_back(h);
           check(dialogs.size() >= 10, "only " + std::to_string(dialogs.size()) + " dialogs");
         }
         if (dialogs.empty()) return true;
         const kit::gui::Widget* d = kit::gui::find_widget(dialogs.front());
         const QString title = QString::fromUtf8(d->text.c_str());
         if (!dialog_shown) {
           GMDRAWWINDOW(dialogs.front());
           dialog_shown = true;
           return false;
         }
         QWidget* shown = window_titled(title);
         if (!shown || !framed(shown) || !kit::gui::waiting_for_user()) return false;
         const std::string name = size + "_dialog_" + file_name_part(title) + ".png";
         check(save_picture(shown, name), "no picture " + name);
         ++pictures;
         if (const std::string beyond = beyond_the_screen(shown); !beyond.empty()) script->note(beyond);
         GMREMOVEWINDOW(dialogs.front());
         dialogs.erase(dialogs.begin());
         dialog_shown = false;
         return false;
       }},
      {"the largest font size: the window keeps the program's layout and scrolls",
       [&] {
         if (!kit::gui::waiting_for_user()) return false;
         if (program_state.font_size != 32) {
           std::int32_t step = 32 - program_state.font_size;
           apply_font_to_widgets(graphics_window_widgets.graphics_panel, step);
           return false;
         }
         QMainWindow* m = main_window();
         const kit::gui::Widget* w = kit::gui::find_widget(1);
         check(m->isMaximized() && w->window_state == info_state_maximised, "the window is no longer maximised");
         // The program lays the window out no narrower than its panels need.
         check(w->width >= std::min(860, screen.width()), "laid out for " + std::to_string(w->width) + " px");
         auto* area = qobject_cast<QScrollArea*>(m->centralWidget());
         check(area && area->horizontalScrollBar()->isVisible(), "the window does not scroll");
         check(save_picture(m, size + "_page_Texte_font_32.png"), "no picture at font size 32");
         return true;
       }},
      {"the main window is closed",
       [&] {
         if (QApplication::activeModalWidget()) return false;
         main_window()->close();
         return true;
       }},
      {"the program ends",
       [&] {
         if (QMessageBox* box = box_titled(QStringLiteral("Daten speichern"))) box->button(QMessageBox::No)->click();
         return false;  // main_program returns
       }},
  };
  Script run(std::move(steps));
  script = &run;
  const ExitStatus status = main_program({task.string()});
  for (const std::string& f : run.failures()) ADD_FAILURE() << f;
  EXPECT_EQ(static_cast<int>(status), static_cast<int>(ExitStatus::ok));
  EXPECT_TRUE(run.finished());
  EXPECT_GE(pictures, 30);
}

}  // namespace
