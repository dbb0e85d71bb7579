#include "kit/qt/text_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/gui/records.h"
#include "kit/qt/view_scale.h"

namespace kit::qt {

using kit::gui::Widget;

namespace {

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Far wider than any text: a style's smallest sizes do not come in.
constexpr int wide = 10000;

// What the style adds around a text of the given size for one kind of
// control: its frame, margins and any indicator or arrow.
QSize style_margins(QStyle::ContentsType type, const QStyleOption& option, int text_height) {
  const QSize inner(wide, text_height);
  const QSize outer = QApplication::style()->sizeFromContents(type, &option, inner, nullptr);
  return {std::max(outer.width() - wide, 0), std::max(outer.height() - text_height, 0)};
}

QSize button_room(QStyle::ContentsType type, const QFont& font, const QString& text) {
  const QFontMetrics fm(font);
  QStyleOptionButton option;
  option.fontMetrics = fm;
  option.text = text;
  const QSize m = style_margins(type, option, fm.height());
  return {fm.horizontalAdvance(text) + m.width(), fm.height() + m.height()};
}

QSize label_room(const QFont& font, const QString& text) {
  const QFontMetrics fm(font);
  const QStringList lines = QString(text).replace(QLatin1Char('|'), QLatin1Char('\n')).split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  return {width, static_cast<int>(lines.size()) * fm.height()};
}

QSize combo_room(const QFont& font, const Widget& w) {
  const QFontMetrics fm(font);
  int widest = 0;
  for (std::size_t i = 1; i < w.entries.size(); ++i) widest = std::max(widest, fm.horizontalAdvance(qs(w.entries[i])));
  if (widest == 0) return {};
  QStyleOptionComboBox option;
  option.fontMetrics = fm;
  const QSize m = style_margins(QStyle::CT_ComboBox, option, fm.height());
  return {widest + m.width(), 0};  // its height is that of its list
}

QSize group_room(const QFont& font, const QString& title) {
  if (title.isEmpty()) return {};
  const QFontMetrics fm(font);
  QStyleOptionGroupBox option;
  option.fontMetrics = fm;
  option.text = title;
  option.rect = QRect(0, 0, wide, 100);
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.textAlignment = Qt::AlignLeft;
  const QRect label =
      QApplication::style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, nullptr);
  // The caption's room on its left is kept on its right too.
  return {label.right() + 1 + std::max(label.left(), 0), 0};
}

// One tab of a notebook, as its tab bar sizes it.
int tab_width(const QFont& font, const QString& text) {
  const QFontMetrics fm(font);
  QStyleOptionTab option;
  option.fontMetrics = fm;
  option.text = text;
  option.shape = QTabBar::RoundedNorth;
  const int space = QApplication::style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, nullptr);
  const QSize inner(fm.horizontalAdvance(text) + space, fm.height());
  return QApplication::style()->sizeFromContents(QStyle::CT_TabBarTab, &option, inner, nullptr).width();
}

bool inside_notebook(const Widget& w) {
  for (const Widget* p = kit::gui::find_widget(w.parent); p; p = kit::gui::find_widget(p->parent))
    if (p->kind == WidgetKind::tab_box) return true;
  return false;
}

// A notebook shows all its tabs side by side, so that none hides behind
// the scroll arrows. A notebook on a notebook's page holds numbered pages
// (a page per layer, per profile: up to fifty), more than any width
// shows: there each tab shows its whole text, and the row scrolls.
QSize tabs_room(const Widget& box) {
  const bool numbered = inside_notebook(box);
  int width = 0;
  for (const std::int32_t page : box.children) {
    const Widget* p = kit::gui::find_widget(page);
    if (!p || p->kind != WidgetKind::panel || p->status == status_hidden) continue;
    const int tab = tab_width(widget_font(box), qs(p->text));
    width = numbered ? std::max(width, tab) : width + tab;
  }
  return {width, 0};
}

double ratio(int need, std::int32_t model_px) {
  if (need <= 0) return 1.0;
  if (model_px <= 0) return 1.0;  // a widget without room is the program's own choice
  return need / (model_px * view_scale());
}

// What a widget's room was measured from: the room is measured again only
// when one of these changed. A window is fitted at every change of a text
// in it (a running calculation counts its points in one), and measuring
// all its texts each time would slow the run.
struct Measured {
  std::uint64_t serial = 0;
  WidgetKind kind = WidgetKind::none;
  std::int32_t look = 0;  // panel kind, text mode and rich text together
  std::string text;
  std::vector<std::string> entries;
  FontAttribs font;
  QSize room;
  static std::int32_t look_of(const Widget& w) { return w.panel_kind * 10000 + w.text_mode * 10 + w.rich_text; }
  bool same_as(const Widget& w) const {
    return serial == w.serial && kind == w.kind && look == look_of(w) && text == w.text && entries == w.entries && font.size == w.font.size &&
           font.bold == w.font.bold && font.italic == w.font.italic && font.underline == w.font.underline &&
           font.emphasised == w.font.emphasised && font.face == w.font.face;
  }
};

QSize measured_room(const Widget& w) {
  // A notebook's room comes from its pages: measured each time, and cheap.
  if (w.kind == WidgetKind::tab_box) return text_room(w);
  static std::unordered_map<std::int32_t, Measured> measured;
  Measured& m = measured[w.handle];
  if (!m.same_as(w)) m = Measured{w.serial, w.kind, Measured::look_of(w), w.text, w.entries, w.font, text_room(w)};
  return m.room;
}

void widen_for(const Widget& w, Fit& fit) {
  const QSize room = measured_room(w);
  fit.across = std::max(fit.across, ratio(room.width(), w.width));
  fit.down = std::max(fit.down, ratio(room.height(), w.height));
  // Widgets shown in table cells take the cell's size.
  if (w.kind == WidgetKind::value_array || w.kind == WidgetKind::text_array) return;
  for (const std::int32_t c : w.children) {
    const Widget* kid = kit::gui::find_widget(c);
    // A dialog is a window of its own, with its own factor.
    if (kid && kid->kind != WidgetKind::dialog && kid->kind != WidgetKind::master_window) widen_for(*kid, fit);
  }
}

}  // namespace

QFont widget_font(const Widget& w) {
  QFont font = QApplication::font();
  if (w.font.size <= 0) return font;
  if (!w.font.face.empty()) font.setFamily(qs(w.font.face));
  font.setPointSize(w.font.size);
  font.setBold(w.font.bold != 0 || w.font.emphasised != 0);
  font.setItalic(w.font.italic != 0);
  font.setUnderline(w.font.underline != 0);
  return font;
}

QSize text_room(const Widget& w) {
  switch (w.kind) {
    case WidgetKind::text_entry:
      if (w.rich_text != 0 || w.text_mode != text_display_only || w.text.empty()) return {};
      return label_room(widget_font(w), qs(w.text));
    case WidgetKind::push_button:
      if (w.text.empty()) return {};
      return button_room(QStyle::CT_PushButton, widget_font(w), qs(w.text));
    case WidgetKind::toggle:
      if (w.text.empty()) return {};
      return button_room(QStyle::CT_CheckBox, widget_font(w), qs(w.text));
    case WidgetKind::combo_box:
      if (w.entries.size() <= 1) return {};
      return combo_room(widget_font(w), w);
    case WidgetKind::panel:
      if (w.panel_kind != panel_group || w.text.empty()) return {};
      if (const Widget* p = kit::gui::find_widget(w.parent); p && p->kind == WidgetKind::tab_box) return {};
      return group_room(widget_font(w), qs(w.text));
    case WidgetKind::tab_box:
      return tabs_room(w);
    default:
      return {};
  }
}

int cell_room(const QFont& font, const QString& text) {
  if (text.isEmpty()) return 0;
  // An item view keeps this margin on either side of a cell's text.
  const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, nullptr) + 1;
  return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 1;
}

Fit needed_fit(std::int32_t window) {
  const Widget* w = kit::gui::find_widget(window);
  Fit fit;
  if (!w) return fit;
  for (const std::int32_t c : w->children)
    if (const Widget* kid = kit::gui::find_widget(c); kid && kid->kind != WidgetKind::dialog) widen_for(*kid, fit);
  return fit;
}

}  // namespace kit::qt
