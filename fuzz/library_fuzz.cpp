// Feeds arbitrary bytes to the picture library's interpreter: every picture
// in them is drawn into a frame. It must neither overrun nor crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/library/library_reader.h"

namespace {

class QuietResponder : public kit::gui::Responder {
 public:
  kit::gui::BoxAnswer respond(const kit::gui::BoxRequest& request) override {
    return kit::gui::default_answer(request);
  }
};
QuietResponder quiet;
std::int32_t frame = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kit::gui::set_responder(&quiet);
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 320, 250, "Kolvane");
  const std::int32_t panel = GMCREATEPANEL(master, 0, 0, 320, 250, panel_plain);
  frame = GMCREATEGRAPHICSFRAME(panel, 0, 0, 320, 250, 0, 1, 0, 1);
  GMMANAGE();
  GOPENGINO();
  program_settings.prog_root.assign(kit::program_folder().string() + "/");
  program_state.library_frame = frame;
  // Seeds: the installed library, when a folder asks for them.
  if (const char* seeds = std::getenv("KOLVANE_FUZZ_SEEDS")) {
    std::error_code ec;
    std::filesystem::create_directories(seeds, ec);
    std::filesystem::copy_file(kit::program_folder() / "vaxo.stg", std::filesystem::path(seeds) / "vaxo.stg",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LibraryFile file(std::string(reinterpret_cast<const char*>(data), size));
  program_state.last_library_group = size > 0 ? data[0] % 4 : 0;
  program_state.view_mode = size > 1 ? data[1] % 2 : 0;
  program_state.keep_zoomed_window = 1;
  // Each picture as show_picture reads it: the aspect record, then its
  // records, which end behind the next PICT record.
  std::string record;
  bool at_picture = false;
  while (!at_picture && file.next_record(record)) at_picture = record.compare(0, 4, "PICT") == 0;
  while (at_picture && file.next_record(record)) {
    if (!read_library_real(record, 6, 15, world_mapping.picture_aspect)) world_mapping.picture_aspect = 0.0f;
    draw_library_picture_records(file);
    at_picture = !file.at_end();
  }
  return 0;
}
