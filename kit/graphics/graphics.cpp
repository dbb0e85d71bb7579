// The graphics kit's state and routines, the screen device (the active
// frame's primitive store) and the selection of the current device.
#include "kit/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "kit/codepage.h"
#include "kit/graphics/device.h"
#include "kit/graphics/frames.h"
#include "kit/system/files.h"
#include "kit/system/text_length.h"

namespace kit::graphics {
namespace {

// x' = a x + c y + e, y' = b x + d y + f
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // Composes two maps. GROTATE2D(90) followed by GSHIFT2D(0, -100) gives x' = -y + 100, y' = x, so
  // the point (10, 20) is shifted to (10, -80) and then turned to (80, 10).
  Affine then_first(const Affine& m) const {  // this * m: m acts first
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }
  Point apply(Point p) const {
    return {static_cast<float>(a * p.x + c * p.y + e), static_cast<float>(b * p.x + d * p.y + f)};
  }
};

// The picture of one frame. Its revision is the value of the kit-wide counter at the last change;
// 0 means that nothing has changed since the store was made.
struct FrameStore {
  std::int32_t width = 0;
  std::int32_t height = 0;
  PrimitiveList primitives;
  std::uint64_t revision = 0;
};

struct Attributes {
  // Kept as the program gave it, before the transform, so a GSHIFT2D or GROTATE2D after a move
  // also shifts or turns the start of the next line.
  Point current;
  std::int32_t colour = 1;
  float line_width = 0.0f;
  std::int32_t broken_line = 0;
  float char_width = 0.0f;
  float char_height = 0.0f;
  float angle = 0.0f;
  std::int32_t font = 0;
  std::int32_t weight = 0;
  std::int32_t error_mode = 0;
  std::map<std::int32_t, Rgb> colours;
  std::map<std::int32_t, Dash> broken_styles;
  std::map<std::int32_t, HatchStyle> hatch_styles;
};

Attributes default_attributes() {
  Attributes at;
  at.colours[0] = {1.0f, 1.0f, 1.0f};
  at.colours[1] = {0.0f, 0.0f, 0.0f};
  at.broken_styles[1] = {6.0f, 3.0f};
  at.broken_styles[2] = {2.0f, 2.0f};
  HatchStyle h;
  h.spacing = 5.0f;
  h.angle = 45.0f;
  h.cross = 1.0f;
  at.hatch_styles[1] = h;
  return at;
}

// Holds no picture itself: draw and drawing_limits look up the active frame at each call, so one
// instance serves all frames and follows activate_frame without being selected again.
class ScreenDevice : public Device {
 public:
  void draw(const Primitive& primitive) override;
  void flush() override;
  Point drawing_limits() const override;
};

struct Kit {
  Attributes at = default_attributes();
  Affine transform;
  std::map<std::int32_t, FrameStore> frames;
  std::int32_t active_frame = 0;
  bool suspended = false;
  std::shared_ptr<Device> other;  // a selected device instead of the screen
  ScreenDevice screen;
  std::uint64_t revisions = 0;  // counts every change of any frame's list
  void (*flush_hook)() = nullptr;
};

Kit& kit_state() {
  static Kit k;
  return k;
}

void ScreenDevice::draw(const Primitive& primitive) {
  Kit& k = kit_state();
  if (auto it = k.frames.find(k.active_frame); it != k.frames.end()) {
    // A full list drops the primitive and leaves the revision alone, so the view has nothing to
    // repaint.
    if (it->second.primitives.size() >= max_picture_primitives) return;
    it->second.primitives.push_back(primitive);
    it->second.revision = ++k.revisions;
  }
}

void ScreenDevice::flush() {
  if (auto hook = kit_state().flush_hook) hook();
}

// The extent is the frame's pixel size; what GSETDRAWINGLIMITS stores in the base class is not
// consulted for the screen.
Point ScreenDevice::drawing_limits() const {
  const Kit& k = kit_state();
  if (auto it = k.frames.find(k.active_frame); it != k.frames.end())
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
  return {};
}

float cut(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

Rgb drawn_colour(std::int32_t colour) {
  const Rgb c = colour_definition(colour);
  return {cut(c.r), cut(c.g), cut(c.b)};
}

// Copies the pen into the primitive, so later changes of the pen leave it as it is. Broken-line
// style 0 and a style nobody defined both give a solid line.
Primitive started(PrimitiveKind kind) {
  const Attributes& at = kit_state().at;
  Primitive p;
  p.kind = kind;
  p.colour_index = at.colour;
  p.colour = drawn_colour(at.colour);
  p.line_width = at.line_width;
  if (auto it = at.broken_styles.find(at.broken_line); at.broken_line != 0 && it != at.broken_styles.end())
    p.dash = it->second;
  return p;
}

// A line or polygon of more points than a device can write is not drawn.
void emit(Primitive&& p) {
  // The start point counts too: a polyline of 32766 given points makes 32767 and is drawn, one
  // more is dropped. The current point has already moved by then, so the next line starts from the
  // end of the dropped one.
  if (p.points.size() > max_primitive_points) return;
  if (Device* d = current_device()) d->take(std::move(p));
}

// The current point, then the n points, transformed; the last becomes current.
std::vector<Point> path_from_current(std::int32_t n, const Point* points) {
  Kit& k = kit_state();
  std::vector<Point> out;
  out.reserve(static_cast<std::size_t>(n) + 1);
  out.push_back(k.transform.apply(k.at.current));
  for (std::int32_t i = 0; i < n; ++i) out.push_back(k.transform.apply(points[i]));
  // Stored untransformed, because the next path applies the transform to it. Reading points[n - 1]
  // relies on the callers having refused n below 1.
  k.at.current = points[n - 1];
  return out;
}

Affine rotation(double degrees) {
  // Quarter turns exactly, so that a turned picture keeps whole coordinates.
  double c, s;
  const double q = degrees / 90.0;
  if (q == std::floor(q)) {
    // fmod keeps the sign, so 4 is added before the remainder: -90 degrees gives q = -1, then 3,
    // hence cosine 0 and sine -1; 450 degrees gives 5, then 1.
    const long turns = static_cast<long>(std::fmod(q, 4.0) + 4.0) % 4;
    constexpr double cs[4] = {1, 0, -1, 0};
    constexpr double sn[4] = {0, 1, 0, -1};
    c = cs[turns];
    s = sn[turns];
  } else {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    c = std::cos(r);
    s = std::sin(r);
  }
  return {c, s, -s, c, 0, 0};
}

}  // namespace

Rgb colour_definition(std::int32_t colour) {
  const auto& colours = kit_state().at.colours;
  const auto it = colours.find(colour);
  return it == colours.end() ? Rgb{} : it->second;
}

// leave() runs while the old device is still held, since replacing the pointer may destroy it.
// Selecting the same device again does not make it leave, but still clears the suspension and the
// transform. Pen, colours and styles carry over to the new device.
void select_device(std::shared_ptr<Device> device) {
  Kit& k = kit_state();
  if (k.other && k.other != device) k.other->leave();
  k.other = std::move(device);
  k.suspended = false;
  k.transform = {};
}

// A selected device takes precedence over the screen, even while the screen is suspended. The
// pointer is borrowed and holds until the next selection.
Device* current_device() {
  Kit& k = kit_state();
  if (k.other) return k.other.get();
  if (k.suspended || !k.frames.count(k.active_frame)) return nullptr;
  return &k.screen;
}

// An existing store keeps its primitives when resized. The sizes are compared before they are
// overwritten, so attaching again with equal sizes does not cause a repaint.
void attach_frame(std::int32_t frame, std::int32_t width_px, std::int32_t height_px) {
  Kit& k = kit_state();
  FrameStore& f = k.frames[frame];
  if (f.width != width_px || f.height != height_px) f.revision = ++k.revisions;
  f.width = width_px;
  f.height = height_px;
}

void detach_frame(std::int32_t frame) {
  Kit& k = kit_state();
  k.frames.erase(frame);
  if (k.active_frame == frame) k.active_frame = 0;
}

// Touches neither the suspension nor a selected device: while either is in force, output does not
// reach the frame until select_device(nullptr) ends it.
void activate_frame(std::int32_t frame) {
  Kit& k = kit_state();
  k.frames.try_emplace(frame);
  k.active_frame = frame;
}

// Works on any known frame, active or not. The list shrinks to the one clear primitive, so a list
// that had reached its bound accepts drawing again.
void clear_frame(std::int32_t frame) {
  Kit& k = kit_state();
  const auto it = k.frames.find(frame);
  if (it == k.frames.end()) return;
  it->second.primitives.clear();
  Primitive p;
  p.kind = PrimitiveKind::clear;
  p.colour_index = 0;
  p.colour = drawn_colour(0);
  it->second.primitives.push_back(p);
  it->second.revision = ++k.revisions;
}

std::uint64_t frame_revision(std::int32_t frame) {
  const Kit& k = kit_state();
  const auto it = k.frames.find(frame);
  return it == k.frames.end() ? 0 : it->second.revision;
}

void set_screen_flush_hook(void (*hook)()) { kit_state().flush_hook = hook; }

// The reference points into the store itself: it shows later drawing and ends with detach_frame.
// The static empty list gives an unknown frame something lasting to refer to.
const PrimitiveList& frame_primitives(std::int32_t frame) {
  static const PrimitiveList none;
  const Kit& k = kit_state();
  const auto it = k.frames.find(frame);
  return it == k.frames.end() ? none : it->second.primitives;
}

FrameSize frame_size(std::int32_t frame) {
  const Kit& k = kit_state();
  const auto it = k.frames.find(frame);
  return it == k.frames.end() ? FrameSize{} : FrameSize{it->second.width, it->second.height};
}

}  // namespace kit::graphics

using kit::graphics::kit_state;
using kit::graphics::Point;
using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;

// Resets the attributes with all colour and style definitions, then returns to the screen. Frames,
// the active frame and the flush hook stay.
void GOPENGINO() {
  auto& k = kit_state();
  k.at = kit::graphics::default_attributes();
  kit::graphics::select_device(nullptr);
}

void GOGLWIN() {}

void GCLOSEDEVICE() { kit::graphics::select_device(nullptr); }

void GCLOSEGINO() { kit::graphics::select_device(nullptr); }

void GSETERRORMODE(std::int32_t mode) { kit_state().at.error_mode = mode; }

// Keeps a selected device and does not call its leave(); only drawing on the screen stops, until
// the next selection.
void GSUSPENDDEVICE() {
  auto& k = kit_state();
  k.suspended = true;
  k.transform = {};
}

void GGUIWIN() { kit::graphics::select_device(nullptr); }

void GSETDEVICEFILENAME(std::string_view program_path, std::int32_t /*option*/) {
  if (auto* d = kit::graphics::current_device()) d->set_file_name(program_path);
}

void GREMOVEFILE(std::string_view program_path) { kit::remove_file(program_path); }

void GDEFINEPICTUREUNITS(float units) {
  if (auto* d = kit::graphics::current_device()) d->set_picture_units(units);
}

void GENQDRAWINGLIMITS(float* limits, std::int32_t& units) {
  const auto* d = kit::graphics::current_device();
  const Point p = d ? d->drawing_limits() : Point{};
  limits[0] = p.x;
  limits[1] = p.y;
  units = 0;
}

void GSETDRAWINGLIMITS(const float* limits, std::int32_t /*units*/) {
  if (auto* d = kit::graphics::current_device()) d->set_drawing_limits(limits[0], limits[1]);
}

void GROTATE2D(float degrees) {
  auto& k = kit_state();
  k.transform = k.transform.then_first(kit::graphics::rotation(degrees));
}

void GSHIFT2D(float dx, float dy) {
  auto& k = kit_state();
  k.transform = k.transform.then_first({1, 0, 0, 1, dx, dy});
}

void GFLUSHGRAPHICS() {
  if (auto* d = kit::graphics::current_device()) d->flush();
}

void GDEFINERGB(std::int32_t colour, float red, float green, float blue) {
  kit_state().at.colours[colour] = {red, green, blue};
}

void GSETLINECOLOUR(std::int32_t colour) { kit_state().at.colour = colour; }

void GMOVETO2D(float x, float y) { kit_state().at.current = {x, y}; }

void GDRAWLINETO2D(float x, float y) {
  const Point to{x, y};
  GDRAWPOLYLINETO2D(1, &to);
}

void GDRAWPOLYLINETO2D(std::int32_t n, const Point* points) {
  if (n <= 0 || points == nullptr) return;
  Primitive p = kit::graphics::started(PrimitiveKind::polyline);
  p.points = kit::graphics::path_from_current(n, points);
  kit::graphics::emit(std::move(p));
}

void GSETLINEWIDTH(float width) { kit_state().at.line_width = width; }

// Only dash and gap of the record are used. Lines look the style up when drawn, so redefining the
// style in use changes the next line.
void GDEFINEBROKENLINESTYLE(std::int32_t style, const BrokenLineStyle& record) {
  kit_state().at.broken_styles[style] = {record.dash, record.gap};
}

void GSETBROKENLINE(std::int32_t style) { kit_state().at.broken_line = style; }

void GFILLPOLYGONTO2D_1(std::int32_t style, std::int32_t /*option1*/, std::int32_t /*option2*/, std::int32_t n,
                        const Point* points) {
  if (n <= 0 || points == nullptr) return;
  auto& at = kit_state().at;
  Primitive p = kit::graphics::started(PrimitiveKind::polygon);
  const auto hatch = at.hatch_styles.find(style);
  // A style without a definition falls through to the solid fill, like style 0.
  if (style != 0 && hatch != at.hatch_styles.end()) {
    p.hatched = true;
    p.hatch = {hatch->second.spacing, hatch->second.angle, hatch->second.offset, hatch->second.cross != 0.0f};
  } else {
    // started() has copied the broken-line style, which a solid fill has no use for.
    p.dash = {};
  }
  p.points = kit::graphics::path_from_current(n, points);
  kit::graphics::emit(std::move(p));
}

void GENQHATCHSTYLE(std::int32_t style, HatchStyle& record) {
  const auto& styles = kit_state().at.hatch_styles;
  const auto it = styles.find(style);
  record = it == styles.end() ? HatchStyle{} : it->second;
}

void GDEFINEHATCHSTYLE(std::int32_t style, const HatchStyle& record) {
  kit_state().at.hatch_styles[style] = record;
}

void GSETCHARFONT(std::int32_t font) { kit_state().at.font = font; }

void GSETFONTWEIGHT(std::int32_t weight) { kit_state().at.weight = weight; }

void GSETCHARSIZE(float width, float height) {
  auto& at = kit_state().at;
  at.char_width = width;
  at.char_height = height;
}

void GSETSTRANGLE(float degrees) { kit_state().at.angle = degrees; }

// The current point stays where it is after the text. The transform moves only the anchor;
// character size and angle are passed on as set.
void GDISPLAYSTR(const char* text, std::int32_t length) {
  if (text == nullptr || length <= 0) return;
  const std::string_view s = kit::without_fill(std::string_view(text, static_cast<std::size_t>(length)));
  if (s.empty()) return;
  auto& k = kit_state();
  Primitive p = kit::graphics::started(PrimitiveKind::text);
  p.dash = {};
  p.points = {k.transform.apply(k.at.current)};
  p.text = kit::cp1252_to_utf8(s);
  p.char_width = k.at.char_width;
  p.char_height = k.at.char_height;
  p.angle = k.at.angle;
  kit::graphics::emit(std::move(p));
}
