#include "input/transfer/coordinate_shift.h"

void shift_coordinates(float&, float&, float&) {}
