#include "kit/qt/picture_image.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "kit/graphics/frames.h"
#include "kit/graphics/hatch.h"
#include "kit/qt/application.h"

namespace kit::qt {
namespace {

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;

// Text needs fonts, and fonts need a GUI application; a batch run or a test
// without the view has none yet. A plain core application keeps its texts
// blank.
void ensure_gui_application() {
  if (QCoreApplication::instance()) return;
  ensure_application();
}

QColor colour_of(const kit::graphics::Rgb& c) {
  const auto f = [](float v) { return std::isnan(v) ? 0.0 : std::clamp(static_cast<double>(v), 0.0, 1.0); };
  return QColor::fromRgbF(static_cast<float>(f(c.r)), static_cast<float>(f(c.g)), static_cast<float>(f(c.b)));
}

QPen pen_of(const Primitive& p) {
  QPen pen(colour_of(p.colour));
  pen.setWidthF(std::max(p.line_width, 1.0f));
  pen.setCapStyle(Qt::FlatCap);
  if (p.dash.dash > 0.0f && p.dash.gap > 0.0f) {
    // Qt counts dashes in pen widths.
    const double w = pen.widthF();
    pen.setDashPattern({p.dash.dash / w, p.dash.gap / w});
  }
  return pen;
}

// Cuts the segment a-b to the rectangle (Liang-Barsky); false when no part
// of it lies inside.
bool cut_to(QPointF& a, QPointF& b, const QRectF& r) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const QPointF from = a;
  a = from + t0 * QPointF(dx, dy);
  b = from + t1 * QPointF(dx, dy);
  return true;
}

// The painter's surface in the primitives' units, with a margin for the
// lines' widths.
QRectF surface_of(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (!device) return {};
  const QRectF on_device(0.0, 0.0, device->width(), device->height());
  return painter.worldTransform().inverted().mapRect(on_device).adjusted(-16.0, -16.0, 16.0, 16.0);
}

// Qt strokes a broken line over its whole length, also where it lies far
// off the surface: a line of a plan that reaches a hundred thousand pixels
// beyond its frame then costs seconds. Such a line is drawn as the pieces
// of its segments that lie on the surface; a line within reach of the
// surface is drawn whole, its dashes running on across its corners.
void draw_line(QPainter& painter, const QPolygonF& line, const QRectF& surface) {
  const QRectF reach = surface.adjusted(-surface.width(), -surface.height(), surface.width(), surface.height());
  if (line.size() < 2 || reach.contains(line.boundingRect())) {
    painter.drawPolyline(line);
    return;
  }
  for (qsizetype i = 1; i < line.size(); ++i) {
    QPointF a = line[i - 1], b = line[i];
    if (cut_to(a, b, surface)) painter.drawLine(a, b);
  }
}

}  // namespace

void paint_primitives(QPainter& painter, const kit::graphics::PrimitiveList& primitives, int height) {
  const auto at = [height](const kit::graphics::Point& p) { return QPointF(p.x, height - p.y); };
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRectF surface = surface_of(painter);
  for (const Primitive& p : primitives) {
    switch (p.kind) {
      case PrimitiveKind::clear:
        painter.fillRect(painter.window(), colour_of(p.colour));
        break;
      case PrimitiveKind::polyline: {
        QPolygonF line;
        for (const auto& q : p.points) line << at(q);
        painter.setPen(pen_of(p));
        draw_line(painter, line, surface);
        break;
      }
      case PrimitiveKind::polygon: {
        if (p.hatched) {
          painter.setPen(pen_of(p));
          for (const auto& [a, b] : kit::graphics::hatch_segments(p.points, p.hatch)) {
            QPointF from = at(a), to = at(b);
            if (cut_to(from, to, surface)) painter.drawLine(from, to);
          }
        } else {
          QPolygonF area;
          for (const auto& q : p.points) area << at(q);
          painter.setPen(Qt::NoPen);
          painter.setBrush(colour_of(p.colour));
          painter.drawPolygon(area, Qt::OddEvenFill);
          painter.setBrush(Qt::NoBrush);
        }
        break;
      }
      case PrimitiveKind::text: {
        if (p.points.empty()) break;
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(p.char_height))));
        painter.save();
        painter.setFont(font);
        painter.setPen(colour_of(p.colour));
        painter.translate(at(p.points[0]));
        painter.rotate(-p.angle);
        painter.drawText(QPointF(0, 0), QString::fromStdString(p.text));
        painter.restore();
        break;
      }
    }
  }
}

QImage render_primitives(const kit::graphics::PrimitiveList& primitives, int width, int height) {
  ensure_gui_application();
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  paint_primitives(painter, primitives, image.height());
  painter.end();
  return image;
}

bool write_png(const std::filesystem::path& file, const kit::graphics::PrimitiveList& primitives, int width,
               int height) {
  return render_primitives(primitives, width, height).save(QString::fromStdString(file.string()), "PNG");
}

bool write_frame_png(const std::filesystem::path& file, std::int32_t frame) {
  const auto size = kit::graphics::frame_size(frame);
  return write_png(file, kit::graphics::frame_primitives(frame), size.width, size.height);
}

}  // namespace kit::qt
