#include "kit/qt/view.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/fatal_error.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/records.h"
#include "kit/gui/responder.h"
#include "kit/qt/application.h"
#include "kit/qt/fonts.h"
#include "kit/qt/frame_view.h"
#include "kit/qt/qt_responder.h"
#include "kit/qt/rtf_document.h"
#include "kit/qt/table_view.h"
#include "kit/qt/text_fit.h"
#include "kit/qt/view_scale.h"
#include "kit/system/clock.h"
#include "kit/system/files.h"

namespace kit::qt {

using kit::gui::Widget;


std::filesystem::path image_file(std::string_view image) {
  std::string name(image);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Names that show the drawing of another: the large and the small
  // information sign, the converter's window and its button, the program's
  // sign in the about box and on its windows, the font-size window and the
  // font window.
  static const std::pair<std::string_view, std::string_view> same_as[] = {
      {"mbig1069", "msml1069"}, {"e_es", "e_es2"}, {"vaxo", "aqvd"}, {"msml1037", "font"}};
  for (const auto& [alias, drawing] : same_as)
    if (name == alias) name = drawing;
  if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
    return {};
  std::error_code ec;
  const std::filesystem::path file = kit::program_folder() / "icons" / (name + ".svg");
  return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

namespace {

View* running_view = nullptr;

// The model handle a tab page's Qt widget stands for.
constexpr const char* handle_property = "kit_handle";

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }

// Labels and boxes break lines at "|".
QString with_line_breaks(const std::string& text) { return qs(text).replace(QLatin1Char('|'), QLatin1Char('\n')); }

// A label with its access letter marked for Qt ("&" before the first
// occurrence, in either case); a literal "&" is doubled.
QString with_access_letter(const std::string& text, std::int32_t letter) {
  QString s = qs(text).replace(QLatin1String("&"), QLatin1String("&&"));
  if (letter > 0 && letter < 0x10000) {
    const qsizetype at = s.indexOf(QChar(static_cast<char16_t>(letter)), 0, Qt::CaseInsensitive);
    if (at >= 0) s.insert(at, QLatin1Char('&'));
  }
  return s;
}

QColor kit_colour(std::int32_t n) {
  const kit::graphics::Rgb c = kit::graphics::colour_definition(n);
  const auto cut = [](float v) { return std::isnan(v) ? 0.0 : std::clamp(static_cast<double>(v), 0.0, 1.0); };
  return QColor::fromRgbF(static_cast<float>(cut(c.r)), static_cast<float>(cut(c.g)), static_cast<float>(cut(c.b)));
}

QColor rgb_colour(std::int32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The picture of an image name (tool buttons, icons, window icons): its
// drawing in the program folder's "icons" folder; null when there is none.
QIcon image_icon(const std::string& image) {
  const std::filesystem::path file = image_file(image);
  return file.empty() ? QIcon() : QIcon(QString::fromStdString(file.string()));
}

// A window shows its own image; one without keeps what Qt gives it. The
// image name is kept on the window, so that the file is read once.
void set_window_icon(QWidget* window, const std::string& image) {
  if (image.empty() || window->property("kit_image").toString() == qs(image)) return;
  window->setProperty("kit_image", qs(image));
  window->setWindowIcon(image_icon(image));
}

// How a model widget is shown; a widget whose look changes class (a label
// made editable) gets a new Qt widget.
enum class Flavour {
  none, master, dialog, status_bar, menu_bar, menu_entry, menu, separator, toolbar, tool_button,
  plain_panel, group_panel, tab_page, tab_box, label, line_entry, rich_text, value_entry, combo,
  toggle, push_button, icon, tree, tree_entry, progress, frame, table
};

Flavour flavour_of(const Widget& w) {
  switch (w.kind) {
    case WidgetKind::master_window: return Flavour::master;
    case WidgetKind::dialog: return Flavour::dialog;
    case WidgetKind::status_bar: return Flavour::status_bar;
    case WidgetKind::menu_bar: return Flavour::menu_bar;
    case WidgetKind::menu_entry: return Flavour::menu_entry;
    case WidgetKind::menu: return Flavour::menu;
    case WidgetKind::menu_separator: return Flavour::separator;
    case WidgetKind::toolbar: return Flavour::toolbar;
    case WidgetKind::tool_button: return Flavour::tool_button;
    case WidgetKind::panel: {
      const Widget* p = kit::gui::find_widget(w.parent);
      if (p && p->kind == WidgetKind::tab_box) return Flavour::tab_page;
      return w.panel_kind == panel_group ? Flavour::group_panel : Flavour::plain_panel;
    }
    case WidgetKind::tab_box: return Flavour::tab_box;
    case WidgetKind::text_entry:
      if (w.rich_text != 0) return Flavour::rich_text;
      return w.text_mode == text_display_only ? Flavour::label : Flavour::line_entry;
    case WidgetKind::value_entry: return Flavour::value_entry;
    case WidgetKind::push_button: return Flavour::push_button;
    case WidgetKind::icon: return Flavour::icon;
    case WidgetKind::toggle: return Flavour::toggle;
    case WidgetKind::combo_box: return Flavour::combo;
    case WidgetKind::tree_view: return Flavour::tree;
    case WidgetKind::tree_entry: return Flavour::tree_entry;
    case WidgetKind::progress_bar: return Flavour::progress;
    case WidgetKind::graphics_frame: return Flavour::frame;
    case WidgetKind::value_array:
    case WidgetKind::text_array: return Flavour::table;
    default: return Flavour::none;
  }
}

bool is_window_flavour(Flavour f) { return f == Flavour::master || f == Flavour::dialog; }

// ---- Qt widgets that report what the user does ----

// The widget a window held the focus for when it last came to the front,
// before Qt hands the focus out (none: Qt chooses the first one).
QPointer<QWidget> focus_on_activation;

void note_activation(QWidget& window, const QEvent& e) {
  if (e.type() == QEvent::WindowActivate) focus_on_activation = window.focusWidget();
}

// The geometry the view last gave a window from the model (screen pixels;
// none yet, or to be given again). A geometry event that ends there, or
// comes while the window is maximised, is the platform carrying out the
// program's own request, not the user's doing.
struct Placement {
  std::optional<QPoint> asked;  // the model's position
  std::optional<QPoint> at;     // where the view put the window for it
  std::optional<QSize> size;
  QMargins frame;               // the frame the window had then
};

// The parts of a window's frame beyond its own area: a window manager's
// title bar and borders (none before it framed the window, or without one).
QMargins frame_margins(const QWidget& window) {
  const QRect f = window.frameGeometry(), g = window.geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The room the screen gives windows, less what panels take.
QRect screen_room(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The position nearest to at (the frame's top left corner, as Qt places
// windows) at which the window of size lies wholly on the screen, its frame
// included; one larger than the screen starts at its top left corner.
QPoint on_screen(const QWidget& window, QPoint at, QSize size) {
  const QRect room = screen_room(window);
  if (room.isEmpty()) return at;
  const QMargins m = frame_margins(window);
  const int width = size.width() + m.left() + m.right(), height = size.height() + m.top() + m.bottom();
  return {std::max(room.left(), std::min(at.x(), room.left() + room.width() - width)),
          std::max(room.top(), std::min(at.y(), room.top() + room.height() - height))};
}

// A window's position as the user leaves it reaches the model.
void report_move(const QWidget& window, std::int32_t handle, Placement& placed) {
  if (!window.isVisible() || window.isMaximized() || window.pos() == placed.at) return;
  const Widget* w = kit::gui::find_widget(handle);
  const std::int32_t x = to_model(window.x()), y = to_model(window.y());
  // Where the user puts a window, it stays.
  placed.asked = QPoint(to_screen(x), to_screen(y));
  placed.at = window.pos();
  if (w && (x != w->x || y != w->y)) kit::gui::move_window(handle, x, y);
}

// Gives a window the model's position (and size, when sized), unless the
// model has not changed it since the view last did: the view never fights
// the platform's own answer. Where the program's position would put part
// of the window beyond the screen, the window is moved in as far as needed.
void place_window(QWidget& window, Placement& placed, const Widget& w, bool sized, Fit fit) {
  const bool again = !window.isVisible();
  if (const QSize size(to_screen(w.width, fit.across), to_screen(w.height, fit.down));
      sized && (again || placed.size != size)) {
    placed.size = size;
    if (window.size() != size) window.resize(size);
  }
  if (const QPoint asked(to_screen(w.x), to_screen(w.y)); again || placed.asked != asked) {
    placed.asked = asked;
    placed.at = on_screen(window, asked, window.size());
    placed.frame = frame_margins(window);
    if (window.pos() != placed.at) window.move(*placed.at);
  }
}

// A window manager frames a window only once it is shown, and tells the
// frame's size later still: true when the window's frame is another than
// it had. A user's moves leave the frame as it is.
bool frame_changed(const QWidget& window, Placement& placed) {
  if (!window.isVisible() || window.isMaximized()) return false;
  const QMargins frame = frame_margins(window);
  // Shown again, a window may be framed where its own area was to be: its
  // frame then lies up and left by the frame's width.
  const bool shifted = placed.at && window.pos() + QPoint(frame.left(), frame.top()) == *placed.at &&
                       !frame.isNull();
  if (frame == placed.frame && !shifted) return false;
  placed.frame = frame;
  return true;
}

// Moves a window in as far as its frame reaches beyond the screen.
void move_on_screen(QWidget& window, Placement& placed) {
  placed.at = on_screen(window, window.pos(), window.size());
  if (window.pos() != placed.at) window.move(*placed.at);
}

// The room a maximised master window has: what the window manager gave
// it, else the screen's less the frame it has.
QSize maximised_room(const QWidget* master) {
  if (master && master->isVisible() && master->isMaximized()) return master->size();
  const QScreen* screen = master ? master->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QMargins m = master ? frame_margins(*master) : QMargins();
  return screen->availableGeometry().size() - QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The size last offered, in model pixels.
QSize offered_screen;

// Tells the model the room of a maximised master window in its grown
// pixels: the program lays a maximised window out for that size. Below the
// size its layout needs, it gets that size, and the window scrolls.
void offer_screen_size(Fit fit, QSize available) {
  if (available.isEmpty()) return;
  // Narrower than 850 the program even gives the window its stored size;
  // lower than 530 the help text below the notebook has no two lines left
  // (a laptop's screen under a title bar is just above it). A screen that
  // is smaller still is the program's as it is.
  constexpr std::int32_t least_width = 860, least_height = 530;
  const auto side = [](int screen_px, double factor, std::int32_t least) {
    return std::max(to_model(screen_px, factor), std::min(to_model(screen_px), least));
  };
  offered_screen = QSize(side(available.width(), fit.across, least_width),
                         side(available.height(), fit.down, least_height));
  kit::gui::set_screen_size(offered_screen.width(), offered_screen.height());
}

// A window's contents: as large as the window shows them, or as large as
// the program laid them out where that is more than the screen has (a
// large font on a small screen); then they scroll.
class ContentArea : public QScrollArea {
 public:
  explicit ContentArea(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(content_);
  }
  // Where the window's widgets go.
  QWidget* content() const { return content_; }

  // The contents need wanted screen pixels.
  void show_whole(QSize wanted) {
    const QSize room = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A few pixels of rounding are no reason to scroll.
    constexpr int slack = 2;
    bool across = wanted.width() > room.width() + slack;
    bool down = wanted.height() > room.height() + slack;
    down = down || (across && wanted.height() > room.height() - bar + slack);
    across = across || (down && wanted.width() > room.width() - bar + slack);
    const QSize inner(across ? wanted.width() : room.width() - (down ? bar : 0),
                      down ? wanted.height() : room.height() - (across ? bar : 0));
    if (content_->size() != inner) content_->resize(inner);
  }

 private:
  QWidget* content_;
};

class MasterWindow : public QMainWindow {
 public:
  explicit MasterWindow(std::int32_t handle) : handle_(handle), area_(new ContentArea(this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(area_);
  }
  bool syncing = false;
  Placement placed;
  Fit fit;
  QWidget* content() const { return area_->content(); }

  // Framed anew, the window lies on the screen.
  void keep_framed_on_screen() {
    if (frame_changed(*this, placed)) move_on_screen(*this, placed);
  }

  // The program lays the contents out for the window less its menu and
  // tool bars and its status bar.
  void fit_content() {
    const Widget* w = kit::gui::find_widget(handle_);
    if (!w) return;
    const QSize chrome = size() - area_->size();
    area_->show_whole(
        QSize(to_screen(w->width, fit.across) - chrome.width(), to_screen(w->height, fit.down) - chrome.height()));
  }

 protected:
  bool event(QEvent* e) override {
    note_activation(*this, *e);
    return QMainWindow::event(e);
  }
  void closeEvent(QCloseEvent* e) override {
    // The program decides what closing means; the window stays until then.
    e->ignore();
    kit::gui::close_window(handle_);
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    fit_content();
    report_size();
  }
  void moveEvent(QMoveEvent* e) override {
    QMainWindow::moveEvent(e);
    if (syncing) return;
    keep_framed_on_screen();
    report_move(*this, handle_, placed);
  }
  void changeEvent(QEvent* e) override {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) report_size();
  }

 private:
  void report_size() {
    if (syncing || !isVisible()) return;
    const Widget* w = kit::gui::find_widget(handle_);
    if (!w) return;
    const bool maximised = isMaximized();
    if (maximised && w->window_state == info_state_maximised) {
      // A window manager's title bar takes part of the screen: a window
      // that fills the room offered is laid out again for the room it has.
      const std::int32_t width = w->width, height = w->height;
      if (QSize(width, height) != offered_screen) return;
      offer_screen_size(fit, size());
      if (const Widget* now = kit::gui::find_widget(handle_); now && (now->width != width || now->height != height))
        kit::gui::resize_window(handle_, now->width, now->height, info_state_maximised);
      return;
    }
    const std::int32_t state = maximised ? info_state_maximised : info_state_normal;
    const std::int32_t width = to_model(this->width(), fit.across), height = to_model(this->height(), fit.down);
    if (state == w->window_state) {
      // Maximised by the program, the window has the size the platform gives
      // it; the model keeps the program's geometry to go back to.
      if (maximised || size() == placed.size) return;
      if (width == w->width && height == w->height) return;
    }
    kit::gui::resize_window(handle_, width, height, state);
  }
  std::int32_t handle_;
  ContentArea* area_;
};

class DialogWindow : public QWidget {
 public:
  DialogWindow(std::int32_t handle, QWidget* parent)
      : QWidget(parent, Qt::Dialog), handle_(handle), area_(new ContentArea(this)) {}
  bool syncing = false;
  Placement placed;  // the position only: the size follows the frame kind
  Fit fit;
  QWidget* content() const { return area_->content(); }

  // Its size: the model's grown by the fit, but no larger than the screen;
  // what lies beyond scrolls.
  QSize fitted_size() const {
    const Widget* w = kit::gui::find_widget(handle_);
    if (!w) return size();
    const QSize wanted(to_screen(w->width, fit.across), to_screen(w->height, fit.down));
    const QScreen* on = screen();
    if (!on) return wanted;
    // Hidden, it will have the frame it had when last shown.
    const QSize frame = isVisible() ? frameGeometry().size() - size()
                                    : QSize(placed.frame.left() + placed.frame.right(),
                                            placed.frame.top() + placed.frame.bottom());
    return wanted.boundedTo(on->availableGeometry().size() - frame);
  }
  void fit_content() {
    if (const Widget* w = kit::gui::find_widget(handle_))
      area_->show_whole(QSize(to_screen(w->width, fit.across), to_screen(w->height, fit.down)));
  }

 protected:
  bool event(QEvent* e) override {
    note_activation(*this, *e);
    if (e->type() == QEvent::WindowActivate && !syncing) keep_framed_on_screen();
    return QWidget::event(e);
  }
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    kit::gui::close_window(handle_);
    if (running_view) running_view->sync();
  }
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (syncing) return;
    keep_framed_on_screen();
    report_move(*this, handle_, placed);
  }
  // A size the user gives a resizable dialog reaches the model, which
  // reports the resize to the program.
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    area_->setGeometry(rect());
    fit_content();
    if (syncing || !isVisible()) return;
    keep_framed_on_screen();
    const Widget* w = kit::gui::find_widget(handle_);
    if (!w || w->frame_kind != frame_resizable) return;
    const std::int32_t width = to_model(this->width(), fit.across), height = to_model(this->height(), fit.down);
    if (width != w->width || height != w->height) kit::gui::resize_window(handle_, width, height, info_state_normal);
  }

 public:
  // Framed anew, the window is no larger than the screen less its frame,
  // and lies on it.
  void keep_framed_on_screen() {
    if (!frame_changed(*this, placed)) return;
    const Widget* w = kit::gui::find_widget(handle_);
    if (const QSize size = fitted_size(); w && size != this->size()) {
      if (w->frame_kind == frame_resizable)
        resize(size);
      else
        setFixedSize(size);
    }
    move_on_screen(*this, placed);
  }

 private:
  std::int32_t handle_;
  ContentArea* area_;
};

// The input notebook holds its eleven tabs in the width a Windows screen
// gives them: tabs here are a little narrower than the style's own.
class CompactTabs : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 8;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Keys the program asks for (GMDEFINEKEYCALLBACK) come as their control
// characters: Tab 9, Ctrl+C 3, Ctrl+V 22, Ctrl+F 6. The key still does what
// it does in the widget (Tab moves on). A Ctrl key that a menu entry names
// instead ("Undo Strg/Z") acts as that entry and only as it: the entry's
// undo is the program's, not the entry field's own.
class KeyFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    // An event passed on to the parents comes by again: only its first stop counts.
    QWidget* first = QApplication::focusWidget();
    if (first ? target != first : target != QApplication::activeWindow()) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    std::int32_t code = 0;
    if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier)
      code = 9;
    else if ((k->modifiers() & Qt::ControlModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z)
      code = k->key() - Qt::Key_A + 1;
    if (code == 0 || kit::gui::press_key(code)) return false;
    return k->modifiers() == Qt::ControlModifier && kit::gui::press_menu_shortcut(code);
  }
};

}  // namespace

// ---- The view ----

struct View::Impl {
  struct Node {
    std::uint64_t serial = 0;  // 0: no node
    Flavour flavour = Flavour::none;
    std::int32_t parent = 0;
    std::vector<std::int32_t> kids;
    QPointer<QWidget> widget;  // the Qt widget (windows, panels, entries ...)
    QWidget* content = nullptr;  // where the children's widgets go
    QPointer<QAction> action;  // menu entries, separators, tool buttons
    QPointer<QMenu> menu;
    QTreeWidgetItem* item = nullptr;  // tree entries
    std::vector<QLabel*> fields;  // status bar
    QWidget* bar_row = nullptr;  // master window: the row of menu bar and toolbars
    bool kids_built = false;
    // Where an embedded widget is shown (0: in no cell).
    std::int32_t cell_table = 0, cell_column = 0, cell_row = 0;
    std::int32_t draw_count = 0;
    std::int32_t window = 0;  // the window the widget is shown in
    Fit fit;                  // windows: how much their model pixels grow
  };

  std::vector<Node> nodes;
  // How much the widget's window grows its model pixels.
  Fit fit_of(const Node& n) {
    const Node* window = node(n.window);
    return window ? window->fit : Fit{};
  }
  std::vector<std::int32_t> frames;  // handles with a FrameView
  QPointer<MasterWindow> master;
  QtResponder responder;
  KeyFilter keys;
  kit::gui::Responder* previous_responder = nullptr;
  std::int64_t made = 0;
  int syncing = 0;
  std::int32_t last_focus = 0;
  // When the screen was last brought up to date by poll or show_now.
  std::optional<std::int64_t> last_shown;

  // Inside a PacedRedraw, true when the screen was brought up to date less
  // than paced_redraw_milliseconds ago; otherwise the time is taken as now.
  bool shown_just_now() {
    const std::int64_t now = kit::monotonic_milliseconds();
    if (kit::redraw_paced() && last_shown && now >= *last_shown && now - *last_shown < kit::paced_redraw_milliseconds)
      return true;
    last_shown = now;
    return false;
  }

  Node* node(std::int32_t h) {
    if (h <= 0 || h >= static_cast<std::int32_t>(nodes.size())) return nullptr;
    Node& n = nodes[static_cast<std::size_t>(h)];
    return n.serial != 0 ? &n : nullptr;
  }
  Node& slot(std::int32_t h) {
    if (static_cast<std::size_t>(h) >= nodes.size()) nodes.resize(static_cast<std::size_t>(h) + 1);
    return nodes[static_cast<std::size_t>(h)];
  }

  // A widget's children get their Qt widgets only once it can be seen.
  static bool expanded(const Widget& w) {
    if (w.kind == WidgetKind::master_window || w.kind == WidgetKind::dialog) return w.visible;
    if (w.status == status_hidden) return false;
    const Widget* p = kit::gui::find_widget(w.parent);
    if (p && p->kind == WidgetKind::tab_box) return p->chosen_page == w.handle;
    return true;
  }

  // ---- creation ----

  // A widget under a table lives in one of its cells (or in none, hidden).
  bool lives_in_table(std::int32_t parent) {
    const Node* p = node(parent);
    return p && p->flavour == Flavour::table;
  }

  // Connects a Qt widget's focus to the model's select callback.
  void watch_focus(QWidget* q, std::int32_t h);
  // A line entry that hands what the user typed to the model's typing action.
  QLineEdit* make_entry(QWidget* parent, std::int32_t h, bool (*type)(std::int32_t, std::string_view));

  void create(std::int32_t h);
  void create_kids(std::int32_t h) {
    Node* n = node(h);
    const Widget* w = kit::gui::find_widget(h);
    if (!n || !w || n->kids_built || !expanded(*w)) return;
    n->kids_built = true;
    for (std::int32_t c : w->children) create(c);
  }

  void destroy(std::int32_t h) {
    Node* n = node(h);
    if (!n) return;
    for (std::int32_t k : std::vector<std::int32_t>(n->kids)) destroy(k);
    if (Node* p = node(n->parent)) std::erase(p->kids, h);
    if (n->cell_table != 0)
      if (Node* t = node(n->cell_table))
        if (auto* tv = dynamic_cast<TableView*>(t->widget.data())) tv->place_cell_widget(n->cell_column, n->cell_row, nullptr);
    if (n->flavour == Flavour::frame) std::erase(frames, h);
    delete n->item;
    if (n->flavour == Flavour::tab_page)
      if (Node* box = node(n->parent))
        if (auto* tabs = qobject_cast<QTabWidget*>(box->widget.data()); tabs && n->widget)
          tabs->removeTab(tabs->indexOf(n->widget));
    delete n->action.data();
    delete n->menu.data();
    delete n->widget.data();
    nodes[static_cast<std::size_t>(h)] = Node{};
  }

  // ---- keeping in step ----

  void update(std::int32_t h);
  void apply_common(const Widget& w, Node& n);
  // The panels that carry a window's contents follow its size.
  void update_content_panels(const Node& window) {
    for (std::int32_t k : window.kids)
      if (Node* kid = node(k); kid && kid->flavour == Flavour::plain_panel) update(k);
  }
  void place_in_cell(const Widget& w, Node& n);

  // The window a model widget is shown in (0: none).
  static std::int32_t model_window(std::int32_t h) {
    for (const Widget* w = kit::gui::find_widget(h); w; w = kit::gui::find_widget(w->parent))
      if (w->kind == WidgetKind::master_window || w->kind == WidgetKind::dialog) return w->handle;
    return 0;
  }

  // The window's texts need another fit: every widget of it takes its new
  // geometry, and a maximised master window is laid out for it again.
  void refit(std::int32_t h) {
    Node* n = node(h);
    if (!n || !is_window_flavour(n->flavour)) return;
    const Fit fit = needed_fit(h);
    if (fit == n->fit) return;
    n->fit = fit;
    if (auto* mw = dynamic_cast<MasterWindow*>(n->widget.data())) {
      mw->fit = fit;
      if (h == 1) {
        offer_screen_size(fit, maximised_room(mw));
        if (const Widget* w = kit::gui::find_widget(h); w && w->window_state == info_state_maximised)
          kit::gui::resize_window(h, w->width, w->height, info_state_maximised);
      }
    }
    if (auto* d = dynamic_cast<DialogWindow*>(n->widget.data())) d->fit = fit;
    for (std::size_t k = 1; k < nodes.size(); ++k)
      if (nodes[k].serial != 0 && nodes[k].window == h) update(static_cast<std::int32_t>(k));
  }

  // Widgets whose text or font changes what their window needs.
  static bool carries_text(Flavour f) {
    switch (f) {
      case Flavour::label:
      case Flavour::push_button:
      case Flavour::toggle:
      case Flavour::combo:
      case Flavour::group_panel:
      case Flavour::tab_page:
      case Flavour::tab_box:
        return true;
      default:
        return false;
    }
  }

  void sync_all() {
    ++syncing;
    std::vector<std::int32_t> to_refit;
    for (std::int32_t h : kit::gui::take_changes()) {
      const Widget* w = kit::gui::find_widget(h);
      if (w && carries_text(flavour_of(*w)))
        if (const std::int32_t window = model_window(h);
            window != 0 && std::find(to_refit.begin(), to_refit.end(), window) == to_refit.end())
          to_refit.push_back(window);
      Node* n = node(h);
      if (n && (!w || w->serial != n->serial || flavour_of(*w) != n->flavour)) {
        destroy(h);
        n = nullptr;
      }
      if (!w) continue;
      if (!n) {
        // A widget whose parent shows its children yet; else it comes when they do.
        if (w->parent == 0) {
          create(h);
        } else if (Node* p = node(w->parent); p && p->kids_built) {
          create(h);
        }
        continue;
      }
      update(h);
    }
    for (const std::int32_t window : to_refit) refit(window);
    for (std::int32_t f : frames)
      if (Node* n = node(f))
        if (auto* fv = dynamic_cast<FrameView*>(n->widget.data())) fv->sync();
    // The program moved the focus (GMSETACTIVEWIDGET).
    if (const std::int32_t focus = kit::gui::focus_widget(); focus != last_focus) {
      last_focus = focus;
      if (Node* n = node(focus); n && n->widget && n->widget->isVisible() && !n->widget->hasFocus())
        n->widget->setFocus(Qt::OtherFocusReason);
    }
    --syncing;
  }

  // Everything the model holds now, as at the start of the view.
  void build_all() {
    kit::gui::track_changes(true);
    ++syncing;
    for (std::int32_t h : kit::gui::widget_handles())
      if (const Widget* w = kit::gui::find_widget(h); w && w->parent == 0) create(h);
    --syncing;
  }
};

void View::Impl::watch_focus(QWidget* q, std::int32_t h) {
  class FocusFilter : public QObject {
   public:
    FocusFilter(std::int32_t handle, QObject* parent) : QObject(parent), handle_(handle) {}
    bool eventFilter(QObject* target, QEvent* e) override {
      if (e->type() == QEvent::FocusOut) {
        kept_ = static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason;
        return false;
      }
      if (e->type() != QEvent::FocusIn || !running_view) return false;
      const bool restored = std::exchange(kept_, false);
      // A window coming to the front hands the focus back to the widget that
      // had it, or to its first one when none had: the user entered nothing.
      // Only a widget the user chose while the window was in the back (a
      // click that came before the activation) is entered now.
      if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason &&
          (restored || focus_on_activation != target))
        return false;
      const Widget* w = kit::gui::find_widget(handle_);
      if (w && w->select_id != 0 && kit::gui::focus_widget() != handle_) kit::gui::focus(handle_);
      return false;
    }

   private:
    std::int32_t handle_;
    bool kept_ = false;  // lost the focus only as its window went to the back
  };
  q->installEventFilter(new FocusFilter(h, q));
}

QLineEdit* View::Impl::make_entry(QWidget* parent, std::int32_t h, bool (*type)(std::int32_t, std::string_view)) {
  auto* q = new QLineEdit(parent);
  QObject::connect(q, &QLineEdit::editingFinished, [this, h, q, type] {
    if (syncing || utf8(q->text()) == kit::gui::shown_text(h)) return;
    type(h, utf8(q->text()));
    // A refused text shows what the entry holds again.
    update(h);
  });
  watch_focus(q, h);
  return q;
}

void View::Impl::create(std::int32_t h) {
  const Widget* wp = kit::gui::find_widget(h);
  if (!wp || node(h)) return;
  const Widget& w = *wp;
  const Flavour f = flavour_of(w);
  if (f == Flavour::none) return;
  if (w.parent != 0 && !node(w.parent)) return;
  // Made room first: a grown list moves every node.
  Node& n = slot(h);
  Node* parent = node(w.parent);
  QWidget* pc = parent ? parent->content : nullptr;
  n = Node{};
  n.serial = w.serial;
  n.flavour = f;
  n.parent = w.parent;
  n.window = is_window_flavour(f) ? h : parent ? parent->window : 0;
  if (is_window_flavour(f)) n.fit = needed_fit(h);
  if (parent) parent->kids.push_back(h);
  const std::int32_t handle = h;
  if (lives_in_table(w.parent)) {
    // Shown only inside its cell; until then it waits, hidden, on the table.
    if (auto* tv = parent ? dynamic_cast<TableView*>(parent->widget.data()) : nullptr) pc = tv->viewport();
  }

  switch (f) {
    case Flavour::master: {
      auto* mw = new MasterWindow(h);
      mw->fit = n.fit;
      // Menu bar and toolbars share one row: the program lays out the
      // window's contents for all but about 50 pixels of its height.
      auto* row = new QWidget(mw);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(to_screen(4));
      line->addStretch(1);
      mw->setMenuWidget(row);
      n.bar_row = row;
      n.widget = mw;
      n.content = mw->content();
      if (h == 1) master = mw;
      break;
    }
    case Flavour::dialog: {
      QWidget* owner = parent && parent->widget ? parent->widget->window() : nullptr;
      auto* d = new DialogWindow(h, owner);
      d->fit = n.fit;
      n.widget = d;
      n.content = d->content();
      break;
    }
    case Flavour::status_bar: {
      auto* mw = parent ? qobject_cast<QMainWindow*>(parent->widget.data()) : nullptr;
      if (!mw) break;
      QStatusBar* bar = mw->statusBar();
      std::int32_t left = 0;
      const std::size_t count = std::max<std::size_t>(w.field_bounds.size(), 1);
      // The fields' bounds are meant for a wide screen: a field gets its
      // share of the bar but may shrink, so that the bar never makes the
      // window wider than the screen.
      for (std::size_t i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        const std::int32_t right = i < w.field_bounds.size() ? w.field_bounds[i] : left + 100;
        const int width = to_screen(std::max(right - left, 10));
        label->setMinimumWidth(std::min(width, to_screen(40)));
        label->setMaximumWidth(width);
        label->setProperty("bound_width", width);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bar->addWidget(label, std::max(right - left, 1));
        n.fields.push_back(label);
        left = right;
      }
      n.widget = bar;
      break;
    }
    case Flavour::menu_bar: {
      if (!parent || !parent->bar_row) break;
      auto* bar = new QMenuBar(parent->bar_row);
      static_cast<QBoxLayout*>(parent->bar_row->layout())->insertWidget(0, bar);
      n.widget = bar;
      break;
    }
    case Flavour::menu_entry: {
      auto* a = new QAction(parent && parent->widget ? parent->widget.data() : nullptr);
      if (parent && parent->menu)
        parent->menu->addAction(a);
      else if (auto* bar = parent ? qobject_cast<QMenuBar*>(parent->widget.data()) : nullptr)
        bar->addAction(a);
      QObject::connect(a, &QAction::triggered, [handle] { kit::gui::click(handle); });
      QObject::connect(a, &QAction::hovered, [handle] { kit::gui::hover(handle); });
      n.action = a;
      break;
    }
    case Flavour::menu: {
      QWidget* owner = master ? static_cast<QWidget*>(master.data()) : nullptr;
      auto* m = new QMenu(owner);
      if (parent && parent->action) parent->action->setMenu(m);
      n.menu = m;
      break;
    }
    case Flavour::separator: {
      if (parent && parent->menu) n.action = parent->menu->addSeparator();
      break;
    }
    case Flavour::toolbar: {
      if (!parent || !parent->bar_row) break;
      auto* tb = new QToolBar(qs(w.text), parent->bar_row);
      tb->setObjectName(qs(w.text));
      tb->setIconSize(QSize(to_screen(16), to_screen(16)));
      tb->setMovable(false);
      auto* row = static_cast<QBoxLayout*>(parent->bar_row->layout());
      row->insertWidget(row->count() - 1, tb);  // before the closing stretch
      n.widget = tb;
      break;
    }
    case Flavour::tool_button: {
      auto* tb = parent ? qobject_cast<QToolBar*>(parent->widget.data()) : nullptr;
      if (!tb) break;
      // The tooltip is the button's text too, so that a button without one
      // shows none rather than its image name.
      QAction* a = tb->addAction(image_icon(w.image), qs(w.tooltip));
      QObject::connect(a, &QAction::triggered, [handle] { kit::gui::click(handle); });
      n.action = a;
      break;
    }
    case Flavour::plain_panel: {
      auto* q = new QWidget(pc);
      n.widget = q;
      n.content = q;
      break;
    }
    case Flavour::group_panel: {
      auto* q = new QGroupBox(pc);
      n.widget = q;
      n.content = q;
      break;
    }
    case Flavour::tab_page: {
      auto* tabs = parent ? qobject_cast<QTabWidget*>(parent->widget.data()) : nullptr;
      if (!tabs) break;
      auto* q = new QWidget;
      q->setProperty(handle_property, h);
      const QSignalBlocker block(tabs);
      tabs->addTab(q, qs(w.text));
      n.widget = q;
      n.content = q;
      break;
    }
    case Flavour::tab_box: {
      auto* tabs = new QTabWidget(pc);
      QObject::connect(tabs, &QTabWidget::currentChanged, [this, tabs](int index) {
        if (syncing) return;
        if (QWidget* page = tabs->widget(index)) kit::gui::choose_page(page->property(handle_property).toInt());
        if (running_view) running_view->sync();
      });
      n.widget = tabs;
      break;
    }
    case Flavour::label: {
      auto* q = new QLabel(pc);
      q->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      n.widget = q;
      break;
    }
    case Flavour::line_entry: {
      n.widget = make_entry(pc, h, &kit::gui::type_text);
      break;
    }
    case Flavour::rich_text: {
      n.widget = new RtfBrowser(pc);
      break;
    }
    case Flavour::value_entry: {
      QLineEdit* q = make_entry(pc, h, &kit::gui::type_value);
      q->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      n.widget = q;
      break;
    }
    case Flavour::combo: {
      auto* q = new QComboBox(pc);
      QObject::connect(q, &QComboBox::activated, [this, handle](int index) {
        if (syncing) return;
        kit::gui::choose_entry(handle, index + 1);
        update(handle);
      });
      watch_focus(q, h);
      n.widget = q;
      break;
    }
    case Flavour::toggle: {
      auto* q = new QCheckBox(pc);
      QObject::connect(q, &QCheckBox::clicked, [this, handle] {
        if (syncing) return;
        kit::gui::click(handle);
        update(handle);
      });
      n.widget = q;
      break;
    }
    case Flavour::push_button: {
      auto* q = new QPushButton(pc);
      q->setAutoDefault(false);
      QObject::connect(q, &QPushButton::clicked, [handle] { kit::gui::click(handle); });
      n.widget = q;
      break;
    }
    case Flavour::icon: {
      auto* q = new QToolButton(pc);
      q->setAutoRaise(true);
      q->setIcon(image_icon(w.image));
      QObject::connect(q, &QToolButton::clicked, [handle] { kit::gui::click(handle); });
      n.widget = q;
      break;
    }
    case Flavour::tree: {
      auto* q = new QTreeWidget(pc);
      q->setHeaderHidden(true);
      q->setColumnCount(1);
      QObject::connect(q, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) {
        if (syncing || !item) return;
        kit::gui::click(item->data(0, Qt::UserRole).toInt());
      });
      watch_focus(q, h);
      n.widget = q;
      n.content = q;
      break;
    }
    case Flavour::tree_entry: {
      auto* item = new QTreeWidgetItem;
      item->setData(0, Qt::UserRole, h);
      if (parent && parent->item)
        parent->item->addChild(item);
      else if (auto* tree = parent ? qobject_cast<QTreeWidget*>(parent->widget.data()) : nullptr)
        tree->addTopLevelItem(item);
      item->setExpanded(true);
      n.item = item;
      break;
    }
    case Flavour::progress: {
      auto* q = new QProgressBar(pc);
      q->setRange(0, 100);
      q->setTextVisible(false);
      n.widget = q;
      break;
    }
    case Flavour::frame: {
      n.widget = new FrameView(h, pc);
      frames.push_back(h);
      break;
    }
    case Flavour::table: {
      auto* t = new TableView(h, pc);
      watch_focus(t, h);
      n.widget = t;
      n.content = t->viewport();
      break;
    }
    case Flavour::none: break;
  }
  ++made;
  update(h);
  create_kids(h);
}

void View::Impl::apply_common(const Widget& w, Node& n) {
  QWidget* q = n.widget;
  if (!q) return;
  q->setEnabled(w.status != status_greyed);
  if (!w.tooltip.empty() || !q->toolTip().isEmpty()) q->setToolTip(qs(w.tooltip));
  if (w.font.size > 0)
    if (const QFont font = widget_font(w); q->font() != font) q->setFont(font);
  // Colours: a kit colour for the text, a kit colour or a record colour for
  // the ground; the defaults leave the style's own.
  const bool own_text = w.text_colour != 1 && w.text_colour > 0;
  const bool own_ground = w.background_colour > 0 || w.info_background >= 0;
  if (own_text || own_ground || q->autoFillBackground()) {
    QPalette pal = q->parentWidget() ? q->parentWidget()->palette() : QApplication::palette();
    if (own_text) {
      pal.setColor(QPalette::WindowText, kit_colour(w.text_colour));
      pal.setColor(QPalette::Text, kit_colour(w.text_colour));
    }
    if (own_ground) {
      const QColor ground = w.info_background >= 0 ? rgb_colour(w.info_background) : kit_colour(w.background_colour);
      pal.setColor(QPalette::Window, ground);
      pal.setColor(QPalette::Base, ground);
    }
    q->setAutoFillBackground(own_ground);
    q->setPalette(pal);
  }
  const bool placed_geometry = n.flavour != Flavour::tab_page && n.flavour != Flavour::status_bar &&
                               n.flavour != Flavour::menu_bar && n.flavour != Flavour::toolbar &&
                               n.cell_table == 0 && !is_window_flavour(n.flavour);
  const bool in_table = lives_in_table(n.parent);
  if (placed_geometry && !in_table) {
    const Fit fit = fit_of(n);
    // A picture keeps its proportions; it grows no wider than it may.
    const double across = n.flavour == Flavour::frame ? fit.picture() : fit.across;
    const double down = n.flavour == Flavour::frame ? fit.picture() : fit.down;
    int height = to_screen(w.height, down);
    // A combo box's height is that of its drop-down list; the box itself
    // keeps its own height.
    if (n.flavour == Flavour::combo) height = std::min(height, q->sizeHint().height());
    int width = to_screen(w.width, across);
    // A panel that carries a window's contents grows with the window: the
    // program places its side panels by the window's size, beyond the
    // panel's own, and a Qt child would be cut at its parent's edge.
    if (Node* p = node(n.parent); p && is_window_flavour(p->flavour) && p->content &&
                                  (n.flavour == Flavour::plain_panel || n.flavour == Flavour::group_panel)) {
      width = std::max(width, p->content->width() - to_screen(w.x, fit.across));
      height = std::max(height, p->content->height() - to_screen(w.y, fit.down));
    }
    const QRect r(to_screen(w.x, fit.across), to_screen(w.y, fit.down), width, height);
    if (q->geometry() != r) q->setGeometry(r);
  }
  if (!is_window_flavour(n.flavour) && n.flavour != Flavour::tab_page && n.flavour != Flavour::menu_bar &&
      !in_table) {
    const bool shown = w.status != status_hidden;
    if (q->isVisibleTo(q->parentWidget()) != shown) q->setVisible(shown);
  }
}

void View::Impl::place_in_cell(const Widget& w, Node& n) {
  QWidget* q = n.widget;
  if (!q) return;
  const bool placed = w.host_table != 0;
  if (n.cell_table != 0 && (n.cell_table != w.host_table || n.cell_column != w.host_column || n.cell_row != w.host_row)) {
    if (Node* t = node(n.cell_table))
      if (auto* tv = dynamic_cast<TableView*>(t->widget.data())) tv->place_cell_widget(n.cell_column, n.cell_row, nullptr);
    n.cell_table = n.cell_column = n.cell_row = 0;
  }
  if (placed && n.cell_table == 0) {
    if (Node* t = node(w.host_table))
      if (auto* tv = dynamic_cast<TableView*>(t->widget.data())) {
        tv->place_cell_widget(w.host_column, w.host_row, q);
        n.cell_table = w.host_table;
        n.cell_column = w.host_column;
        n.cell_row = w.host_row;
      }
  }
  q->setVisible(n.cell_table != 0 && w.status != status_hidden);
}

void View::Impl::update(std::int32_t h) {
  Node* np = node(h);
  const Widget* wp = kit::gui::find_widget(h);
  if (!np || !wp) return;
  Node& n = *np;
  const Widget& w = *wp;
  ++syncing;
  switch (n.flavour) {
    case Flavour::master: {
      auto* mw = static_cast<MasterWindow*>(n.widget.data());
      if (!mw) break;
      mw->syncing = true;
      mw->setWindowTitle(qs(w.text));
      set_window_icon(mw, w.image);
      if (w.window_state == info_state_maximised) {
        // Where no window manager maximises it (a bare X server), the window
        // still fills the screen rather than keeping Qt's first small size.
        if (w.visible && !mw->isVisible())
          if (const QScreen* screen = mw->screen()) mw->setGeometry(screen->availableGeometry());
        if (w.visible && !mw->isMaximized()) mw->showMaximized();
      } else {
        // Back from maximised, the window takes the model's geometry again,
        // not the one the platform kept.
        if (mw->isMaximized()) {
          mw->showNormal();
          mw->placed = {};
        }
        place_window(*mw, mw->placed, w, true, n.fit);
      }
      if (w.visible && !mw->isVisible()) mw->show();
      if (!w.visible && mw->isVisible()) mw->hide();
      mw->setEnabled(w.status != status_greyed);
      mw->fit_content();
      mw->syncing = false;
      update_content_panels(n);
      break;
    }
    case Flavour::dialog: {
      auto* d = static_cast<DialogWindow*>(n.widget.data());
      if (!d) break;
      d->syncing = true;
      d->setWindowTitle(qs(w.text));
      set_window_icon(d, w.image);
      // A window of frame kind -1 may be resized by the user; the others keep their size.
      const auto give_size = [d, &w] {
        const QSize size = d->fitted_size();
        if (w.frame_kind == frame_resizable) {
          if (d->size() != size) d->resize(size);
        } else if (d->size() != size) {
          d->setFixedSize(size);
        }
      };
      give_size();
      d->fit_content();
      place_window(*d, d->placed, w, false, n.fit);
      if (w.visible && !d->isVisible()) {
        d->show();
        give_size();  // its frame is known now
      }
      if (!w.visible && d->isVisible()) d->hide();
      if (w.visible && w.draw_count != n.draw_count) {
        d->raise();
        d->activateWindow();
      }
      d->setEnabled(w.status != status_greyed);
      d->syncing = false;
      update_content_panels(n);
      // A resizable window larger than the screen is given the screen's
      // size; the program hears of it as of a resize by the user, so that it
      // lays its contents out for the room the window has. Once the model
      // holds that size the window fits it, and nothing more is reported.
      if (w.frame_kind == frame_resizable && d->isVisible()) {
        const QSize wanted(to_screen(w.width, n.fit.across), to_screen(w.height, n.fit.down));
        if (d->width() + 1 < wanted.width() || d->height() + 1 < wanted.height())
          kit::gui::resize_window(h, to_model(d->width(), n.fit.across), to_model(d->height(), n.fit.down),
                                  info_state_normal);
      }
      break;
    }
    case Flavour::status_bar:
      for (std::size_t i = 0; i < n.fields.size(); ++i) {
        QLabel* field = n.fields[i];
        field->setText(i < w.status_fields.size() ? qs(w.status_fields[i]) : QString());
        // A field keeps room for its whole text, up to a third of the
        // screen, and gives that room back when the text is shorter again.
        const int bound = field->property("bound_width").toInt();
        const int text = field->text().isEmpty() ? 0 : field->fontMetrics().horizontalAdvance(field->text()) + 12;
        const int room = std::min(text, to_screen(600));
        field->setMinimumWidth(std::max(std::min(bound, to_screen(40)), room));
        field->setMaximumWidth(std::max(bound, room));
      }
      apply_common(w, n);
      break;
    case Flavour::menu_entry:
    case Flavour::tool_button:
    case Flavour::separator:
      if (QAction* a = n.action) {
        if (n.flavour == Flavour::menu_entry) {
          a->setText(with_access_letter(w.text, w.access_letter));
          a->setStatusTip(qs(w.help_text));
        }
        if (n.flavour == Flavour::tool_button) a->setToolTip(qs(w.tooltip));
        a->setVisible(w.status != status_hidden);
        a->setEnabled(w.status != status_greyed);
      }
      break;
    case Flavour::menu:
      if (n.menu) n.menu->setEnabled(w.status != status_greyed);
      break;
    case Flavour::tab_page: {
      Node* box = node(n.parent);
      auto* tabs = box ? qobject_cast<QTabWidget*>(box->widget.data()) : nullptr;
      if (tabs && n.widget) {
        const int index = tabs->indexOf(n.widget);
        const QSignalBlocker block(tabs);
        tabs->setTabText(index, qs(w.text));
        tabs->setTabVisible(index, w.status != status_hidden);
        tabs->setTabEnabled(index, w.status != status_greyed);
        if (!w.tooltip.empty()) tabs->setTabToolTip(index, qs(w.tooltip));
      }
      apply_common(w, n);
      break;
    }
    case Flavour::tab_box: {
      apply_common(w, n);
      auto* tabs = qobject_cast<QTabWidget*>(n.widget.data());
      if (!tabs) break;
      // A box shown for the first time gets its pages first, so that a page
      // the program chose before shows in front.
      create_kids(h);
      for (std::int32_t k : n.kids) {
        create_kids(k);  // the page now chosen gets its widgets
        if (k == w.chosen_page)
          if (Node* page = node(k); page && page->widget) {
            const QSignalBlocker block(tabs);
            tabs->setCurrentWidget(page->widget);
          }
      }
      break;
    }
    case Flavour::plain_panel:
    case Flavour::group_panel:
      if (auto* g = qobject_cast<QGroupBox*>(n.widget.data())) g->setTitle(qs(w.text));
      apply_common(w, n);
      break;
    case Flavour::label:
      if (auto* l = qobject_cast<QLabel*>(n.widget.data())) l->setText(with_line_breaks(w.text));
      apply_common(w, n);
      break;
    case Flavour::line_entry:
      if (auto* e = qobject_cast<QLineEdit*>(n.widget.data())) {
        e->setMaxLength(w.max_chars > 0 ? w.max_chars : 32767);
        if (e->text() != qs(w.text)) e->setText(qs(w.text));
      }
      apply_common(w, n);
      break;
    case Flavour::rich_text:
      if (auto* t = dynamic_cast<RtfBrowser*>(n.widget.data())) {
        t->show_rtf(w.text, w.unread_file);
        t->select_source(w.selection_start, w.selection_end);
      }
      apply_common(w, n);
      break;
    case Flavour::value_entry:
      if (auto* e = qobject_cast<QLineEdit*>(n.widget.data())) {
        e->setReadOnly(w.text_mode == text_display_only);
        e->setMaxLength(w.field_length > 0 ? w.field_length : 32767);
        const QString shown = qs(kit::gui::shown_text(h));
        if (e->text() != shown) e->setText(shown);
      }
      apply_common(w, n);
      break;
    case Flavour::combo:
      if (auto* c = qobject_cast<QComboBox*>(n.widget.data())) {
        const int count = static_cast<int>(w.entries.size()) - 1;
        bool same = c->count() == count;
        for (int i = 0; same && i < count; ++i) same = c->itemText(i) == qs(w.entries[static_cast<std::size_t>(i) + 1]);
        if (!same) {
          c->clear();
          for (int i = 0; i < count; ++i) c->addItem(qs(w.entries[static_cast<std::size_t>(i) + 1]));
        }
        if (c->currentIndex() != w.chosen - 1) c->setCurrentIndex(w.chosen - 1);
      }
      apply_common(w, n);
      break;
    case Flavour::toggle:
      if (auto* t = qobject_cast<QCheckBox*>(n.widget.data())) {
        t->setText(with_access_letter(w.text, w.access_letter));
        t->setChecked(w.toggle_state == 1);
      }
      apply_common(w, n);
      break;
    case Flavour::push_button:
      if (auto* b = qobject_cast<QPushButton*>(n.widget.data())) b->setText(with_access_letter(w.text, w.access_letter));
      apply_common(w, n);
      break;
    case Flavour::icon:
      if (auto* b = qobject_cast<QToolButton*>(n.widget.data())) {
        b->setAutoRaise(w.icon_type != icon_display_only);
        // The drawing fills the icon's square, less a small frame for the button.
        const int side =
            std::max(to_screen(16), to_screen(std::min(w.width, w.height), fit_of(n).picture()) - to_screen(8));
        b->setIconSize(QSize(side, side));
      }
      apply_common(w, n);
      break;
    case Flavour::tree:
      apply_common(w, n);
      break;
    case Flavour::tree_entry:
      if (n.item) {
        n.item->setText(0, qs(w.text));
        n.item->setHidden(w.status == status_hidden);
        n.item->setDisabled(w.status == status_greyed);
      }
      break;
    case Flavour::progress:
      if (auto* p = qobject_cast<QProgressBar*>(n.widget.data())) {
        // A bar higher than wide fills from the bottom up; drawn across its
        // narrow side it would show almost nothing until it is full.
        p->setOrientation(w.height > w.width ? Qt::Vertical : Qt::Horizontal);
        p->setValue(w.progress);
      }
      apply_common(w, n);
      break;
    case Flavour::frame:
      apply_common(w, n);
      if (auto* f = dynamic_cast<FrameView*>(n.widget.data())) {
        f->set_fit(fit_of(n).picture());
        f->sync();
      }
      break;
    case Flavour::table:
      apply_common(w, n);
      if (auto* t = dynamic_cast<TableView*>(n.widget.data())) {
        t->set_fit(fit_of(n));
        t->sync();
      }
      break;
    case Flavour::menu_bar:
    case Flavour::toolbar:
      apply_common(w, n);
      break;
    case Flavour::none: break;
  }
  // A widget that lives in a table cell.
  if (lives_in_table(n.parent)) place_in_cell(w, n);
  n.draw_count = w.draw_count;
  create_kids(h);
  --syncing;
}

// ---- View ----

namespace {
void flush_screen() {
  if (running_view) running_view->show_now();
}
}  // namespace

View::View() : d_(std::make_unique<Impl>()) {
  // Nodes are referred to while others are made: the list never moves.
  d_->nodes.reserve(static_cast<std::size_t>(kit::gui::handle_limit));
  if (running_view) throw FatalError("Fehler der Bedienoberfläche", "Die Bildschirmanzeige läuft schon.");
  ensure_application();
  if (!dynamic_cast<CompactTabs*>(QApplication::style())) QApplication::setStyle(new CompactTabs);
  offer_system_font_faces();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    set_view_scale(std::max(1.0, screen->logicalDotsPerInch() / 96.0));
    // The program lays out a maximised window for the screen it is on.
    offer_screen_size(needed_fit(1), maximised_room(nullptr));
  }
  running_view = this;
  d_->previous_responder = &kit::gui::responder();
  kit::gui::set_responder(&d_->responder);
  kit::gui::set_event_source(this);
  kit::graphics::set_screen_flush_hook(&flush_screen);
  QApplication::instance()->installEventFilter(&d_->keys);
  d_->build_all();
}

View::~View() {
  QApplication::instance()->removeEventFilter(&d_->keys);
  kit::graphics::set_screen_flush_hook(nullptr);
  kit::gui::set_event_source(nullptr);
  kit::gui::set_responder(d_->previous_responder == &d_->responder ? nullptr : d_->previous_responder);
  kit::gui::track_changes(false);
  for (std::int32_t h = static_cast<std::int32_t>(d_->nodes.size()) - 1; h >= 1; --h)
    if (d_->node(h) && d_->nodes[static_cast<std::size_t>(h)].parent == 0) d_->destroy(h);
  running_view = nullptr;
}

void View::sync() {
  d_->sync_all();
  // The frame a window manager gives a window comes without an event of
  // the window's own.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* d = dynamic_cast<DialogWindow*>(top); d && !d->syncing) d->keep_framed_on_screen();
    if (auto* m = dynamic_cast<MasterWindow*>(top); m && !m->syncing) m->keep_framed_on_screen();
  }
}

QWidget* View::qt_widget(std::int32_t handle) const {
  Impl::Node* n = d_->node(handle);
  return n ? n->widget.data() : nullptr;
}

QMainWindow* View::master_window() const { return d_->master.data(); }

std::int64_t View::widgets_made() const { return d_->made; }

void View::poll() {
  if (d_->shown_just_now()) return;
  sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool View::wait() {
  for (;;) {
    sync();
    if (!kit::gui::pending_callbacks().empty() || kit::gui::master_window_closed()) return true;
    bool any_window = false;
    for (QWidget* top : QApplication::topLevelWidgets()) any_window = any_window || top->isVisible();
    if (!any_window) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void View::show_now() {
  if (d_->shown_just_now()) return;
  sync();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kit::qt
