#pragma once
// The converter "Es-E-Rechner" between the elastic and the oedometric
// modulus, built hidden at start-up (es_e_converter_widgets.h).

void build_es_e_converter();
