#include "pictures/current_picture.h"

// The numbered pictures are not drawn yet.
void redraw_current_picture() {}
