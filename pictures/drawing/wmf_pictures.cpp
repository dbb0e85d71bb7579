#include "pictures/drawing/wmf_pictures.h"

#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/wmf.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/gino_defaults.h"
#include "shell/gui_colours.h"

namespace {

constexpr std::int32_t wmf_device = 2;
constexpr std::int32_t frame_colour = 19;
// The printed character height of the ordinary lettering (axis numbers,
// captions, labels); titles, drawn 1.3 times as tall, print at 9.1 pt.
constexpr float least_letter_points = 7.0f;
constexpr float twips_per_point = 20.0f;

struct WmfLayout {
  std::int32_t width, height;             // device units
  std::int32_t reference_w, reference_h;  // main window size cells
  std::int32_t wmf_1, wmf_2, wmf_3;       // GWMF
  float inset;
};

// The main window's size while a picture is drawn; held only between
// begin and finish.
struct SavedWindowSize {
  bool held = false;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
SavedWindowSize saved;

WmfLayout layout_of(std::int32_t n, std::int32_t kind) {
  if (kind == 1) return {400, 12 * n, 400, 300, 80, 640, 480, 1.0f};
  if (program_state.print_to_scale > 0) return {3000, 2085, 3000, 2085, 80, 770, 1200, 2.0f};
  return {1600, 48 * n, 1600, 1200, 80, 640, 480, 2.0f};
}

}  // namespace

WmfPictureGoal wmf_picture_goal(bool to_scale) { return to_scale ? WmfPictureGoal{9100, 12357} : WmfPictureGoal{7622, 5226}; }

std::string wmf_picture_path(std::int32_t kind) {
  return "c:\\ProgramData\\Kolvane\\" + program_settings.program_code.str() + (kind == 1 ? "b.wmf" : ".wmf");
}

void begin_wmf_picture(const std::int32_t& n, const std::int32_t& kind) {
  if (program_state.output_device != wmf_device) return;
  const std::string path = wmf_picture_path(kind);
  const WmfLayout l = layout_of(n, kind);
  const bool to_scale = kind != 1 && program_state.print_to_scale > 0;

  program_state.device_x0 = 0;
  program_state.device_y0 = 0;
  program_state.device_width = l.width;
  program_state.device_height = l.height;
  // A second begin without a finish must not take the reference size for
  // the main window's own.
  if (!saved.held) saved = {true, program_state.main_window_width, program_state.main_window_height};
  program_state.main_window_width = l.reference_w;
  program_state.main_window_height = l.reference_h;

  GSUSPENDDEVICE();
  GWMF(l.wmf_1, l.wmf_2, l.wmf_3);
  GREMOVEFILE(path);
  GSETDEVICEFILENAME(path, 0);
  GDEFINEPICTUREUNITS(1.0f);

  float limits[2];
  std::int32_t units = 0;
  GENQDRAWINGLIMITS(limits, units);
  limits[0] = static_cast<float>(to_scale ? l.height : l.width);
  limits[1] = static_cast<float>(to_scale ? l.width : l.height);
  GSETDRAWINGLIMITS(limits, units);

  init_gino_defaults();

  // The picture's texts stay where they are drawn; only the printed height
  // of their letters follows the size the picture has on the page.
  const float points_per_unit =
      static_cast<float>(wmf_picture_goal(to_scale).width) / twips_per_point / limits[0];
  kit::graphics::set_wmf_lettering({character_height_on_device(1), least_letter_points / points_per_unit});

  // The frame lies on the upright drawing area, before any turn.
  const float lx = limits[0], ly = limits[1], d = l.inset;
  GSETLINECOLOUR(frame_colour);
  GMOVETO2D(1.0f, d);
  const kit::graphics::Point frame[] = {{1.0f, ly - d}, {lx - d, ly - d}, {lx - d, d}, {1.0f, d}};
  GDRAWPOLYLINETO2D(4, frame);

  if (to_scale) {
    // The landscape picture turned onto the upright area: (x, y) lands at
    // (2085 - y, x).
    GROTATE2D(90.0f);
    GSHIFT2D(0.0f, -static_cast<float>(l.height));
  }
}

void finish_graphics_output(const std::int32_t& /*pause*/, const std::int32_t& /*button*/) {
  if (program_state.output_device != wmf_device) return;
  GFLUSHGRAPHICS();
  GGUIWIN();  // leaving the device writes the file
  define_colours();
  init_gino_defaults();
  if (saved.held) {
    program_state.main_window_width = saved.width;
    program_state.main_window_height = saved.height;
    saved.held = false;
  }
}
