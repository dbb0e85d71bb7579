// Modal boxes and the file browser: every one goes through the responder.
#include <algorithm>

#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "kit/gui/store.h"
#include "kit/system/files.h"

using namespace kit::gui;
using namespace kit::gui::detail;

namespace {

// The user sees every path of a box as the host names it.
BoxRequest request(BoxKind kind, std::string_view title, std::string_view text) {
  BoxRequest r;
  r.kind = kind;
  r.title = kit::shown_text(text_in(title));
  r.text = kit::shown_text(text_in(text));
  return r;
}

// Windows-1252 bytes into a field, filled up with blanks (they fit: checked).
void put(std::string_view cp1252, char* field, std::int32_t length) {
  const std::size_t n = std::min(cp1252.size(), static_cast<std::size_t>(length));
  std::copy_n(cp1252.data(), n, field);
  std::fill(field + n, field + length, ' ');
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
  // Proposed as host paths, so that a proposal taken unchanged comes back
  // as a host path, which the program takes in the form it proposed.
  r.file_name = kit::shown_text(text_in({file_name, static_cast<std::size_t>(name_length)}));
  r.folder = kit::shown_text(text_in({folder, static_cast<std::size_t>(folder_length)}));
  const std::string path = responder().respond(r).path;

  const std::size_t cut = path.rfind('/');
  std::string dir = cut == std::string::npos ? std::string() : path.substr(0, cut);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  // A file in the host root: its folder is the root's drive alone.
  if (cut == 0) dir = "/";
  // A choice that the fields could hold only altered counts as a cancel, so
  // that no other file than the one chosen is read or written. The whole
  // path is checked for backslashes inside its names (a name alone such as
  // "c:\x.qvd" would pass for a path with a drive), each field for its end
  // and its length.
  kit::ProgramPath checked[] = {kit::program_path_of(path, std::string::npos),
                                kit::program_path_of(dir, static_cast<std::size_t>(folder_length)),
                                kit::program_path_of(name, static_cast<std::size_t>(name_length))};
  if (checked[1].path.size() > 2 && checked[1].path.back() == '\\') checked[1].path.pop_back();
  const kit::ProgramPath* refused = nullptr;
  for (const kit::ProgramPath& p : checked)
    if (!refused && !p.taken()) refused = &p;
  if (refused && !name.empty()) kit::show_refused_path("Dateiauswahl", {}, refused->refusal, path);
  const bool chosen = !name.empty() && !refused;
  put(chosen ? checked[2].path : std::string(), file_name, name_length);
  put(chosen ? checked[1].path : std::string(), folder, folder_length);
}

void kit::show_refused_path(std::string_view title, std::string_view text, std::string_view refusal,
                            std::string_view utf8_path) {
  BoxRequest r = request(BoxKind::error, title, text);
  r.text.append(refusal).append(utf8_path);
  responder().respond(r);
}
