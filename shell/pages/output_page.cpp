#include "shell/pages/page_contents.h"

void build_output_page_contents() {}
