// Modal boxes and the file browser: every one goes through the responder.
#include "kit/codepage.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "kit/gui/store.h"

using namespace kit::gui;
using namespace kit::gui::detail;

namespace {

BoxRequest request(BoxKind kind, std::string_view title, std::string_view text) {
  BoxRequest r;
  r.kind = kind;
  r.title = text_in(title);
  r.text = text_in(text);
  return r;
}

void blank(char* text, std::int32_t length) { text_out({}, text, length); }

// A chosen path that the program could not hold as it is: reported, and
// taken as a cancel rather than cut or altered, so that no other file than
// the one chosen is read or written.
bool fits(const std::string& utf8, std::int32_t length, const std::string& path) {
  const std::string cp = kit::utf8_to_cp1252(utf8);
  const char* reason = nullptr;
  if (kit::cp1252_to_utf8(cp) != utf8)
    reason = "Der Pfad enthält Zeichen, die das Programm nicht darstellen kann:|";
  else if (static_cast<std::int32_t>(cp.size()) > length)
    reason = "Der Pfad ist für das Programm zu lang:|";
  if (!reason) return true;
  BoxRequest r;
  r.kind = BoxKind::error;
  r.title = "Dateiauswahl";
  r.text = std::string(reason) + path;
  responder().respond(r);
  return false;
}

}  // namespace

std::int32_t GMDISPLAYMESSAGEBOX(std::string_view title, std::string_view text, std::int32_t icon,
                                 std::int32_t buttons) {
  BoxRequest r = request(BoxKind::message, title, text);
  r.icon = icon;
  r.buttons = buttons;
  return responder().respond(r).code;
}

void GMDISPLAYERRORBOX(std::string_view title, std::string_view text) {
  responder().respond(request(BoxKind::error, title, text));
}

void GMDISPLAYINFOBOX(std::string_view title, std::string_view text) {
  responder().respond(request(BoxKind::info, title, text));
}

void GMFILEBROWSER(char* file_name, std::int32_t name_length, char* folder,
                   std::int32_t folder_length, std::string_view filter, std::int32_t mode,
                   std::string_view title) {
  if (!file_name || !folder || name_length <= 0 || folder_length <= 0) return;
  BoxRequest r = request(BoxKind::file_browser, title, {});
  r.mode = mode;
  r.filter = text_in(filter);
  r.file_name = text_in({file_name, static_cast<std::size_t>(name_length)});
  r.folder = text_in({folder, static_cast<std::size_t>(folder_length)});
  const std::string path = responder().respond(r).path;

  const std::size_t cut = path.find_last_of("/\\");
  std::string dir = cut == std::string::npos ? std::string() : path.substr(0, cut);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  if (name.empty() || !fits(name, name_length, path) || !fits(dir, folder_length, path)) {
    blank(file_name, name_length);
    blank(folder, folder_length);
    return;
  }
  text_out(name, file_name, name_length);
  text_out(dir, folder, folder_length);
}
