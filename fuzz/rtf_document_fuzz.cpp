// Feeds arbitrary bytes to the RTF reader of the results window, as the
// model's text and as Windows-1252 bytes. It must neither overrun, crash
// nor hang, and every heading position it maps lies in the document.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QGuiApplication>
#include <QTextDocument>

#include "kit/codepage.h"
#include "kit/qt/rtf_document.h"
#include "kit/system/files.h"

namespace {
QGuiApplication* app = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  app = new QGuiApplication(*argc, *argv);
  // Seeds: the installed help file and report templates, when a folder asks for them.
  if (const char* seeds = std::getenv("KOLVANE_FUZZ_SEEDS")) {
    std::error_code ec;
    std::filesystem::create_directories(seeds, ec);
    for (const char* name : {"vaxo.rtf", "kolhead.rtf", "kolfoot.rtf", "kolhdr1.txt"})
      std::filesystem::copy_file(kit::program_folder() / name, std::filesystem::path(seeds) / name,
                                 std::filesystem::copy_options::overwrite_existing, ec);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& text : {bytes, kit::cp1252_to_utf8(bytes)}) {
    QTextDocument doc;
    const kit::qt::RtfDocumentResult result = kit::qt::read_rtf_document(text, doc);
    const std::int32_t last = doc.characterCount();
    for (std::int32_t at : {0, static_cast<std::int32_t>(text.size() / 2), static_cast<std::int32_t>(text.size())}) {
      const std::int32_t p = result.document_position(at);
      if (p < 0 || p > last) std::abort();
    }
  }
  return 0;
}
