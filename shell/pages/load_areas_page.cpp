#include "shell/pages/page_contents.h"

void build_load_areas_page_contents() {}
