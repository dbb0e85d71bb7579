// The settlement program.
#include "shell/main_program.h"

int main(int argc, char** argv) { return static_cast<int>(main_program(program_arguments(argc, argv))); }
