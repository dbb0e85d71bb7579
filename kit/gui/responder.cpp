#include "kit/gui/responder.h"

#include <cstdio>
#include <string>

#include "kit/gui/records.h"

namespace kit::gui {

namespace {
StandardErrorResponder standard_error_responder;
Responder* current = &standard_error_responder;

const char* kind_name(BoxKind kind) {
  switch (kind) {
    case BoxKind::error: return "Fehler";
    case BoxKind::info: return "Information";
    case BoxKind::message: return "Frage";
    case BoxKind::file_browser: return "Dateiauswahl";
  }
  return "";
}

// A box's text as it reads in the terminal: each of its lines ("|" parts
// them, as in the box) on a line of its own, indented under the title; the
// empty lines at its end left out.
std::string terminal_text(const std::string& text) {
  std::string out = text.substr(0, text.find_last_not_of('|') + 1);
  for (std::size_t at = out.find('|'); at != std::string::npos; at = out.find('|', at + 3)) out.replace(at, 1, "\n  ");
  return out;
}
}  // namespace

BoxAnswer default_answer(const BoxRequest& request) {
  BoxAnswer a;
  if (request.kind == BoxKind::message)
    a.code = request.buttons == buttons_yes_no ? answer_yes : answer_ok;
  else if (request.kind != BoxKind::file_browser)
    a.code = answer_ok;
  return a;
}

BoxAnswer StandardErrorResponder::respond(const BoxRequest& request) {
  const BoxAnswer a = default_answer(request);
  // Title and text are data, never a format.
  std::fprintf(stderr, "[%s] %s: %s", kind_name(request.kind), request.title.c_str(),
               terminal_text(request.text).c_str());
  if (request.kind == BoxKind::message) std::fprintf(stderr, " -> %d", a.code);
  if (request.kind == BoxKind::file_browser) std::fprintf(stderr, " -> abgebrochen");
  std::fputc('\n', stderr);
  return a;
}

ScriptedResponder& ScriptedResponder::answer(std::int32_t code) {
  script_.push_back(BoxAnswer{code, {}});
  return *this;
}

ScriptedResponder& ScriptedResponder::choose_file(std::string utf8_path) {
  script_.push_back(BoxAnswer{0, std::move(utf8_path)});
  return *this;
}

namespace {
// Marks a scripted answer that takes the browser's proposal.
constexpr std::int32_t proposal_taken = -1;
}  // namespace

ScriptedResponder& ScriptedResponder::accept_proposal() {
  script_.push_back(BoxAnswer{proposal_taken, {}});
  return *this;
}

ScriptedResponder& ScriptedResponder::cancel_file() {
  script_.push_back(BoxAnswer{});
  return *this;
}

BoxAnswer ScriptedResponder::respond(const BoxRequest& request) {
  boxes_.push_back(request);
  if (request.kind == BoxKind::error || request.kind == BoxKind::info) return default_answer(request);
  if (script_.empty()) {
    ++unscripted_;
    return default_answer(request);
  }
  BoxAnswer a = script_.front();
  script_.pop_front();
  if (a.code == proposal_taken) {
    a.code = 0;
    if (request.kind == BoxKind::file_browser && !request.file_name.empty())
      a.path = request.file_name.front() == '/' || request.folder.empty() ? request.file_name
                                                                            : request.folder + "/" + request.file_name;
  }
  return a;
}

Responder& responder() { return *current; }

void set_responder(Responder* r) { current = r ? r : &standard_error_responder; }

}  // namespace kit::gui
