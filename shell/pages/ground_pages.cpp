#include "shell/pages/page_contents.h"

void build_layers_page_contents() {}
void build_profiles_page_contents() {}
void build_mesh_page_contents() {}
