#pragma once
// The model lays its windows out in pixels for a small screen font. The
// view shows the real font, which may need more room: each window grows by
// one factor across and one down, each just enough that every text of the
// window shows whole (its labels, buttons, check boxes, group captions,
// choices and the tabs of its notebooks, on hidden pages too). Positions and
// sizes grow alike, so the window keeps the arrangement the program made;
// its pictures grow by the smaller factor, so they stay true to scale.
#include <QFont>
#include <QSize>
#include <QString>

#include <cstdint>

#include "kit/gui/model.h"
#include "kit/qt/view_scale.h"

namespace kit::qt {

// The font the view shows a model widget's text in.
QFont widget_font(const kit::gui::Widget& w);

// The width and height in screen pixels that a widget needs to show its
// text whole with the style's frame and margins; 0 where it has no text to
// fit (no text, or one that scrolls, like an entry the user types in).
QSize text_room(const kit::gui::Widget& w);

// The width a table cell needs for its text, with the item view's margins.
int cell_room(const QFont& font, const QString& text);

// The factors (1 or more) by which the window's model pixels must grow, on
// top of the screen's own scale, for every text of the window to fit: the
// widest need across, the tallest down.
Fit needed_fit(std::int32_t window);

}  // namespace kit::qt
