#include <cstdlib>
#include <string>

#include "tests/support/test_env.h"

namespace test_env {

bool have_wmf2svg() { return std::system("command -v wmf2svg >/dev/null 2>&1") == 0; }

int wmf_to_svg(const std::filesystem::path& wmf, const std::filesystem::path& svg) {
  const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' 2>&1";
  return std::system(command.c_str());
}

}  // namespace test_env
