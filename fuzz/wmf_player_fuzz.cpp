// Feeds arbitrary bytes to the metafile player: the first two bytes choose
// the image's size, the rest is played as a metafile. It must neither
// overrun nor crash, and a damaged file must say what was wrong.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/graphics/wmf.h"
#include "kit/qt/application.h"
#include "kit/qt/wmf_player.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Texts need fonts, and fonts need the application.
  kit::qt::ensure_application();
  // Seeds: a picture of our device, when a folder asks for them.
  if (const char* seeds = std::getenv("KOLVANE_FUZZ_SEEDS")) {
    kit::graphics::Primitive line;
    line.points = {{10, 10}, {190, 90}};
    line.line_width = 2;
    kit::graphics::Primitive fill = line;
    fill.kind = kit::graphics::PrimitiveKind::polygon;
    fill.points.push_back({10, 90});
    kit::graphics::Primitive text = line;
    text.kind = kit::graphics::PrimitiveKind::text;
    text.text = "Setzung";
    text.char_height = 10;
    text.angle = 30;
    const std::string seed = std::string("\x40\x30", 2) + kit::graphics::wmf_bytes({line, fill, text}, {200, 100});
    if (std::FILE* out = std::fopen((std::string(seeds) + "/device.wmf").c_str(), "wb")) {
      std::fwrite(seed.data(), 1, seed.size(), out);
      std::fclose(out);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Up to 1020 by 510 pixels, zero included.
  const QSize image(data[0] * 4, data[1] * 2);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const kit::qt::PlayedWmf played = kit::qt::play_wmf(bytes, image);
  if (!played.image.isNull() && played.image.size() != image) std::abort();
  if (played.image.isNull() && played.error.empty()) std::abort();
  return 0;
}
