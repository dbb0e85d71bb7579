#include "input/pages/small_dialog_handlers.h"

#include "common/undo_readers.h"
#include "forms/es_e_converter_widgets.h"
#include "forms/parallel_shift_dialog_widgets.h"
#include "input/pages/page_frame.h"
#include "input/transfer/coordinate_shift.h"
#include "input/transfer/overview_tables.h"
#include "kit/gui/gui_kit.h"
#include "numerics/constrained_modulus.h"
#include "shell/main_window/main_window_widgets.h"

namespace {

using std::int32_t;

constexpr int32_t reason_activate = 1;
constexpr int32_t read_only = 0;

// What the converter keeps between events; it is a calculator and changes
// no task data.
struct EsEConverterValues {
  float converter_poisson = 0.0f;
  float converter_e = 0.0f;     // kN/m²
  float converter_es = 0.0f;    // kN/m²
};

EsEConverterValues converter;

// E from Es, the inverse of the constrained modulus, in the order written:
// the product first, then the division.
float elastic_modulus(float es_modulus, float poisson) {
  return es_modulus * (1.0f - poisson - 2.0f * poisson * poisson) / (1.0f - poisson);
}

// At 0.5 the factor has no value and above it turns negative: only a ratio
// strictly between 0 and 0.5 converts.
bool converts(float poisson) { return poisson > 0.0f && poisson < 0.5f; }

// A confirmed modulus entry: a new value is kept and the other modulus
// entry shows its counterpart. Nothing is recorded.
void convert_modulus(int32_t entry, float& value, int32_t other_entry, float& other, bool to_constrained) {
  float typed = value;
  read_value_field_tracked(entry, typed, read_only);
  report_refused_input();
  const float nu = converter.converter_poisson;
  if (typed == value || !converts(nu)) return;
  value = typed;
  other = to_constrained ? *oedometric_modulus(typed, nu) : elastic_modulus(typed, nu);
  GMSETVALUESETTING_REAL(other_entry, static_cast<double>(other));
}

float shift_value(int32_t entry) {
  float value = 0.0f;
  read_value_field_tracked(entry, value, read_only);
  return value;
}

}  // namespace

void handle_parallel_shift(std::int32_t& widget) {
  const ParallelShiftDialogWidgets& w = parallel_shift_dialog_widgets;
  if (widget == w.x0_entry || widget == w.y0_entry || widget == w.z0_entry) {
    show_input_help("[HELP Para]");
    GMDRAWWIDGET(main_window_widgets.help_text_entry);
  } else if (widget == w.shift_ok_button) {
    float dx = shift_value(w.x0_entry);
    float dy = shift_value(w.y0_entry);
    float dz = shift_value(w.z0_entry);
    report_refused_input();
    shift_coordinates(dx, dy, dz);
    // Page "Listen" shows the moved task: an edit there would otherwise
    // read the old positions and levels back.
    reread_without_undo([] {
      int32_t layers = -1;
      fill_overview_tables(layers);
      int32_t profiles = -2;
      fill_overview_tables(profiles);
    });
    GMREMOVEWINDOW(w.shift_dialog);
    GMDRAWWINDOW(main_window_widgets.master_window);
  } else if (widget == w.shift_cancel_button) {
    GMREMOVEWINDOW(w.shift_dialog);
  }
}

void handle_es_e_converter(std::int32_t& widget, std::int32_t& reason) {
  const EsEConverterWidgets& w = es_e_converter_widgets;
  EsEConverterValues& c = converter;
  show_input_help("[HELP E_Es]");
  show_input_picture(34, 9);
  if (widget == w.ny_entry) {
    read_value_field_tracked(w.ny_entry, c.converter_poisson, read_only);
    report_refused_input();
  } else if (reason == reason_activate && widget == w.e_modulus_entry) {
    convert_modulus(w.e_modulus_entry, c.converter_e, w.es_modulus_entry, c.converter_es, true);
  } else if (reason == reason_activate && widget == w.es_modulus_entry) {
    convert_modulus(w.es_modulus_entry, c.converter_es, w.e_modulus_entry, c.converter_e, false);
  }
}
