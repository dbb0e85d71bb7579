#include "calculation/excavation.h"

// The excavation loads follow with the excavation phase.
void compute_excavation_unloading() {}
