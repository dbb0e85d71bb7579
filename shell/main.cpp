// The settlement program. The shell builds the windows, dispatches the
// callbacks and runs the batch mode; until it exists this entry point only
// reports what it is.
#include <cstdio>

int main(int, char**) {
  std::fprintf(stderr, "vaxo: the main program is not built yet\n");
  return 1;
}
