#pragma once
// Every modal box, question and file browser of the program goes through
// one responder. Without a view the default responder answers each box with
// its default and writes it to standard error, so that a run without a user
// never waits; tests install a scripted responder; the on-screen view
// installs one that shows real dialogs.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kit::gui {

enum class BoxKind { error, info, message, file_browser };

struct BoxRequest {
  BoxKind kind = BoxKind::info;
  std::string title;  // UTF-8
  std::string text;   // UTF-8; "|" separates lines
  std::int32_t icon = 0;     // message boxes
  std::int32_t buttons = 0;  // message boxes
  std::int32_t mode = 0;     // file browser: 0 an existing file, 1 a file to write
  std::string filter;        // file browser, UTF-8
  std::string file_name;     // file browser: shown first, UTF-8
  std::string folder;
};

struct BoxAnswer {
  std::int32_t code = 0;  // message boxes: 6 yes, 7 no, 4 OK, 2 cancel
  std::string path;       // file browser: the chosen file, UTF-8; empty: cancelled
};

class Responder {
 public:
  virtual ~Responder() = default;
  virtual BoxAnswer respond(const BoxRequest& request) = 0;
};

// What a box gets when nobody answers: its first button (yes, OK); a file
// browser is cancelled.
BoxAnswer default_answer(const BoxRequest& request);

// Writes each box to standard error and gives the default answer.
class StandardErrorResponder : public Responder {
 public:
  BoxAnswer respond(const BoxRequest& request) override;
};

// Answers questions and file browsers in the order scripted and records
// every box. Error and information boxes take no answer. A box asked for
// beyond the script gets its default answer and is counted as unscripted.
class ScriptedResponder : public Responder {
 public:
  ScriptedResponder& answer(std::int32_t code);
  ScriptedResponder& choose_file(std::string utf8_path);
  ScriptedResponder& cancel_file();
  // Takes the browser's proposal unchanged, as a user pressing OK would:
  // the proposed name, in the proposed folder unless the name is a path.
  ScriptedResponder& accept_proposal();

  BoxAnswer respond(const BoxRequest& request) override;

  const std::vector<BoxRequest>& boxes() const { return boxes_; }
  std::size_t unused_answers() const { return script_.size(); }
  std::int32_t unscripted() const { return unscripted_; }

 private:
  std::deque<BoxAnswer> script_;
  std::vector<BoxRequest> boxes_;
  std::int32_t unscripted_ = 0;
};

// The responder in use; the standard-error one until another is set.
Responder& responder();
// nullptr returns to the standard-error responder. The caller keeps the
// responder alive while it is set.
void set_responder(Responder* r);

// Sets a responder for the life of the guard.
class ResponderScope {
 public:
  explicit ResponderScope(Responder& r) : previous_(&responder()) { set_responder(&r); }
  ~ResponderScope() { set_responder(previous_); }
  ResponderScope(const ResponderScope&) = delete;
  ResponderScope& operator=(const ResponderScope&) = delete;

 private:
  Responder* previous_;
};

}  // namespace kit::gui
