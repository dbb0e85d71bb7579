#include "input/transfer/method_page.h"

void read_general_page() {}
