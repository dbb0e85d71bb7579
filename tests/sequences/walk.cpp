#include "tests/sequences/walk.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor_state.h"
#include "forms/export_dialog_widgets.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/cell_choice_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/parallel_shift_dialog_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/records.h"
#include "kit/gui/responder.h"
#include "kit/system/clock.h"
#include "kit/system/files.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/event_loop.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_commands.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/support/program_start.h"

namespace seq {

namespace gui = kit::gui;
namespace fs = std::filesystem;
using std::int32_t;

// ---------------------------------------------------------------- steps

namespace {

const char* act_word(Act a) {
  switch (a) {
    case Act::start: return "start";
    case Act::page: return "page";
    case Act::cell: return "cell";
    case Act::mark: return "mark";
    case Act::value: return "value";
    case Act::text: return "text";
    case Act::choose: return "choose";
    case Act::click: return "click";
    case Act::shortcut: return "shortcut";
    case Act::drag: return "drag";
    case Act::close: return "close";
  }
  return "?";
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Reads a quoted text at `at`; false when there is none.
bool unquote(const std::string& line, std::size_t& at, std::string& out) {
  while (at < line.size() && line[at] == ' ') ++at;
  if (at >= line.size() || line[at] != '"') return false;
  out.clear();
  for (++at; at < line.size(); ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) {
      out += line[++at];
    } else if (line[at] == '"') {
      ++at;
      return true;
    } else {
      out += line[at];
    }
  }
  return false;
}

}  // namespace

std::string encode(const Step& s) {
  std::ostringstream o;
  o << act_word(s.act) << ' ' << s.widget << ' ' << s.column << ' ' << s.row << ' ' << s.extent << ' ' << s.x0
    << ' ' << s.y0 << ' ' << s.x1 << ' ' << s.y1 << ' ' << quoted(s.text) << " [";
  for (std::size_t i = 0; i < s.answers.size(); ++i) o << (i ? "," : "") << s.answers[i];
  o << "] " << quoted(s.name);
  return o.str();
}

bool decode(const std::string& line, Step& s) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word)) return false;
  bool known = false;
  for (int a = 0; a <= static_cast<int>(Act::close); ++a)
    if (word == act_word(static_cast<Act>(a))) {
      s.act = static_cast<Act>(a);
      known = true;
    }
  if (!known) return false;
  if (!(in >> s.widget >> s.column >> s.row >> s.extent >> s.x0 >> s.y0 >> s.x1 >> s.y1)) return false;
  std::size_t at = static_cast<std::size_t>(in.tellg());
  if (!unquote(line, at, s.text)) return false;
  while (at < line.size() && line[at] == ' ') ++at;
  if (at >= line.size() || line[at] != '[') return false;
  const std::size_t end = line.find(']', at);
  if (end == std::string::npos) return false;
  s.answers.clear();
  std::string list = line.substr(at + 1, end - at - 1);
  std::replace(list.begin(), list.end(), ',', ' ');
  std::istringstream answers(list);
  for (std::uint32_t a = 0; answers >> a;) s.answers.push_back(a);
  at = end + 1;
  return unquote(line, at, s.name);
}

std::string describe(const std::vector<Step>& steps) {
  std::ostringstream o;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    o << "  " << (i + 1) << ". " << steps[i].name << '\n';
    for (const std::string& b : steps[i].boxes) o << "       Box " << b << '\n';
  }
  return o.str();
}

// ---------------------------------------------------------------- the walk's folders

namespace {

struct Folders {
  fs::path root;     // everything of one run
  fs::path project;  // the task folder the browsers show
  fs::path check;    // scratch files of the checks
};

Folders& folders() {
  static Folders f;
  return f;
}

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

bool file_exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// Sets up a fresh folder tree with the example task, another task and a
// file that only pretends to be a task, and points the program at it.
void make_folders() {
  char tmpl[] = "/tmp/vaxo-seq-XXXXXX";
  const char* base = std::getenv("TMPDIR");
  std::string pattern = (base && *base ? std::string(base) : std::string("/tmp")) + "/vaxo-seq-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  if (!made) made = mkdtemp(tmpl);
  Folders& f = folders();
  f.root = made ? made : "/tmp";
  f.project = f.root / "Projekt Süd";
  f.check = f.root / "check";
  for (const char* sub : {"shared", "config", "cwd", "check"}) fs::create_directories(f.root / sub);
  fs::create_directories(f.project);
  fs::copy_file(kit::program_folder() / "beispiel.qvd", f.project / "beispiel.qvd");
  fs::copy_file(fs::path(KOLVANE_SEQUENCE_FIXTURES) / "wohnanlage_saeulen.qvd", f.project / "andere.qvd");
  std::ofstream(f.project / "andere.rtf") << "{\\rtf1 Bericht der anderen Aufgabe\\par}";
  std::ofstream(f.project / "kaputt.qvd") << "Dies ist keine Aufgabe.\n";
  setenv("KOLVANE_REGISTRY", (f.root / "registry.ini").c_str(), 1);
  setenv("KOLVANE_DATA", (f.root / "shared").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (f.root / "config").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::error_code ec;
  fs::current_path(f.root / "cwd", ec);
}

void remove_folders() {
  std::error_code ec;
  if (!folders().root.empty() && !std::getenv("KOLVANE_KEEP_TEST_FILES")) fs::remove_all(folders().root, ec);
}

fs::path task_host_path() {
  if (task_paths.task_path.empty()) return {};
  return kit::host_path(task_paths.task_path.trimmed());
}

fs::path report_of(const fs::path& task) {
  fs::path r = task;
  return r.replace_extension(".rtf");
}

// The walk's clock: every reading a millisecond later, so that no waiting
// loop of the program waits on a clock that stands still; a press and its
// release get times of their own.
std::int64_t clock_ms = 0;
constexpr std::int64_t noon = 1765886400;

void tick_clock() {
  kit::set_clock_source([] {
    const std::int64_t ms = ++clock_ms;
    return kit::ClockReading{noon + ms / 1000, static_cast<std::int32_t>((ms % 1000) * 1000)};
  });
}
void clock_at(std::int64_t ms) {
  clock_ms = ms;
  kit::set_clock_source([ms] {
    return kit::ClockReading{noon + ms / 1000, static_cast<std::int32_t>((ms % 1000) * 1000)};
  });
}

// ---------------------------------------------------------------- answers to the boxes

// Answers every box from the draws of the step that brings it: questions
// either way, file browsers with a file of the project folder, a new name,
// the proposal, or a cancel.
class WalkResponder : public gui::Responder {
 public:
  void begin(const std::vector<std::uint32_t>* draws) {
    draws_ = draws;
    next_ = 0;
    seen.clear();
  }

  gui::BoxAnswer respond(const gui::BoxRequest& r) override {
    gui::BoxAnswer a = gui::default_answer(r);
    std::string said;
    if (r.kind == gui::BoxKind::message) {
      const std::uint32_t d = draw();
      if (r.buttons == buttons_yes_no) {
        a.code = d % 5 < 3 ? answer_yes : answer_no;
        said = a.code == answer_yes ? "Ja" : "Nein";
      } else if (r.buttons == buttons_ok_cancel) {
        a.code = d % 3 < 2 ? answer_ok : answer_cancel;
        said = a.code == answer_ok ? "OK" : "Abbrechen";
      } else {
        said = "OK";
      }
    } else if (r.kind == gui::BoxKind::file_browser) {
      a.path = choose_file(r, draw());
      said = a.path.empty() ? "abgebrochen" : fs::path(a.path).filename().string();
    } else {
      said = "OK";
    }
    seen.push_back("\"" + r.title + "\" -> " + said);
    texts.push_back(r.title + ": " + r.text);
    return a;
  }

  std::vector<std::string> seen;   // of this step
  std::vector<std::string> texts;  // of the walk

 private:
  std::uint32_t draw() {
    if (!draws_ || next_ >= draws_->size()) return 0;
    return (*draws_)[next_++];
  }

  static std::string extension_of(const gui::BoxRequest& r) {
    const std::string proposal = fs::path(r.file_name).extension().string();
    if (!proposal.empty()) return proposal;
    const std::size_t star = r.filter.find("*.");
    if (star == std::string::npos) return ".qvd";
    std::size_t end = star + 2;
    while (end < r.filter.size() && std::isalnum(static_cast<unsigned char>(r.filter[end]))) ++end;
    return r.filter.substr(star + 1, end - star - 1);
  }

  static std::vector<fs::path> files_with(const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folders().project, ec)) {
      std::string x = e.path().extension().string();
      std::string want = extension;
      std::transform(x.begin(), x.end(), x.begin(), ::tolower);
      std::transform(want.begin(), want.end(), want.begin(), ::tolower);
      if (x == want) found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  static std::string choose_file(const gui::BoxRequest& r, std::uint32_t d) {
    const std::string extension = extension_of(r);
    const std::vector<fs::path> files = files_with(extension);
    if (r.mode == browse_existing_file) {
      // every file of the kind, or a cancel
      const std::uint32_t n = static_cast<std::uint32_t>(files.size()) + 1;
      const std::uint32_t k = d % n;
      return k < files.size() ? files[k].string() : std::string();
    }
    switch (d % 6) {
      case 0:
      case 1: {  // the proposal as it stands
        if (r.file_name.empty()) return (folders().project / ("neu" + extension)).string();
        return r.file_name.front() == '/' || r.folder.empty() ? r.file_name : r.folder + "/" + r.file_name;
      }
      case 2:
        return (folders().project / ("Neue Aufgabe " + std::to_string(d / 6 % 3) + extension)).string();
      case 3:
        if (!files.empty()) return files[d / 6 % files.size()].string();
        return (folders().project / ("neu" + extension)).string();
      case 4:
        return (folders().project / ("Bericht, Ä" + extension)).string();
      default:
        return {};
    }
  }

  const std::vector<std::uint32_t>* draws_ = nullptr;
  std::size_t next_ = 0;
};

// Boxes a check's copy of the program meets get their default.
class QuietResponder : public gui::Responder {
 public:
  gui::BoxAnswer respond(const gui::BoxRequest& r) override {
    texts.push_back(r.title + ": " + r.text);
    return gui::default_answer(r);
  }
  std::vector<std::string> texts;
};

// ---------------------------------------------------------------- driving the program

// Every callback queued, through the dispatch; false when it does not end.
bool take_events() {
  for (int n = 0; n < 5000; ++n) {
    if (gui::pending_callbacks().empty()) return true;
    dispatch_callback(GMACTION(program_state.current_action));
  }
  return gui::pending_callbacks().empty();
}

const gui::Widget* widget(int32_t h) { return gui::find_widget(h); }

bool shown(int32_t window) {
  const gui::Widget* w = widget(window);
  return w && w->visible && w->status >= status_active;
}

// The entry gets the focus first, as a click into it gives: its select
// callback.
void enter(int32_t h) {
  const gui::Widget* w = widget(h);
  if (w && w->select_id != 0 && gui::focus_widget() != h) {
    gui::focus(h);
    take_events();
  }
}

// Performs the step; false when the user could not do it in this state.
bool perform(const Step& s) {
  switch (s.act) {
    case Act::start:
      return true;
    case Act::page:
      return gui::choose_page(s.widget);
    case Act::cell:
      if (!gui::select_cell(s.widget, s.column, s.row)) return false;
      take_events();
      return gui::type_cell(s.widget, s.column, s.row, s.text);
    case Act::mark:
      return gui::select_cells(s.widget, s.column, s.row, std::max(1, s.extent), std::max(1, static_cast<int32_t>(s.x0)));
    case Act::value:
      if (!gui::is_reachable(s.widget)) return false;
      enter(s.widget);
      return gui::type_value(s.widget, s.text);
    case Act::text:
      if (!gui::is_reachable(s.widget)) return false;
      enter(s.widget);
      return gui::type_text(s.widget, s.text);
    case Act::choose:
      return gui::choose_entry(s.widget, s.column);
    case Act::click:
      return gui::click(s.widget);
    case Act::shortcut:
      return gui::press_menu_shortcut(s.column);
    case Act::drag: {
      const int32_t frame = graphic_edit_dialog_widgets.edit_frame;
      if (!gui::is_reachable(frame)) return false;
      const std::int64_t t = clock_ms + 10000;
      clock_at(t);
      if (!gui::pointer_press(frame, s.x0, s.y0)) return false;
      take_events();
      const bool moved = s.x0 != s.x1 || s.y0 != s.y1;
      if (moved) {
        gui::pointer_move(frame, s.x1, s.y1);
        take_events();
      }
      clock_at(t + (moved ? 1000 : 50));
      gui::pointer_release(frame, s.x1, s.y1);
      tick_clock();
      return true;
    }
    case Act::close:
      return gui::close_window(s.widget);
  }
  return false;
}

// ---------------------------------------------------------------- the checks' copies of the program

struct ChildResult {
  bool ended = false;  // exited normally
  int status = 0;      // exit code, or the signal
  std::string out;
};

// What a forked child wrote into the pipe's read end `fd` until it ended,
// and how it ended; the read end is closed.
ChildResult wait_for_child(pid_t pid, int fd) {
  ChildResult r;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      r.out.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(fd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.ended = WIFEXITED(status);
  r.status = r.ended ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : -1);
  return r;
}

// Runs `work` in a copy of this process and gives back what it wrote.
ChildResult in_copy(const std::function<std::string()>& work, unsigned seconds = 60) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    alarm(seconds);
    std::string out;
    int code = 0;
    QuietResponder quiet;
    gui::set_responder(&quiet);
    try {
      out = work();
    } catch (const FatalError& e) {
      out = std::string("!FatalError: ") + e.what();
      code = 3;
    } catch (const std::exception& e) {
      out = std::string("!exception: ") + e.what();
      code = 3;
    }
    for (std::size_t at = 0; at < out.size();) {
      const ssize_t n = write(fds[1], out.data() + at, out.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    close(fds[1]);
    _exit(code);
  }
  close(fds[1]);
  return wait_for_child(pid, fds[0]);
}

// The task in memory as the program's own writer writes it, into a scratch
// file; the open task's path stays as it was.
std::string written_task(const std::string& name) {
  const fs::path file = folders().check / (name + "-" + std::to_string(getpid()) + ".qvd");
  const auto saved_path = task_paths.task_path;
  task_paths.task_path.assign(kit::program_path_of(file.string(), path_length).path);
  write_task_file();
  task_paths.task_path = saved_path;
  std::string bytes = read_bytes(file);
  std::error_code ec;
  fs::remove(file, ec);
  return bytes;
}

// Where two task files part: the first differing byte and the record count.
std::string where_they_differ(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::ostringstream o;
  o << "sizes " << a.size() << "/" << b.size() << ", first difference at byte " << i;
  // The record there: walk the length frames.
  std::size_t at = 0;
  int record = 0;
  while (at + 4 <= a.size()) {
    std::uint32_t len = 0;
    std::memcpy(&len, a.data() + at, 4);
    const std::size_t next = at + 8 + len;
    ++record;
    if (i < next) break;
    at = next;
  }
  int records_differing = 0;
  {
    std::size_t pa = 0, pb = 0;
    while (pa + 4 <= a.size() && pb + 4 <= b.size()) {
      std::uint32_t la = 0, lb = 0;
      std::memcpy(&la, a.data() + pa, 4);
      std::memcpy(&lb, b.data() + pb, 4);
      if (la != lb || a.compare(pa, 8 + la, b, pb, 8 + lb) != 0) ++records_differing;
      pa += 8 + la;
      pb += 8 + lb;
    }
  }
  o << " (record " << record << "), " << records_differing << " records differ";
  // The record's numbers, as 4-byte values, from where they part.
  if (at + 4 <= a.size() && at + 4 <= b.size() && i >= at + 4) {
    const std::size_t from = at + 4 + ((i - at - 4) / 4) * 4;
    o << "; at record offset " << (from - at - 4) << ":";
    for (const std::string* f : {&a, &b}) {
      o << (f == &a ? " was" : " now");
      for (std::size_t k = from; k < from + 12 && k + 4 <= f->size(); k += 4) {
        float v = 0;
        std::int32_t n = 0;
        std::memcpy(&v, f->data() + k, 4);
        std::memcpy(&n, f->data() + k, 4);
        o << " " << n << "/" << v;
      }
    }
  }
  return o.str();
}

// The number a typed text gives, as the readers take it (a decimal comma too).
bool number_in_text(std::string text, double& v) {
  std::replace(text.begin(), text.end(), ',', '.');
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

// What the input widgets of the notebook show of the task, as the readers
// take them. Only what the task holds is compared: the rows and pages of its
// items and the one entry row after a list's last row. What stands past them
// (the page of a deleted profile or step, rows outside a list) and hidden
// widgets are no task content. A number is compared by the value it holds:
// "19,5" as typed and "19.5" as an open shows it are the same number.
std::vector<std::string> widget_contents() {
  const TaskModel& t = task_model;
  std::set<int32_t> left_out;
  for (int32_t p = 1; p < static_cast<int32_t>(layer_page_widgets.load_curve_table.size()); ++p) {
    left_out.insert(layer_page_widgets.load_curve_table[static_cast<std::size_t>(p)]);
    left_out.insert(layer_page_widgets.unload_curve_table[static_cast<std::size_t>(p)]);
  }
  const auto profiles = static_cast<int32_t>(profile_slots);
  const auto layers = static_cast<int32_t>(layer_rows);
  const auto steps = static_cast<int32_t>(step_slots);
  // Pages of slots past the counts.
  for (int32_t p = t.profile_count + 1; p < profiles; ++p) left_out.insert(profile_page_widgets.profile_page_panel[p]);
  for (int32_t i = t.layer_count + 1; i < layers; ++i) left_out.insert(layer_page_widgets.layer_page_panel[i]);
  for (int32_t s = t.load_step_count + 1; s < steps; ++s) left_out.insert(load_step_page_widgets.step_page_panel[s]);
  // A task without load areas keeps no step kinds in its file (the areas'
  // records hold them): a limit of the format, not of a save or an open.
  const bool kinds_kept = t.rect_area_count > 0 || t.circ_area_count > 0;
  std::set<int32_t> kind_cells;
  if (!kinds_kept) {
    kind_cells.insert(load_steps_page_widgets.load_step_table);
    for (int32_t s = 1; s < steps; ++s) left_out.insert(cell_choice_widgets.step_kind_combos[s]);
  }
  // The rows (and columns) of a table that the task holds.
  std::map<int32_t, std::pair<int32_t, int32_t>> extent;  // table -> rows, columns (0: all)
  const auto list = [&](int32_t table, int32_t count) { extent[table] = {count + 1, 0}; };
  list(lists_page_widgets.layer_names_table, t.layer_count);
  list(lists_page_widgets.layer_values_table, t.layer_count);
  extent[lists_page_widgets.profile_levels_table] = {5 + t.layer_count, t.profile_count + 1};
  list(load_areas_page_widgets.rect_area_table, t.rect_area_count);
  list(load_areas_page_widgets.circ_area_table, t.circ_area_count);
  list(load_steps_page_widgets.load_step_table, t.load_step_count);
  list(mesh_page_widgets.triangle_table, t.triangle_count);
  list(evaluation_page_widgets.point_table, t.point_count);
  list(evaluation_page_widgets.isoline_table, t.isoline_count);
  list(evaluation_page_widgets.section_x_table, t.section_x_count);
  list(evaluation_page_widgets.section_y_table, t.section_y_count);
  for (int32_t p = 1; p < profiles; ++p) extent[profile_page_widgets.level_table[p]] = {3 + t.layer_count, 0};
  for (int32_t s = 1; s < steps; ++s) {
    const LoadStepPageWidgets& w = load_step_page_widgets;
    for (const int32_t table : {w.rect_load_table[s], w.rect_tri_load_table[s], w.rect_unload_table[s]})
      extent[table] = {t.rect_area_count, 0};
    for (const int32_t table : {w.circ_load_table[s], w.circ_unload_table[s]}) extent[table] = {t.circ_area_count, 0};
  }
  const auto within = [&](int32_t table, int32_t column, int32_t row) {
    if (column == 1 && kind_cells.contains(table)) return false;
    const auto it = extent.find(table);
    if (it == extent.end()) return true;
    return row <= it->second.first && (it->second.second == 0 || column <= it->second.second);
  };
  std::vector<std::string> out;
  std::function<void(int32_t)> walk = [&](int32_t h) {
    const gui::Widget* w = widget(h);
    if (!w || left_out.contains(h) || w->status == status_hidden) return;
    std::ostringstream s;
    bool input = false;
    switch (w->kind) {
      case WidgetKind::value_entry:
        // an empty entry reads as 0; the task holds 4-byte numbers
        input = true;
        s << static_cast<float>(gui::held_value(h));
        break;
      case WidgetKind::text_entry:
        input = w->text_mode == text_editable && w->activate_id != 0 && w->rich_text == 0;
        s << w->text;
        break;
      case WidgetKind::combo_box:
        input = true;
        s << w->chosen;
        break;
      case WidgetKind::toggle:
        input = true;
        s << w->toggle_state;
        break;
      case WidgetKind::value_array:
      case WidgetKind::text_array:
        input = true;
        for (int32_t r = 1; r <= w->table.rows; ++r)
          for (int32_t c = 1; c <= w->table.columns; ++c) {
            if (!within(h, c, r)) continue;
            const gui::Cell& cell = w->table.cells[w->table.cell_index(c, r)];
            // a number by the value it holds, however it is written; an
            // empty cell of a number table holds 0, a choice its text
            const double held = gui::cell_value(h, c, r);
            const bool blank = cell.text.find_first_not_of(' ') == std::string::npos;
            double v = 0;
            s << " |";
            if (cell.numeric || held != 0.0 || number_in_text(cell.text, v) ||
                (blank && w->kind == WidgetKind::value_array))
              s << static_cast<float>(held);
            else
              s << cell.text;
          }
        break;
      default:
        break;
    }
    // A choice widget of a table shows only while it is placed in a cell,
    // and holds task content only in a row the task holds.
    const gui::Widget* up = widget(w->parent);
    if (up && (up->kind == WidgetKind::value_array || up->kind == WidgetKind::text_array) &&
        (w->host_table == 0 || !within(w->host_table, w->host_column, w->host_row)))
      input = false;
    if (input) out.push_back("#" + std::to_string(h) + "/" + std::to_string(w->serial) + ": " + s.str());
    for (const int32_t child : w->children) walk(child);
  };
  walk(input_notebook_widgets.input_notebook);
  return out;
}

// The pages a widget lies on, by their tab titles, outermost first.
std::string page_of(int32_t h) {
  std::string where;
  for (const gui::Widget* w = widget(h); w; w = widget(w->parent)) {
    const gui::Widget* up = widget(w->parent);
    if (up && up->kind == WidgetKind::tab_box) where = "\"" + w->text + "\"" + (where.empty() ? "" : " / ") + where;
  }
  return "page " + where;
}

// The first widget (the same one, by handle and serial) that shows
// otherwise; widgets made or placed anew are not compared.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::map<std::string, std::string> after;
  for (const std::string& x : b) after[x.substr(0, x.find(':'))] = x;
  for (const std::string& x : a) {
    const auto it = after.find(x.substr(0, x.find(':')));
    if (it != after.end() && it->second != x)
      return "shown before: " + x.substr(0, 200) + " / after: " + it->second.substr(0, 200) + " (" +
             page_of(std::stoi(x.substr(1))) + ")";
  }
  return {};
}

// ---------------------------------------------------------------- what is observed around a step

struct FileState {
  std::map<std::string, std::string> files;  // name -> bytes (of the project folder)
};

FileState project_files() {
  FileState s;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folders().project, ec))
    if (e.is_regular_file(ec)) s.files[e.path().filename().string()] = read_bytes(e.path());
  return s;
}

bool wanted(const Limits& limits, const char* invariant) {
  return limits.only.empty() || limits.only == invariant;
}

// Steps by what they are to the input.
enum class Role {
  input,      // may change the input
  view,       // changes no input: a page, a mark, a copy, a window opened
  calculate,  // writes the report
  save,       // writes the task file
  replace,    // another task (open, new, delete, recent list)
  exporting,  // the export dialog and its file
};

Role role_of(const Step& s) {
  const MainMenuWidgets& m = main_menu_widgets;
  const ToolbarWidgets& t = toolbar_widgets;
  const ExportDialogWidgets& ex = export_dialog_widgets;
  switch (s.act) {
    case Act::start:
    case Act::page:
    case Act::mark:
      return Role::view;
    case Act::shortcut:
      return s.column == 3 ? Role::view : Role::input;
    case Act::close:
      if (s.widget == ex.dialog || s.widget == recent_tasks_dialog_widgets.dialog) return Role::view;
      return Role::input;
    default:
      break;
  }
  const int32_t w = s.widget;
  // the calculation and the input test write the report
  if (w == m.calculate_entry || w == t.calculate_button || w == m.check_input_entry || w == t.check_button ||
      w == calculation_page_widgets.start_button)
    return Role::calculate;
  if (w == m.save_entry || w == t.save_button || w == m.save_as_entry || w == t.save_as_button) return Role::save;
  if (w == m.new_task_entry || w == m.open_task_entry || w == m.delete_task_entry || w == t.new_task_button ||
      w == t.open_task_button || w == t.delete_task_button)
    return Role::replace;
  if (w == m.export_entry || w == t.export_button) return Role::exporting;
  for (const int32_t e : {ex.target_combo, ex.rect_area_entry, ex.from_corner_entry, ex.to_corner_entry,
                          ex.circ_area_entry, ex.direction_entry, ex.cancel_button, ex.ok_button})
    if (w == e) return Role::exporting;
  if (w == m.recent_tasks_entry || w == t.recent_tasks_button || w == m.edit_graphic_entry ||
      w == t.edit_graphic_button || w == m.check_input_entry || w == m.copy_entry)
    return Role::view;
  // An entry of a recent-task tree opens that task.
  if (const gui::Widget* x = widget(w); x && x->kind == WidgetKind::tree_entry) return Role::replace;
  return Role::input;
}

bool is_paste(const Step& s) {
  return (s.act == Act::shortcut && s.column == 22) || s.widget == main_menu_widgets.paste_entry ||
         s.widget == toolbar_widgets.paste_button;
}

// ---------------------------------------------------------------- the walker

class Walker {
 public:
  Walker(const Limits& limits, int out_fd) : limits_(limits), out_fd_(out_fd) {}

  // Runs one step and checks after it; false once a fault was seen.
  bool run(const Step& s, std::size_t index) {
    report("S " + encode(s));
    responder_.begin(&s.answers);
    if (s.act == Act::start) {
      start(s);
      return check_all(s, index, Before{});
    }
    const Before before = observe();
    alarm(120);
    const bool done = perform(s);
    if (done && !take_events()) return fail(index, "I6", "the dispatch does not end (more than 5000 callbacks)");
    alarm(0);
    for (const std::string& b : responder_.seen) report("B " + b);
    // KOLVANE_SEQUENCE_SHOW=handle: that table's cells after every step.
    if (const char* shown_table = std::getenv("KOLVANE_SEQUENCE_SHOW"))
      if (const gui::Widget* t = widget(std::string(shown_table) == "listen" ? lists_page_widgets.profile_levels_table
                                                                             : std::atoi(shown_table))) {
        std::string cells;
        for (int32_t r = 1; r <= t->table.rows; ++r) {
          cells += " |";
          for (int32_t c = 1; c <= t->table.columns; ++c) cells += " " + gui::cell_text(t->handle, c, r);
        }
        report("B table " + std::to_string(t->handle) + cells);
      }
    if (!done) return true;
    return check_all(s, index, before);
  }

  WalkResponder& responder() { return responder_; }

 private:
  struct Before {
    bool valid = false;
    fs::path task;
    FileState files;
    std::string bytes;  // the task in memory
    bool editor = false;                // the graphic editor stood open
    std::shared_ptr<const TaskModel> model;  // the task, while the editor stood open
  };

  // The kinds of items the editor's snapshot keeps, with their counts and
  // the task fields of their geometry.
  struct Kind {
    const char* name;
    int32_t TaskModel::*count;
    std::vector<std::string> fields;
  };
  static const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        {"Profile", &TaskModel::profile_count,
         {"profile_level", "profile_gw_before", "profile_gw_after", "profile_x", "profile_y"}},
        {"Rechteckflächen", &TaskModel::rect_area_count, {"rect_corner_x", "rect_corner_y"}},
        {"Kreisflächen", &TaskModel::circ_area_count, {"circ_center_x", "circ_center_y", "circ_level", "circ_radius"}},
        {"Berechnungspunkte", &TaskModel::point_count, {"point_x", "point_y"}},
        {"Schnitte parallel zu x", &TaskModel::section_x_count, {"section_x_coord"}},
        {"Schnitte parallel zu y", &TaskModel::section_y_count, {"section_y_coord"}},
    };
    return k;
  }

  void start(const Step& s) {
    std::vector<std::string> arguments;
    if (s.widget == 1) arguments.push_back((folders().project / "beispiel.qvd").string());
    tick_clock();
    started_ = test_env::start_program_afresh(arguments);
    take_events();
    baseline_.reset();
    if (s.widget == 1 && started_) {
      baseline_ = memory_bytes();
      baseline_task_ = task_host_path();
      chain_intact_ = true;
    }
  }

  void report(const std::string& line) {
    if (out_fd_ < 0) return;
    std::string l = line;
    std::replace(l.begin(), l.end(), '\n', ' ');
    l += '\n';
    const ssize_t n = write(out_fd_, l.data(), l.size());
    (void)n;
  }

  bool fail(std::size_t index, const std::string& invariant, const std::string& detail) {
    for (const std::string& known : limits_.ignore)
      if (!known.empty() && (invariant + " " + detail).find(known) != std::string::npos) {
        report("I " + std::to_string(index) + " " + invariant + " " + detail);
        return true;
      }
    report("F " + std::to_string(index) + " " + invariant + " " + detail);
    return false;
  }

  // The fields in which the task differs from the one the bytes hold.
  static std::string fields_against(const std::string& bytes) {
    const ChildResult r = in_copy([&bytes] {
      const auto now = std::make_unique<TaskModel>(task_model);
      const fs::path file = folders().check / ("against-" + std::to_string(getpid()) + ".qvd");
      std::ofstream(file, std::ios::binary) << bytes;
      task_paths.task_path.assign(kit::program_path_of(file.string(), path_length).path);
      read_task_file();
      std::error_code ec;
      fs::remove(file, ec);
      return task_difference::fields_that_differ(task_model, *now);
    });
    return r.out;
  }

  std::string memory_bytes() {
    const ChildResult r = in_copy([] { return written_task("memory"); });
    return r.ended && r.status == 0 ? r.out : std::string();
  }

  Before observe() {
    Before b;
    b.valid = true;
    b.task = task_host_path();
    b.files = project_files();
    if (!b.task.empty()) b.bytes = memory_bytes();
    b.editor = shown(graphic_edit_dialog_widgets.edit_window);
    if (b.editor) b.model = std::make_shared<const TaskModel>(task_model);
    return b;
  }

  // The kinds whose items the pages inserted or deleted (their count
  // changed) since the editor's last snapshot, while it stood open.
  std::set<std::string> renumbered_;
  std::int32_t seen_snapshot_serial_ = -1;

  void follow_the_snapshot(const Before& before) {
    if (!shown(graphic_edit_dialog_widgets.edit_window)) {
      renumbered_.clear();
      seen_snapshot_serial_ = -1;
      return;
    }
    const EditSnapshot& e = edit_snapshot;
    const EditSnapshot::Counts& c = e.snap_counts;
    const std::vector<int32_t> at_snapshot = {c.profiles, c.rects, c.circles, c.points, c.sections_x, c.sections_y};
    // A snapshot taken anew: the changes since count, those before not.
    const bool retaken = !before.editor || !before.model || e.snap_undo_serial != seen_snapshot_serial_;
    if (retaken) renumbered_.clear();
    seen_snapshot_serial_ = e.snap_undo_serial;
    for (std::size_t k = 0; k < kinds().size(); ++k) {
      const int32_t now = task_model.*kinds()[k].count;
      const bool changed = retaken ? now != at_snapshot[k] : now != (*before.model).*kinds()[k].count;
      if (changed) renumbered_.insert(kinds()[k].name);
    }
  }

  // I7: the editor's "abbrechen" takes back what the editor did. When the
  // editor changed nothing since its snapshot and the pages inserted or
  // deleted items of a kind, the snapshot's items are no longer those of
  // their numbers: the items of that kind stay as the pages left them.
  bool check_cancel(const Step& s, std::size_t index, const Before& before) {
    const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;
    const bool cancel = (s.act == Act::click && s.widget == ge.edit_cancel_button) ||
                        (s.act == Act::close && s.widget == ge.edit_window);
    if (!cancel || !before.editor || !before.model || shown(ge.edit_window) || renumbered_.empty()) return true;
    if (!edit_snapshot.snap_editor_serials.empty()) return true;
    const std::string differ = task_difference::fields_that_differ(*before.model, task_model);
    std::set<std::string> fields;
    std::istringstream names(differ);
    for (std::string f; names >> f;) fields.insert(f);
    for (const Kind& k : kinds()) {
      if (!renumbered_.contains(k.name)) continue;
      for (const std::string& f : k.fields)
        if (fields.contains(f))
          return fail(index, "I7",
                      std::string("\"abbrechen\" wrote the snapshot back by number onto ") + k.name +
                          " that the pages inserted or deleted meanwhile (" + differ + ")");
    }
    return true;
  }

  bool task_open() const { return !task_paths.task_path.empty(); }

  bool check_all(const Step& s, std::size_t index, const Before& before) {
    if (!started_) return fail(index, "I6", "the program did not start");
    if (wanted(limits_, "I1") && !check_typed(s, index)) return false;
    if (wanted(limits_, "I7") && !check_cancel(s, index, before)) return false;
    follow_the_snapshot(before);
    const fs::path task = task_host_path();
    const Role role = role_of(s);
    const std::string now = task.empty() ? std::string() : memory_bytes();
    if (task_open() && now.empty()) return fail(index, "I6", "the task cannot be written");

    // The baseline: the file as the program last wrote or read it.
    // (A file read keeps what the program makes of it: the task in memory.)
    const bool file_written = !task.empty() && before.valid && file_exists(task) &&
                              task.parent_path() == folders().project &&
                              (!before.files.files.contains(task.filename().string()) ||
                               before.files.files.at(task.filename().string()) != read_bytes(task));
    if (before.valid && (task != before.task || file_written || role == Role::replace)) {
      baseline_.reset();
      chain_intact_ = false;
      if (!task.empty() && file_exists(task) && undo_buffer.undo_count == 0) {
        baseline_ = file_written ? read_bytes(task) : now;
        baseline_task_ = task;
        chain_intact_ = true;
      }
    }
    if (is_paste(s) || undo_buffer.undo_command_lost != 0) chain_intact_ = false;
    if (!baseline_) drawn_bands_.reset();
    if (baseline_ && role == Role::calculate) drawn_bands_ = band_counts();

    // I5: a task replaced leaves nothing of the one before.
    if (before.valid && wanted(limits_, "I5") && role == Role::replace &&
        (task != before.task || refused_open())) {
      if (undo_buffer.undo_count != 0)
        return fail(index, "I5", std::to_string(undo_buffer.undo_count) + " undo entries of the task before are left");
      if (shown(graphic_edit_dialog_widgets.edit_window))
        return fail(index, "I5", "the graphic editor of the task before stands open");
      if (shown(rect_improvement_dialog_widgets.improvement_dialog) ||
          shown(circ_improvement_dialog_widgets.improvement_dialog))
        return fail(index, "I5", "a soil-improvement dialog of the task before stands open");
    }

    // I4: the report stays until the input changes; no foreign file touched.
    if (before.valid && wanted(limits_, "I4")) {
      const FileState after = project_files();
      std::set<std::string> owned;
      for (const fs::path& t : {before.task, task})
        if (!t.empty()) {
          owned.insert(t.filename().string());
          owned.insert(report_of(t).filename().string());
        }
      std::set<std::string> names;
      for (const auto& [n, b] : before.files.files) names.insert(n);
      for (const auto& [n, b] : after.files) names.insert(n);
      for (const std::string& n : names) {
        const bool was = before.files.files.contains(n);
        const bool is = after.files.contains(n);
        if (was && is && before.files.files.at(n) == after.files.at(n)) continue;
        const std::string ext = fs::path(n).extension().string();
        if (owned.contains(n)) {
          // the report: kept by every command that leaves the input as it is
          if (n == report_of(before.task).filename().string() && task == before.task && was &&
              (role == Role::view || role == Role::exporting || role == Role::save))
            return fail(index, "I4",
                        std::string("the report ") + n + (is ? " was changed" : " was deleted") +
                            " by a command that changes no input");
          continue;
        }
        if (role == Role::exporting && (ext == ".tpx" || ext == ".znk" || ext == ".TPX" || ext == ".ZNK")) continue;
        if ((role == Role::save || role == Role::replace || role == Role::calculate) && !was && is) continue;
        return fail(index, "I4", "the file " + n + (was ? (is ? " was changed" : " was deleted") : " was made") +
                                     ", which the command does not own");
      }
    }

    if (!task_open()) return true;

    // I3: a task not marked as changed is its file.
    if (wanted(limits_, "I3") && program_state.input_modified == 0 && baseline_ && baseline_task_ == task &&
        now != *baseline_) {
      const std::string fields = fields_against(*baseline_);
      // The export dialog's settings go into the task without marking it,
      // by design, and so does the number of bands a calculation drew
      // (the calculation derives it, the page shows it, the next run derives
      // it again); anything else does not.
      bool unmarked_by_design = !fields.empty();
      std::istringstream names(fields);
      for (std::string f; names >> f;)
        unmarked_by_design = unmarked_by_design && (f.rfind("export_", 0) == 0 ||
                                                    (f == "isoline_line_count" && drawn_bands_ &&
                                                     *drawn_bands_ == band_counts()));
      if (!unmarked_by_design)
        return fail(index, "I3",
                    "the task is not marked as changed, but differs from its file (" + fields + "): " +
                        where_they_differ(*baseline_, now));
    }

    // I1: a full reading of the window records nothing and changes nothing.
    if (wanted(limits_, "I1")) {
      const ChildResult r = in_copy([] {
        const std::string before_bytes = written_task("read-before");
        const auto before_task = std::make_unique<TaskModel>(task_model);
        const int32_t entries = undo_buffer.undo_count;
        const int32_t modified = program_state.input_modified;
        collect_input_texts();
        end_undo_command();
        const std::string after_bytes = written_task("read-after");
        std::string why;
        if (undo_buffer.undo_count != entries)
          why += std::to_string(undo_buffer.undo_count - entries) + " undo entries recorded; ";
        if (program_state.input_modified != modified) why += "input marked as changed; ";
        if (before_bytes != after_bytes)
          why += "task changed (" + task_difference::fields_that_differ(*before_task, task_model) +
                 "): " + where_they_differ(before_bytes, after_bytes);
        return why;
      });
      if (!r.ended || r.status != 0) return fail(index, "I6", "a full reading of the window failed: " + r.out);
      if (!r.out.empty()) return fail(index, "I1", "a full reading of the window: " + r.out);
    }

    // I2: save and open give the same bytes and the same widgets.
    if (wanted(limits_, "I2")) {
      const ChildResult r = in_copy([] {
        const fs::path file = folders().check / ("round-" + std::to_string(getpid()) + ".qvd");
        undo_buffer.undo_suppressed = 1;
        collect_input_texts();
        undo_buffer.undo_suppressed = 0;
        task_paths.task_path.assign(kit::program_path_of(file.string(), path_length).path);
        write_task_file();
        const std::string saved = read_bytes(file);
        const std::vector<std::string> shown_saved = widget_contents();
        const auto saved_task = std::make_unique<TaskModel>(task_model);
        program_state.input_modified = 0;
        // A page check's error would make the open ask for a file.
        program_state.error_state = 0;
        std::int32_t mode = 1;
        handle_open_task(mode);
        take_events();
        if (program_state.error_state == 1) {
          std::string boxes;
          if (const auto* q = dynamic_cast<QuietResponder*>(&gui::responder()))
            for (const std::string& t : q->texts) boxes += " [" + t + "]";
          return "the saved task cannot be opened:" + boxes;
        }
        const std::vector<std::string> shown_opened = widget_contents();
        undo_buffer.undo_suppressed = 1;
        collect_input_texts();
        undo_buffer.undo_suppressed = 0;
        const std::string again = written_task("round-again");
        std::error_code ec;
        fs::remove(file, ec);
        if (saved != again)
          return "saved, opened and saved again (" + task_difference::fields_that_differ(*saved_task, task_model) +
                 "): " + where_they_differ(saved, again);
        const std::string shown_differ = first_difference(shown_saved, shown_opened);
        if (!shown_differ.empty()) return "the opened task shows otherwise: " + shown_differ;
        return std::string();
      });
      if (!r.ended || r.status != 0) return fail(index, "I6", "save and open failed: " + r.out);
      if (!r.out.empty()) return fail(index, "I2", r.out);
    }

    // I3: undo back to the last save gives that file's bytes.
    if (wanted(limits_, "I3") && chain_intact_ && baseline_ && baseline_task_ == task && undo_buffer.undo_count > 0 &&
        undo_buffer.undo_count <= 3000) {
      const std::string baseline = *baseline_;
      const ChildResult r = in_copy([&baseline] {
        for (int n = 0; n < 3000 && undo_buffer.undo_count > 0; ++n) {
          const int32_t entries = undo_buffer.undo_count;
          undo_last_change();
          take_events();
          if (undo_buffer.undo_count >= entries) break;
        }
        const std::string bytes = written_task("undone");
        if (bytes != baseline)
          return "undone to the last save (" + fields_against(baseline) + "): " + where_they_differ(baseline, bytes);
        return std::string();
      });
      if (!r.ended || r.status != 0) return fail(index, "I6", "undo back to the save failed: " + r.out);
      if (!r.out.empty()) return fail(index, "I3", r.out);
    }
    return true;
  }

  bool refused_open() const {
    for (const std::string& b : responder_.seen)
      if (b.find("beschädigt") != std::string::npos) return true;
    return false;
  }

  // The numbers typed into cells since, each as its cell took it.
  struct Typed {
    int32_t table, column, row;
    double value;
    std::string step;
  };
  std::vector<Typed> typed_;

  // A typed number stays in its cell while the user types elsewhere, picks
  // entries or pages; the commands that move or restore cells forget them.
  bool check_typed(const Step& s, std::size_t index) {
    // The method page's level convention and ground elevation show every
    // level anew.
    const bool keeps = (s.act == Act::cell || s.act == Act::value || s.act == Act::text || s.act == Act::choose ||
                        s.act == Act::page || s.act == Act::mark || (s.act == Act::shortcut && s.column == 3)) &&
                       !is_under(s.widget, input_notebook_widgets.method_page) &&
                       !is_under(s.widget, graphic_edit_dialog_widgets.edit_window);
    if (!keeps) {
      typed_.clear();
      return true;
    }
    for (Typed& t : typed_) {
      if (s.act == Act::cell && s.widget == t.table) continue;
      const gui::Widget* w = widget(t.table);
      if (!w || t.column > w->table.columns || t.row > w->table.rows) continue;
      const gui::Cell& c = w->table.cells[w->table.cell_index(t.column, t.row)];
      double now = 0;
      // Leaving a page checks it, and may repair what it holds: what it
      // leaves is what stays from then on.
      if (s.act == Act::page) {
        if (number_in(c, now)) t.value = now;
        continue;
      }
      if (number_in(c, now) && static_cast<float>(now) != static_cast<float>(t.value)) {
        std::ostringstream o;
        o << "a typed value was put back: \"" << t.step << "\" held " << t.value << ", now " << now;
        return fail(index, "I1", o.str());
      }
    }
    std::erase_if(typed_, [&](const Typed& t) { return s.act == Act::cell && t.table == s.widget; });
    if (s.act == Act::cell)
      if (const gui::Widget* w = widget(s.widget); w && w->kind == WidgetKind::value_array)
        if (s.column <= w->table.columns && s.row <= w->table.rows) {
          const gui::Cell& c = w->table.cells[w->table.cell_index(s.column, s.row)];
          gui::Cell as_typed;
          as_typed.text = s.text;
          double typed = 0, held = 0;
          if (number_in(as_typed, typed) && number_in(c, held) && static_cast<float>(held) == static_cast<float>(typed) &&
              is_under(s.widget, input_notebook_widgets.input_notebook))
            typed_.push_back({s.widget, s.column, s.row, typed, s.name});
        }
    return true;
  }

  // The number a cell holds, as the readers take it (a decimal comma too).
  static bool number_in(const gui::Cell& c, double& v) {
    if (c.numeric) {
      v = c.value;
      return true;
    }
    return number_in_text(c.text, v);
  }

  static bool is_under(int32_t h, int32_t root) {
    for (const gui::Widget* w = widget(h); w; w = widget(w->parent))
      if (w->handle == root) return true;
    return false;
  }

  Limits limits_;
  int out_fd_;
  WalkResponder responder_;
  bool started_ = false;
  std::optional<std::string> baseline_;
  fs::path baseline_task_;
  bool chain_intact_ = false;
  // The numbers of isoline bands the last calculation since the baseline
  // left in the task.
  std::optional<std::vector<int32_t>> drawn_bands_;
  static std::vector<int32_t> band_counts() {
    const auto& c = task_model.isoline_line_count;
    return {c.begin(), c.end()};
  }
};

// ---------------------------------------------------------------- making steps

class Maker {
 public:
  explicit Maker(std::uint64_t seed) : rng_(seed) { new_phase(); }

  Step start() {
    Step s;
    s.act = Act::start;
    s.widget = pick(10) < 7 ? 1 : 0;
    s.name = s.widget == 1 ? "Start mit der Aufgabe beispiel.qvd" : "Start ohne Aufgabe";
    return s;
  }

  Step next() {
    if (--phase_left_ <= 0) new_phase();
    for (int tries = 0; tries < 50; ++tries) {
      Step s = any();
      if (s.widget != 0 || s.act == Act::shortcut) {
        for (int i = 0; i < 6; ++i) s.answers.push_back(static_cast<std::uint32_t>(rng_() % 1000));
        return s;
      }
    }
    Step s = menu(main_menu_widgets.undo_entry);
    return s;
  }

 private:
  std::uint32_t pick(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(rng_() % n); }
  template <class T>
  const T& one_of(const std::vector<T>& v) {
    return v[pick(static_cast<std::uint32_t>(v.size()))];
  }

  // What the user is after for a while: the walk goes in phases, each of
  // a mood the seed draws. A mood only weights the steps; any step may
  // still come.
  enum class Mood {
    plain,          // every step alike
    editing_pages,  // the graphic editor open, rows inserted, deleted and filled on the pages
    elevations,     // levels shown as elevations, typed on the profile pages and on "Listen"
  };

  void new_phase() {
    const std::uint32_t r = pick(100);
    mood_ = r < 40 ? Mood::plain : (r < 70 ? Mood::editing_pages : Mood::elevations);
    phase_left_ = 30 + static_cast<int32_t>(pick(50));
    last_profile_ = 0;
    page_edits_ = 0;
    edit_table_ = 0;
  }

  Step any() {
    const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;
    const std::uint32_t r = pick(100);
    const bool task = !task_paths.task_path.empty();
    const bool editor = shown(ge.edit_window);
    if (!editor) {
      page_edits_ = 0;
      saved_in_editor_ = false;
    }
    if (mood_ == Mood::editing_pages && task && !any_dialog_shown()) {
      if (!editor && r < 15) return menu(main_menu_widgets.edit_graphic_entry);
      // A save while the editor's changes stand, to be taken back after.
      if (editor && saved_in_editor_ && r >= 82 && r < 97) {
        Step s;
        s.act = pick(4) == 0 ? Act::close : Act::click;
        s.widget = s.act == Act::close ? ge.edit_window : ge.edit_cancel_button;
        s.name = s.act == Act::close ? "Graphik: Fenster schließen" : "Graphik: abbrechen";
        return s;
      }
      if (editor && (page_edits_ > 0 || !edit_snapshot.snap_editor_serials.empty()) && r >= 75 && r < 82) {
        saved_in_editor_ = true;
        return menu(pick(3) == 0 ? main_menu_widgets.save_as_entry : main_menu_widgets.save_entry);
      }
      if (editor && r >= 15 && r < 75)
        if (Step s = page_edit_step(); s.widget != 0) return s;
    }
    if (mood_ == Mood::elevations && task && !editor && !any_dialog_shown() && r < 50)
      if (Step s = elevation_step(); s.widget != 0) return s;
    if (editor && r < (mood_ == Mood::editing_pages ? 15u : 40u)) return editor_step();
    if (shown(export_dialog_widgets.dialog) && r < 55) return in_window(export_dialog_widgets.dialog, "Export");
    for (const int32_t d : {rect_improvement_dialog_widgets.improvement_dialog,
                            circ_improvement_dialog_widgets.improvement_dialog})
      if (shown(d) && r < 45) return in_window(d, "Bodenverbesserung");
    if (shown(parallel_shift_dialog_widgets.shift_dialog) && r < 45)
      return in_window(parallel_shift_dialog_widgets.shift_dialog, "Parallelverschiebung");
    if (shown(recent_tasks_dialog_widgets.dialog) && r < 45)
      return in_window(recent_tasks_dialog_widgets.dialog, "Aufgaben zuletzt verwendet");
    const std::uint32_t k = pick(100);
    if (k < 14) return page_step();
    if (k < 34) return command_step();
    if (k < 40) return shortcut_step();
    return in_page();
  }

  // ---- names

  static std::string plain(std::string t) {
    t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
    const std::size_t tab = t.find('\t');
    if (tab != std::string::npos) t.resize(tab);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }

  // The tab pages and the window above a widget, as "Seite A › B".
  static std::string where(int32_t h) {
    std::vector<std::string> path;
    std::string window;
    for (const gui::Widget* w = widget(h); w; w = widget(w->parent)) {
      const gui::Widget* up = widget(w->parent);
      if (up && up->kind == WidgetKind::tab_box && !w->text.empty()) path.push_back(plain(w->text));
      if (w->kind == WidgetKind::dialog) window = plain(w->text);
    }
    std::reverse(path.begin(), path.end());
    std::string out = window.empty() ? "Seite " : "Fenster \"" + window + "\" ";
    for (std::size_t i = 0; i < path.size(); ++i) out += (i ? " › " : "") + path[i];
    if (path.empty() && window.empty()) out = "Hauptfenster";
    return out;
  }

  static std::string label(int32_t h) {
    const gui::Widget* w = widget(h);
    if (!w) return "?";
    if (!w->text.empty() && w->kind != WidgetKind::value_entry && w->kind != WidgetKind::text_entry)
      return plain(w->text);
    if (!w->tooltip.empty()) return plain(w->tooltip);
    // the caption left of an entry: the text entry just before it
    if (const gui::Widget* p = widget(w->parent)) {
      int32_t previous = 0;
      for (const int32_t c : p->children) {
        if (c == h) break;
        const gui::Widget* x = widget(c);
        if (x && x->kind == WidgetKind::text_entry && x->text_mode == text_display_only && !x->text.empty()) previous = c;
      }
      if (previous) return plain(widget(previous)->text);
    }
    return "Feld " + std::to_string(h);
  }

  // ---- texts to type

  // The number as a user types it from what a cell shows: two decimals.
  static std::string exact_text(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string t = buffer;
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
  }

  std::string number_text(double v) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    const std::uint32_t d = pick(3);
    o.precision(d == 0 ? 0 : (d == 1 ? 1 : 2));
    o << v;
    std::string t = o.str();
    if (t == "-0") t = "0";
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
  }

  std::string some_number(double current, const std::vector<double>& pool) {
    const std::uint32_t r = pick(100);
    if (r < 8) return "";
    if (r < 28 && !pool.empty()) return number_text(one_of(pool));
    if (r < 48) return number_text(current);
    if (r < 75) return number_text(current + (static_cast<double>(pick(41)) - 20.0) * 0.5);
    if (r < 85) return number_text(static_cast<double>(pick(4)));
    return number_text(static_cast<double>(pick(2000)) / 10.0);
  }

  std::string some_name() {
    static const std::vector<std::string> names = {
        "Sand, schluffig", "Kies, sandig; Körnung 0/32", "Geschiebemergel, grün", "Auffüllung", "Ton 1.5",
        "Lehm äöü ß", "", "BK 1", "BK 2, Süd", "Öl-Tank", "1,3", "2"};
    return one_of(names);
  }

  // The numbers a cell's user may type: what the table shows, and for the
  // levels of a profile what the task holds for them (an elevation typed
  // equal to a depth, or the reverse).
  std::vector<double> pool_of(int32_t table) {
    std::vector<double> pool;
    const gui::Widget* w = widget(table);
    if (w)
      for (const gui::Cell& c : w->table.cells)
        if (c.numeric) pool.push_back(c.value);
    const ProfilePageWidgets& pw = profile_page_widgets;
    for (int32_t p = 1; p < static_cast<int32_t>(pw.level_table.size()); ++p)
      if (pw.level_table[static_cast<std::size_t>(p)] == table)
        for (int32_t k = 0; k <= task_model.layer_count; ++k) {
          const float depth = task_model.profile_level[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)];
          pool.push_back(depth);
          pool.push_back(depth);
        }
    if (pool.size() > 60) pool.resize(60);
    return pool;
  }

  static int32_t level_table_profile(int32_t table) {
    const ProfilePageWidgets& pw = profile_page_widgets;
    for (std::size_t p = 1; p < pw.level_table.size(); ++p)
      if (pw.level_table[p] == table) return static_cast<int32_t>(p);
    return 0;
  }

  // ---- the widgets a user can act on in a part of a window

  // Descends through chosen tab pages only: what the window shows.
  static void actionable(int32_t h, std::vector<int32_t>& out) {
    const gui::Widget* w = widget(h);
    if (!w || w->status < status_active) return;
    if ((w->kind == WidgetKind::dialog) && !w->visible) return;
    switch (w->kind) {
      case WidgetKind::value_entry:
      case WidgetKind::combo_box:
      case WidgetKind::toggle:
      case WidgetKind::push_button:
      case WidgetKind::value_array:
      case WidgetKind::text_array:
      case WidgetKind::tree_entry:
        if (w->text_mode != text_display_only) out.push_back(h);
        break;
      case WidgetKind::icon:
        if (w->icon_type != icon_display_only) out.push_back(h);
        break;
      case WidgetKind::text_entry:
        if (w->text_mode == text_editable && w->rich_text == 0 && w->select_id != 0) out.push_back(h);
        break;
      default:
        break;
    }
    if (w->kind == WidgetKind::tab_box) {
      actionable(w->chosen_page, out);
      return;
    }
    for (const int32_t c : w->children) actionable(c, out);
  }

  Step act_on(int32_t h) {
    Step s;
    const gui::Widget* w = widget(h);
    s.widget = h;
    const std::string at = where(h);
    switch (w->kind) {
      case WidgetKind::value_entry:
        s.act = Act::value;
        s.text = some_number(w->value_empty ? 0.0 : w->value, {});
        s.name = at + ": \"" + label(h) + "\" = '" + s.text + "'";
        break;
      case WidgetKind::text_entry:
        s.act = Act::text;
        s.text = some_name();
        // An empty project title takes the folder's name when the task is
        // read, by design; a round trip cannot give it back empty.
        if (s.text.empty() && h == texts_page_widgets.project_title_entry) s.text = "Baugrube Süd";
        s.name = at + ": \"" + label(h) + "\" = '" + s.text + "'";
        break;
      case WidgetKind::combo_box: {
        s.act = Act::choose;
        const int32_t n = static_cast<int32_t>(w->entries.size()) - 1;
        if (n < 1) return {};
        s.column = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(n)));
        s.name = at + ": \"" + label(h) + "\" wählen: " + plain(w->entries[static_cast<std::size_t>(s.column)]);
        break;
      }
      case WidgetKind::value_array:
      case WidgetKind::text_array: {
        const gui::Table& t = w->table;
        if (t.rows < 1 || t.columns < 1) return {};
        int32_t used = 0;
        for (int32_t r = 1; r <= t.rows; ++r)
          for (int32_t c = 1; c <= t.columns; ++c) {
            const gui::Cell& cell = t.cells[t.cell_index(c, r)];
            if (cell.numeric || !cell.text.empty()) used = r;
          }
        int32_t used_columns = 0;
        for (int32_t r = 1; r <= t.rows; ++r)
          for (int32_t c = 1; c <= t.columns; ++c) {
            const gui::Cell& cell = t.cells[t.cell_index(c, r)];
            if (cell.numeric || !cell.text.empty()) used_columns = std::max(used_columns, c);
          }
        s.row = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(std::min(t.rows, used + 2))));
        s.column = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(std::min(t.columns, used_columns + 1))));
        if (pick(100) < 12) {
          s.act = Act::mark;
          s.extent = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(std::min(2, t.columns - s.column + 1))));
          s.x0 = static_cast<float>(1 + pick(static_cast<std::uint32_t>(std::min(2, t.rows - s.row + 1))));
          s.name = at + ": Zellen " + std::to_string(s.row) + "," + std::to_string(s.column) + " markiert";
          break;
        }
        s.act = Act::cell;
        const gui::Cell& cell = t.cells[t.cell_index(s.column, s.row)];
        if (w->kind == WidgetKind::text_array && pick(3) != 0)
          s.text = some_name();
        else
          s.text = some_number(cell.numeric ? cell.value : 0.0, pool_of(h));
        // A level typed as the number the task holds for that row: with
        // levels shown as elevations, the old depth typed as the new elevation.
        if (const int32_t profile = level_table_profile(h); profile > 0 && pick(10) < 3) {
          const int32_t k = s.row == 1 ? 0 : s.row - 3;
          if (k >= 0 && k <= task_model.layer_count)
            s.text = exact_text(task_model.profile_level[static_cast<std::size_t>(profile)][static_cast<std::size_t>(k)]);
        }
        s.name = at + ": Zelle " + std::to_string(s.row) + "," + std::to_string(s.column) + " = '" + s.text + "'";
        break;
      }
      default:
        s.act = Act::click;
        s.name = at + ": \"" + label(h) + "\"";
        if (w->kind == WidgetKind::toggle) s.name += w->toggle_state == 1 ? " aus" : " an";
        break;
    }
    return s;
  }

  Step in_window(int32_t window, const std::string& title) {
    if (pick(100) < 10) {
      Step s;
      s.act = Act::close;
      s.widget = window;
      s.name = "Fenster \"" + title + "\" schließen";
      return s;
    }
    std::vector<int32_t> found;
    actionable(window, found);
    if (found.empty()) return {};
    return act_on(one_of(found));
  }

  Step in_page() {
    std::vector<int32_t> found;
    actionable(input_notebook_widgets.input_notebook, found);
    if (found.empty()) return {};
    return act_on(one_of(found));
  }

  Step page_step() {
    std::vector<int32_t> tabs;
    std::function<void(int32_t)> collect = [&](int32_t h) {
      const gui::Widget* w = widget(h);
      if (!w || w->status < status_active) return;
      if (w->kind == WidgetKind::tab_box) {
        for (const int32_t p : w->children) {
          const gui::Widget* page = widget(p);
          if (page && page->status >= status_active && p != w->chosen_page) tabs.push_back(p);
        }
        collect(w->chosen_page);
        return;
      }
      for (const int32_t c : w->children) collect(c);
    };
    collect(input_notebook_widgets.input_notebook);
    if (tabs.empty()) return {};
    Step s;
    s.act = Act::page;
    s.widget = one_of(tabs);
    s.name = where(s.widget) + " gewählt";
    return s;
  }

  Step menu(int32_t entry) {
    Step s;
    s.act = Act::click;
    s.widget = entry;
    s.name = "Menü " + label(entry);
    return s;
  }

  Step command_step() {
    const MainMenuWidgets& m = main_menu_widgets;
    const std::vector<std::pair<int32_t, int>> weighted = {
        {m.save_entry, 8},         {m.save_as_entry, 4},      {m.open_task_entry, 5}, {m.new_task_entry, 4},
        {m.delete_task_entry, 1},  {m.calculate_entry, 4},    {m.export_entry, 7},    {m.undo_entry, 8},
        {m.copy_entry, 2},         {m.paste_entry, 2},        {m.edit_graphic_entry, 8},
        {m.check_input_entry, 1},  {m.parallel_shift_entry, 1}, {m.recent_tasks_entry, 2},
    };
    int total = 0;
    for (const auto& [e, w] : weighted) total += w;
    int r = static_cast<int>(pick(static_cast<std::uint32_t>(total)));
    for (const auto& [e, w] : weighted) {
      if (r < w) return menu(e);
      r -= w;
    }
    return menu(m.undo_entry);
  }

  Step shortcut_step() {
    Step s;
    s.act = Act::shortcut;
    static const std::vector<std::pair<int32_t, const char*>> keys = {{26, "Strg+Z"}, {3, "Strg+C"}, {22, "Strg+V"}};
    const auto& [code, name] = one_of(keys);
    s.column = code;
    s.name = std::string("Taste ") + name;
    return s;
  }

  // ---- steps with a purpose

  static bool any_dialog_shown() {
    for (const int32_t d : {export_dialog_widgets.dialog, rect_improvement_dialog_widgets.improvement_dialog,
                            circ_improvement_dialog_widgets.improvement_dialog,
                            parallel_shift_dialog_widgets.shift_dialog, recent_tasks_dialog_widgets.dialog})
      if (shown(d)) return true;
    return false;
  }

  // The tab page a widget lies on, next below the tab box `box`.
  static int32_t page_under(int32_t h, int32_t box) {
    for (const gui::Widget* w = widget(h); w; w = widget(w->parent))
      if (w->parent == box) return w->handle;
    return 0;
  }

  // The tab chosen next on the way to the page (the outermost one not in
  // front); no step when the page is in front.
  static Step to_page(int32_t page) {
    int32_t target = 0;
    for (const gui::Widget* w = widget(page); w; w = widget(w->parent)) {
      const gui::Widget* up = widget(w->parent);
      if (up && up->kind == WidgetKind::tab_box && up->chosen_page != w->handle) target = w->handle;
    }
    Step s;
    const gui::Widget* t = widget(target);
    if (!t || t->status < status_active) return s;
    s.act = Act::page;
    s.widget = target;
    s.name = where(target) + " gewählt";
    return s;
  }

  static Step cell_step(int32_t table, int32_t column, int32_t row, const std::string& text) {
    Step s;
    s.act = Act::cell;
    s.widget = table;
    s.column = column;
    s.row = row;
    s.text = text;
    s.name = where(table) + ": Zelle " + std::to_string(row) + "," + std::to_string(column) + " = '" + text + "'";
    return s;
  }

  static bool filled(const gui::Cell& c) { return c.numeric || !c.text.empty(); }

  // Levels as elevations: the convention and the ground elevation set on
  // "Verfahren", then levels typed on the profile pages (often a row's old
  // depth) and the same profile's column edited on "Listen".
  Step elevation_step() {
    const MethodPageWidgets& mp = method_page_widgets;
    const TaskModel& t = task_model;
    if (t.z_mode != 2 || t.ground_elevation == 0) {
      if (Step s = to_page(input_notebook_widgets.method_page); s.widget != 0) return s;
      if (t.z_mode != 2) {
        const gui::Widget* combo = widget(mp.z_mode_combo);
        if (!combo || combo->entries.size() < 3 || !gui::is_reachable(mp.z_mode_combo)) return {};
        Step s;
        s.act = Act::choose;
        s.widget = mp.z_mode_combo;
        s.column = 2;
        s.name = where(s.widget) + ": \"" + label(s.widget) + "\" wählen: " + plain(combo->entries[2]);
        return s;
      }
      if (!gui::is_reachable(mp.ground_elevation_entry)) return {};
      Step s = act_on(mp.ground_elevation_entry);
      s.text = number_text(10.0 + static_cast<double>(pick(900)) / 10.0);
      s.name = where(s.widget) + ": \"" + label(s.widget) + "\" = '" + s.text + "'";
      return s;
    }
    const ProfilePageWidgets& pw = profile_page_widgets;
    if (last_profile_ == 0 || last_profile_ > t.profile_count || pick(3) == 0) {
      if (t.profile_count < 1) return {};
      const int32_t p = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(std::min(t.profile_count, 
                                                 static_cast<int32_t>(pw.level_table.size()) - 1))));
      const int32_t table = pw.level_table[static_cast<std::size_t>(p)];
      if (Step s = to_page(page_under(table, pw.profile_tab_box)); s.widget != 0) return s;
      if (Step s = to_page(table); s.widget != 0) return s;
      const gui::Widget* w = widget(table);
      if (!w || !gui::is_reachable(table)) return {};
      // row 1 the ground, row 3 + k the bottom of layer k
      std::vector<int32_t> rows = {1};
      for (int32_t k = 1; k <= t.layer_count && 3 + k <= w->table.rows; ++k) rows.push_back(3 + k);
      const int32_t row = one_of(rows);
      const int32_t k = row == 1 ? 0 : row - 3;
      const int32_t column = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(std::max(1, w->table.columns))));
      last_profile_ = p;
      const std::string text =
          pick(10) < 7 ? exact_text(t.profile_level[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)])
                       : some_number(0.0, pool_of(table));
      return cell_step(table, std::min(column, w->table.columns), row, text);
    }
    const int32_t table = lists_page_widgets.profile_levels_table;
    if (Step s = to_page(input_notebook_widgets.lists_page); s.widget != 0) return s;
    const gui::Widget* w = widget(table);
    if (!w || !gui::is_reachable(table) || last_profile_ > w->table.columns) return {};
    const int32_t row = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(std::max(1, w->table.rows))));
    const gui::Cell& cell = w->table.cells[w->table.cell_index(last_profile_, row)];
    const Step s = cell_step(table, last_profile_, row, some_number(cell.numeric ? cell.value : 0.0, pool_of(table)));
    if (pick(2) == 0) last_profile_ = 0;
    return s;
  }

  // While the graphic editor stands open: the tables of the items it
  // edits, rows inserted, deleted and filled on their pages, and now and
  // then "abbrechen".
  Step page_edit_step() {
    const LoadAreasPageWidgets& la = load_areas_page_widgets;
    const EvaluationPageWidgets& ev = evaluation_page_widgets;
    struct Rows {
      int32_t table, insert, remove;
    };
    const std::vector<std::pair<Rows, int>> kinds = {
        {{la.rect_area_table, la.insert_rect_area_button, la.delete_rect_area_button}, 5},
        {{la.circ_area_table, la.insert_circ_area_button, la.delete_circ_area_button}, 2},
        {{ev.point_table, ev.insert_point_button, ev.delete_point_button}, 2},
        {{ev.section_x_table, ev.insert_section_x_button, ev.delete_section_x_button}, 1},
        {{ev.section_y_table, ev.insert_section_y_button, ev.delete_section_y_button}, 1},
    };
    if (edit_table_ == 0 || pick(20) == 0) {
      int total = 0;
      for (const auto& [k, w] : kinds) total += w;
      int r = static_cast<int>(pick(static_cast<std::uint32_t>(total)));
      for (const auto& [k, w] : kinds) {
        if (r < w) {
          edit_table_ = k.table;
          break;
        }
        r -= w;
      }
    }
    Rows rows{};
    for (const auto& [k, w] : kinds)
      if (k.table == edit_table_) rows = k;
    if (page_edits_ >= 2 && pick(100) < 10) {
      Step s;
      s.act = Act::click;
      s.widget = graphic_edit_dialog_widgets.edit_cancel_button;
      s.name = "Graphik: abbrechen";
      return s;
    }
    if (Step s = to_page(rows.table); s.widget != 0) return s;
    const gui::Widget* w = widget(rows.table);
    if (!w || !gui::is_reachable(rows.table) || w->table.rows < 1 || w->table.columns < 1) return {};
    const gui::Table& t = w->table;
    int32_t used = 0;
    for (int32_t r = 1; r <= t.rows; ++r)
      for (int32_t c = 1; c <= t.columns; ++c)
        if (filled(t.cells[t.cell_index(c, r)])) used = r;
    const std::uint32_t r = pick(100);
    ++page_edits_;
    if (r < 20 && used > 0) {
      Step s;
      s.act = Act::mark;
      s.widget = rows.table;
      s.row = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(used)));
      s.column = 1;
      s.extent = 1;
      s.x0 = 1;
      s.name = where(rows.table) + ": Zellen " + std::to_string(s.row) + ",1 markiert";
      return s;
    }
    if (r < 45) {
      Step s;
      s.act = Act::click;
      s.widget = pick(2) == 0 ? rows.insert : rows.remove;
      s.name = where(s.widget) + ": \"" + label(s.widget) + "\"";
      return s;
    }
    if (r < 60 && used > 0) {
      // an item that was there before changed
      const int32_t row = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(used)));
      const int32_t column = 1 + static_cast<int32_t>(pick(static_cast<std::uint32_t>(t.columns)));
      const gui::Cell& c = t.cells[t.cell_index(column, row)];
      if (c.numeric) return cell_step(rows.table, column, row, number_text(c.value + 1.0 + static_cast<double>(pick(5))));
    }
    // The first row with an empty cell among the used ones, else the next
    // row: its first empty cell, from a full row moved aside.
    int32_t row = 0;
    for (int32_t q = 1; q <= used && row == 0; ++q)
      for (int32_t c = 1; c <= t.columns; ++c)
        if (!filled(t.cells[t.cell_index(c, q)])) row = q;
    if (row == 0) row = std::min(used + 1, t.rows);
    int32_t column = 1;
    while (column < t.columns && filled(t.cells[t.cell_index(column, row)])) ++column;
    int32_t model = 0;
    for (int32_t q = 1; q <= used && model == 0; ++q) {
      bool full = q != row;
      for (int32_t c = 1; c <= t.columns && full; ++c) full = filled(t.cells[t.cell_index(c, q)]);
      if (full) model = q;
    }
    std::string text;
    if (model == 0) {
      text = number_text(static_cast<double>(1 + pick(20)));
    } else {
      const gui::Cell& from = t.cells[t.cell_index(column, model)];
      // the x coordinates moved aside (a rectangle's corners 1, 2 and 4),
      // the rest as in the full row
      const bool x = rows.table == la.rect_area_table ? column % 2 == 1 && column <= 5 : column == 1;
      if (from.numeric) text = exact_text(from.value + (x ? 40.0 + 10.0 * row : 0.0));
      else if (double v = 0; x && number_in_text(from.text, v)) text = exact_text(v + 40.0 + 10.0 * row);
      else text = from.text;
    }
    return cell_step(rows.table, column, row, text);
  }

  // ---- the graphic editor

  std::vector<std::pair<float, float>> world_points() {
    std::vector<std::pair<float, float>> points;
    const TaskModel& t = task_model;
    for (int32_t a = 1; a <= std::min(t.rect_area_count, 10); ++a)
      for (int32_t c = 1; c <= 4; ++c)
        points.push_back({t.rect_corner_x[static_cast<std::size_t>(c)][static_cast<std::size_t>(a)],
                          t.rect_corner_y[static_cast<std::size_t>(c)][static_cast<std::size_t>(a)]});
    for (int32_t a = 1; a <= std::min(t.circ_area_count, 10); ++a)
      points.push_back({t.circ_center_x[static_cast<std::size_t>(a)], t.circ_center_y[static_cast<std::size_t>(a)]});
    for (int32_t p = 1; p <= std::min(t.profile_count, 10); ++p)
      points.push_back({t.profile_x[static_cast<std::size_t>(p)], t.profile_y[static_cast<std::size_t>(p)]});
    return points;
  }

  Step editor_step() {
    const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;
    const std::uint32_t r = pick(100);
    Step s;
    if (r < 40) {
      const WorldMapping& wm = world_mapping;
      float wx = wm.world_xmin + (wm.world_xmax - wm.world_xmin) * static_cast<float>(pick(100)) / 100.0f;
      float wy = wm.world_ymin + (wm.world_ymax - wm.world_ymin) * static_cast<float>(pick(100)) / 100.0f;
      const auto points = world_points();
      if (!points.empty() && pick(4) != 0) {
        const auto& p = one_of(points);
        wx = p.first;
        wy = p.second;
      }
      s.act = Act::drag;
      s.widget = ge.edit_frame;
      s.x0 = std::round(screen_map_x(wx));
      s.y0 = std::round(screen_map_y(wy));
      const bool click_only = pick(4) == 0;
      s.x1 = click_only ? s.x0 : s.x0 + static_cast<float>(static_cast<int>(pick(81)) - 40);
      s.y1 = click_only ? s.y0 : s.y0 + static_cast<float>(static_cast<int>(pick(81)) - 40);
      std::ostringstream o;
      o << "Graphik: " << (click_only ? "Klick bei " : "Ziehen von ") << s.x0 << "," << s.y0;
      if (!click_only) o << " nach " << s.x1 << "," << s.y1;
      o << " (Pixel)";
      s.name = o.str();
      return s;
    }
    if (r < 62) {
      std::vector<int32_t> entries;
      for (std::size_t k = 1; k < ge.edit_value_entry.size(); ++k)
        if (gui::is_reachable(ge.edit_value_entry[k])) entries.push_back(ge.edit_value_entry[k]);
      if (entries.empty()) return {};
      s = act_on(one_of(entries));
      s.name = "Graphik: " + s.name;
      return s;
    }
    if (r < 74) {
      const int32_t combo = pick(3) == 0 ? ge.edit_subpage_combo : ge.edit_page_combo;
      if (!gui::is_reachable(combo)) return {};
      s = act_on(combo);
      s.name = "Graphik: " + s.name;
      return s;
    }
    if (r < 82) {
      const std::vector<int32_t> icons = {ge.edit_undo_icon, ge.edit_insert_icon, ge.edit_delete_icon, ge.edit_fit_icon};
      s.act = Act::click;
      s.widget = one_of(icons);
      s.name = "Graphik: Symbol \"" + label(s.widget) + "\"";
      return s;
    }
    if (r < 90) {
      s.act = Act::click;
      s.widget = ge.edit_ok_button;
      s.name = "Graphik: OK";
      return s;
    }
    if (r < 97) {
      s.act = Act::click;
      s.widget = ge.edit_cancel_button;
      s.name = "Graphik: abbrechen";
      return s;
    }
    s.act = Act::close;
    s.widget = ge.edit_window;
    s.name = "Graphik: Fenster schließen";
    return s;
  }

  std::mt19937_64 rng_;
  Mood mood_ = Mood::plain;
  int32_t phase_left_ = 0;
  int32_t last_profile_ = 0;  // the profile whose level was typed last
  int32_t page_edits_ = 0;    // page steps since the editor opened
  int32_t edit_table_ = 0;    // the table those steps work on
  bool saved_in_editor_ = false;  // saved while the editor stood open
};

// ---------------------------------------------------------------- processes of their own

// Lines the walk's process sent: "S step", "B box", "F index invariant detail".
Outcome collect(const std::string& lines, const ChildResult& r) {
  Outcome o;
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("S ", 0) == 0) {
      Step s;
      if (decode(line.substr(2), s)) o.steps.push_back(s);
    } else if (line.rfind("B ", 0) == 0) {
      if (!o.steps.empty()) o.steps.back().boxes.push_back(line.substr(2));
    } else if (line.rfind("I ", 0) == 0) {
      o.ignored.push_back(line.substr(2));
    } else if (line.rfind("F ", 0) == 0 && !o.fault) {
      std::istringstream f(line.substr(2));
      Fault fault;
      f >> fault.at >> fault.invariant;
      std::getline(f, fault.detail);
      if (!fault.detail.empty() && fault.detail.front() == ' ') fault.detail.erase(0, 1);
      o.fault = fault;
    }
  }
  o.steps_run = static_cast<std::int64_t>(o.steps.size());
  if (!o.fault && !(r.ended && r.status == 0)) {
    Fault f;
    f.invariant = "I6";
    f.at = o.steps.empty() ? 0 : o.steps.size() - 1;
    if (r.ended)
      f.detail = "the program ended with status " + std::to_string(r.status);
    else
      f.detail = std::string("the program ended by signal ") + strsignal(r.status) +
                 (r.status == SIGALRM ? " (a step did not end)" : "");
    o.fault = f;
  }
  if (o.fault && o.steps.size() > o.fault->at + 1) o.steps.resize(o.fault->at + 1);
  return o;
}

// Runs the body in a process of its own with fresh folders; its lines.
Outcome in_own_process(const std::function<void(int fd)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The program's boxes without a user and its messages stay out of the
    // walk's output.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0 && !std::getenv("KOLVANE_SEQUENCE_VERBOSE")) {
      dup2(null, 1);
      dup2(null, 2);
    }
    make_folders();
    int code = 0;
    try {
      body(fds[1]);
    } catch (const FatalError& e) {
      const std::string l = std::string("F 999999 I6 the program ended with a box: ") + e.what() + "\n";
      const ssize_t n = write(fds[1], l.data(), l.size());
      (void)n;
      code = 3;
    }
    close(fds[1]);
    remove_folders();
    _exit(code);
  }
  close(fds[1]);
  const ChildResult r = wait_for_child(pid, fds[0]);
  Outcome o = collect(r.out, r);
  if (o.fault && o.fault->at == 999999) o.fault->at = o.steps.empty() ? 0 : o.steps.size() - 1;
  return o;
}

}  // namespace

Outcome run_walk(std::uint64_t seed, std::int32_t steps, const Limits& limits) {
  return in_own_process([&](int fd) {
    Maker maker(seed);
    Walker walker(limits, fd);
    gui::ResponderScope scope(walker.responder());
    if (!walker.run(maker.start(), 0)) return;
    for (int32_t i = 1; i <= steps; ++i) {
      const Step s = maker.next();
      if (!walker.run(s, static_cast<std::size_t>(i))) return;
      if (gui::master_window_closed()) return;
    }
  });
}

Outcome replay(const std::vector<Step>& steps, const Limits& limits) {
  return in_own_process([&](int fd) {
    Walker walker(limits, fd);
    gui::ResponderScope scope(walker.responder());
    std::size_t i = 0;
    if (steps.empty() || steps.front().act != Act::start) {
      Step none;
      none.name = "Start ohne Aufgabe";
      if (!walker.run(none, i++)) return;
    }
    for (const Step& s : steps)
      if (!walker.run(s, i++)) return;
  });
}

std::vector<Step> shorten(const std::vector<Step>& steps, const Fault& fault, std::int32_t tries,
                          const Limits& limits) {
  Limits only = limits;
  // A crash or hang may come from any check; the others look at their own.
  if (fault.invariant != "I6") only.only = fault.invariant;
  const auto still_fails = [&](const std::vector<Step>& candidate) {
    if (tries-- <= 0) return false;
    const Outcome o = replay(candidate, only);
    return o.fault && o.fault->invariant == fault.invariant;
  };
  std::vector<Step> current = steps;
  // The start stays first; the rest is shortened.
  std::size_t chunks = 2;
  while (current.size() > 2 && tries > 0) {
    const std::size_t body = current.size() - 1;
    chunks = std::min(chunks, body);
    const std::size_t size = (body + chunks - 1) / chunks;
    bool removed = false;
    // From the end first: the steps just before the fault matter most.
    for (std::size_t c = chunks; c-- > 0;) {
      const std::size_t from = 1 + c * size;
      if (from >= current.size()) continue;
      const std::size_t to = std::min(current.size(), from + size);
      std::vector<Step> candidate(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(from));
      candidate.insert(candidate.end(), current.begin() + static_cast<std::ptrdiff_t>(to), current.end());
      if (still_fails(candidate)) {
        current = candidate;
        chunks = std::max<std::size_t>(chunks - 1, 2);
        removed = true;
        break;
      }
    }
    if (!removed) {
      if (chunks >= body) break;
      chunks = std::min(body, chunks * 2);
    }
  }
  // The start itself: without the example task, when that still shows it.
  if (!current.empty() && current.front().act == Act::start && current.front().widget == 1) {
    std::vector<Step> candidate = current;
    candidate.front().widget = 0;
    candidate.front().name = "Start ohne Aufgabe";
    if (still_fails(candidate)) current = candidate;
  }
  return current;
}

}  // namespace seq
