// Feeds arbitrary bytes to the task file reader. A file it accepts is
// written, read and written again; the two writes must agree byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

#include "common/program_state/program_state.h"
#include "kit/fatal_error.h"
#include "kit/gui/responder.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"

namespace {

std::filesystem::path folder;

// Boxes are expected by the thousand; nobody reads them.
class QuietResponder : public kit::gui::Responder {
 public:
  kit::gui::BoxAnswer respond(const kit::gui::BoxRequest& request) override {
    return kit::gui::default_answer(request);
  }
};
QuietResponder quiet;

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without a TMPDIR of its own the run works in memory where the machine has
// a tmpfs: every accepted input saves the settings and writes two tasks,
// and on a disk their syncs would set the pace.
std::filesystem::path scratch_base() {
  std::error_code ec;
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

void use_path(const std::filesystem::path& path) { task_paths.task_path.assign(path.string()); }

std::string write_to(const std::filesystem::path& path) {
  use_path(path);
  write_task_file();
  return file_bytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = (scratch_base() / "kolvane-fuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  folder = tmpl;
  // A finding keeps its folder; a run that ends normally leaves nothing.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  std::filesystem::create_directories(folder / "shared");
  setenv("KOLVANE_REGISTRY", (folder / "registry.ini").c_str(), 1);
  setenv("KOLVANE_DATA", (folder / "shared").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kit::gui::set_responder(&quiet);
  init_kept_task_settings();

  // Seeds: the example task and the empty task, when a folder asks for them.
  if (const char* seeds = std::getenv("KOLVANE_FUZZ_SEEDS")) {
    std::filesystem::create_directories(seeds);
    std::int32_t mode = 1;
    init_task_defaults(mode);
    write_to(std::filesystem::path(seeds) / "example.qvd");
    mode = 0;
    init_task_defaults(mode);
    write_to(std::filesystem::path(seeds) / "empty.qvd");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = folder / "input.qvd";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  use_path(input);
  read_task_file();
  if (program_state.error_state != 0) return 0;

  try {
    const std::string first = write_to(folder / "first.qvd");
    use_path(folder / "first.qvd");
    read_task_file();
    if (program_state.error_state != 0) {
      std::fprintf(stderr, "a file the writer wrote was rejected\n");
      std::abort();
    }
    const std::string second = write_to(folder / "second.qvd");
    if (first != second) {
      std::fprintf(stderr, "write, read, write changed the file (%zu and %zu bytes)\n", first.size(),
                   second.size());
      std::abort();
    }
  } catch (const FatalError& e) {
    std::fprintf(stderr, "writer failed: %s\n", e.what());
    std::abort();
  }
  return 0;
}
