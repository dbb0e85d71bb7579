#include "shell/pages/page_contents.h"

void build_evaluation_page_contents() {}
