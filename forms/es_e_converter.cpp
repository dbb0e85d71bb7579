/*
 * Builds the small converter dialog: three labelled number entries on one panel, with their
 * handles kept in es_e_converter_widgets.
 */
#include "forms/es_e_converter.h"

#include <cstdint>

#include "forms/dialog_frames.h"
#include "forms/es_e_converter_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/page_widgets.h"

namespace {

using std::int32_t;

// An entry without limits whose confirming and focus both reach the
// converter's handler.
int32_t create_converter_entry(int32_t x, int32_t y, int32_t width, int32_t field_length,
                               int32_t decimals) {
  const int32_t entry = GMCREATEVALUEENTRY_REAL(es_e_converter_widgets.panel, x, y, width, 25, 0.0,
                                                field_length, decimals, 0.0, 0.0);
  // Confirming arrives under the entry's own handle and focus under that handle plus
  // select_id_offset, so a handler can tell the two apart.
  GMDEFINECALLBACK(entry, entry);
  GMDEFINESELECTCALLBACK(entry, entry + select_id_offset);
  return entry;
}

}  // namespace

void build_es_e_converter() {
  EsEConverterWidgets& w = es_e_converter_widgets;
  // Has to run before any entry is made, because create_converter_entry reads the panel handle
  // from the shared structure.
  create_dialog_frame(w.dialog, w.panel, 772, 163, 245, 100, frame_fixed, "Es-E-Rechner", "E_Es");
  w.ny_label = create_dialog_label(w.panel, 10, 10, 130, 25, "Querdehnungszahl ");
  // Narrower than the other two entries but flush with them at the right: 180 + 60 = 140 + 100 =
  // 240.
  w.ny_entry = create_converter_entry(180, 10, 60, 8, 2);
  w.e_modulus_label = create_dialog_label(w.panel, 10, 40, 130, 25, "Elastizitätsmodul ");
  w.e_modulus_entry = create_converter_entry(140, 40, 100, 12, 3);
  w.es_modulus_label = create_dialog_label(w.panel, 10, 70, 130, 25, "Steifemodul ");
  w.es_modulus_entry = create_converter_entry(140, 70, 100, 12, 3);
}
