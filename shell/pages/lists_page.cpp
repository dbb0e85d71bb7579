#include "shell/pages/page_contents.h"

void build_lists_page_contents() {}
