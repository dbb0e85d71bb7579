#include "report/input_chapters.h"

// The method and profile chapters follow with the report.
void write_method_chapter() {}
void write_profiles_chapter() {}
