#pragma once
// Random walks over the program as a user works it: every step is what the
// on-screen view delivers to the kit model for one thing the user does
// (a typed cell with its focus change, a chosen page or entry, a click, a
// drag in the editor, a shortcut, a closed window), followed by the
// program's dispatch of what was queued. After every step the walk checks
// what must always hold; a check runs on a copy of the whole program (a
// child process), so that it never changes the state the walk goes on from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace seq {

enum class Act {
  start,     // the program started, with the example task or without a task
  page,      // a tab page chosen
  cell,      // a cell entered and typed into
  mark,      // a block of cells marked
  value,     // a value entry entered, typed into and left
  text,      // a text entry entered, typed into and left
  choose,    // a combo box entry chosen
  click,     // a button, icon, toggle, menu entry, tool button or tree entry
  shortcut,  // Ctrl with a letter that a menu entry names
  drag,      // pointer pressed, moved and released in the editor's frame
  close,     // a window's close box
};

struct Step {
  Act act = Act::start;
  std::int32_t widget = 0;  // handle; start: 1 with the example task
  std::int32_t column = 0;  // cell column; shortcut: key code; choose: entry
  std::int32_t row = 0;     // cell row; mark: rows (column: columns in `extent`)
  std::int32_t extent = 0;  // mark: columns
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // drag, device pixels of the frame
  std::string text;                      // typed, UTF-8
  std::vector<std::uint32_t> answers;    // draws for the boxes the step brings
  std::string name;                      // as the user sees it (German UI)
  std::vector<std::string> boxes;        // seen in a run, with their answers (not encoded)
};

// One line that replays the step, and back.
std::string encode(const Step& step);
bool decode(const std::string& line, Step& step);

struct Fault {
  // "I1" .. "I6"; "I7": the graphic editor's "abbrechen" leaves the items
  // the pages inserted or deleted meanwhile as the pages left them
  std::string invariant;
  std::string detail;
  std::size_t at = 0;     // index of the step after which it was seen
};

struct Outcome {
  std::vector<Step> steps;     // as run (a failing walk: up to the fault)
  std::optional<Fault> fault;  // the first one seen
  std::int64_t steps_run = 0;
  std::vector<std::string> ignored;  // faults told and passed over
};

struct Limits {
  // Checks to make: empty for all, else the one named ("I3").
  std::string only;
  // Faults whose text holds one of these are told and passed over.
  std::vector<std::string> ignore;
};

// A new walk from the seed, each in a process of its own started for it.
Outcome run_walk(std::uint64_t seed, std::int32_t steps, const Limits& limits = {});
// The steps replayed in a process of their own, checked after each.
Outcome replay(const std::vector<Step>& steps, const Limits& limits = {});
// The shortest list of the steps found that still shows a fault of the same
// invariant (removal of chunks, then of single steps), each try replayed
// from a fresh start; at most `tries` replays.
std::vector<Step> shorten(const std::vector<Step>& steps, const Fault& fault, std::int32_t tries,
                          const Limits& limits = {});

// A walk's steps as the user sees them, numbered.
std::string describe(const std::vector<Step>& steps);

}  // namespace seq
