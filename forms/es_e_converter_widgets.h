#pragma once
// Handles of the converter "Es-E-Rechner", in the order
// build_es_e_converter creates them.
#include <cstdint>

struct EsEConverterWidgets {
  std::int32_t dialog;
  std::int32_t panel;
  std::int32_t ny_label;
  std::int32_t ny_entry;  // Poisson ratio
  std::int32_t e_modulus_label;
  std::int32_t e_modulus_entry;  // elastic modulus E (kN/m²)
  std::int32_t es_modulus_label;
  std::int32_t es_modulus_entry;  // oedometric modulus Es (kN/m²)
};

inline EsEConverterWidgets es_e_converter_widgets;
