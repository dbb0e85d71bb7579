#include "shell/pages/page_contents.h"

void build_load_steps_page_contents() {}
