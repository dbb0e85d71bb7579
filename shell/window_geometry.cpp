#include "shell/window_geometry.h"

#include <string_view>

#include "common/fixed_text.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"

namespace {
constexpr std::string_view key = "Software\\Kolvane";
constexpr std::size_t field = 10;
}  // namespace

bool read_stored_window_geometry(std::int32_t (&numbers)[4]) {
  FixedText<256> text;
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, key, "winsize", type, text, status);
  bool whole = true;
  for (std::size_t k = 0; k < 4; ++k) whole &= read_whole_number(text.view().substr(k * field, field), numbers[k]);
  // A blank field reads as 0, so a missing value would read as four zeros.
  return whole && text.view().find_first_not_of(' ') != std::string_view::npos;
}

void read_window_size(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height) {
  std::int32_t numbers[4] = {};
  read_stored_window_geometry(numbers);
  x = numbers[0] + 4;
  y = numbers[1] - 8;
  if (x < 50) x = 50;
  if (y < 100) y = 100;
  width = numbers[2];
  height = numbers[3];
  program_state.main_window_x = x;
  program_state.main_window_y = y;
  program_state.main_window_width = width;
  program_state.main_window_height = height;
  if (width < 640 || height < 480) {
    width = 640;
    height = 480;
  }
}

void apply_window_state(std::int32_t window) {
  FixedText<255> text;
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, key, "wintype", type, text, status);
  // So that a run without a view lays out, and sizes its pictures, as on
  // the screen of the settings.
  GMSETSCREENSIZE(program_state.screen_width, program_state.screen_height);
  if (text[0] == '1' || text[0] == ' ') {
    GMSETWIDGETPROP(window, WidgetProp::window_state, prop_state_maximised);
  } else if (text[0] == '0') {
    GMSETWIDGETPROP(window, WidgetProp::window_state, prop_state_normal);
  }
}
