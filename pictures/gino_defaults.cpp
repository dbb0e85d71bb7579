#include "pictures/gino_defaults.h"

// Nothing is drawn yet, so nothing needs the kit's colours.
void init_gino_defaults() {}
