#include "shell/pages/page_contents.h"

void build_calculation_page_contents() {}
