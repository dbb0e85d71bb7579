#include "pictures/result_pictures.h"

// Picture 11 follows with the later pictures.
void show_max_settlements() {}
