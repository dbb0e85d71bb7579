/*
 * Keeps the view's factor in one unlocked variable of the process.
 */
#include "kit/qt/view_scale.h"

namespace kit::qt {
namespace {
double scale = 1.0;
}

double view_scale() { return scale; }
// Zero, negative and NaN become 1, so to_model has no zero divisor.
void set_view_scale(double s) { scale = s > 0.0 ? s : 1.0; }

}  // namespace kit::qt
