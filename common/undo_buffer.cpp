#include "common/undo_buffer.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "pictures/current_picture.h"

namespace {

using std::int32_t;

// The box of a full buffer; `rest` says what that means for the command.
void show_buffer_full(std::string_view rest = ".") {
  GMDISPLAYMESSAGEBOX("Undo-Buffer", cp1252("Der Undo-Buffer ist voll und wird zurück gesetzt" + std::string(rest)),
                      icon_question, buttons_ok);
}

// A command whose entries do not fit can not be taken back: neither its
// first entries nor older ones stay, as an undo of those would go back
// across it.
void drop_command() {
  UndoBuffer& b = undo_buffer;
  show_buffer_full("; dieser Befehl kann nicht rückgängig gemacht werden.");
  empty_undo_buffer();
  b.undo_command_lost = 1;
  GMSETWIDGETSTATUS(b.undo_button, status_greyed);
}

// The number of a kind-3 or kind-4 entry whose old text was empty: it holds
// no saved text, so that a command writing into many empty cells (a step
// move, a row command) keeps the text slots for the texts that have one.
constexpr int32_t empty_old_text = 0;

// The saved text of a kind-3 or kind-4 entry; nullptr when the number is
// neither that of a slot nor that of an empty text.
const FixedText<undo_text_length>* saved_text(float number) {
  static const FixedText<undo_text_length> empty;
  const auto n = static_cast<int32_t>(number);
  if (n == empty_old_text) return &empty;
  if (n < 1 || n > max_undo_texts) return nullptr;
  return &undo_buffer.undo_texts[static_cast<std::size_t>(n)];
}

// The toggles the undo under way switched, each with the state its entry
// kept; the older entry of a toggle is restored later and comes later.
std::vector<std::pair<int32_t, int32_t>> undone_toggles;

// What an entry changed: a cell of a widget, or an item of the input
// subsystems by its kind and indices.
std::tuple<int32_t, int32_t, int32_t> changed_item(const UndoEntry& e) {
  if (e.undo_kind >= undo_kind_input_owned) return {0, e.undo_kind, e.undo_cell};
  return {e.undo_widget, 0, e.undo_cell};
}

// After entries were restored: every input widget read back into the task
// data, the page and the picture shown again, the button by what is left.
void read_back_restored(int32_t last_widget);

// Writes the old state of one entry back into its widget.
void restore_entry(const UndoEntry& e) {
  const int32_t row = e.undo_cell / undo_cell_row_factor;
  const int32_t column = e.undo_cell - row * undo_cell_row_factor;
  switch (e.undo_kind) {
    case undo_kind_real_cell:
    case undo_kind_int_cell:
      GMSETCELLSETTING(e.undo_widget, column, row, static_cast<double>(e.undo_value));
      GMDRAWWIDGET(e.undo_widget, 0);
      break;
    case undo_kind_text_cell: {
      const auto* text = saved_text(e.undo_value);
      if (text == nullptr) break;
      if (static_cast<int32_t>(e.undo_value) != empty_old_text)
        undo_buffer.undo_text_count = static_cast<int32_t>(e.undo_value);
      GMCLEARARRAYCELL(e.undo_widget, column, row);
      FixedText<undo_old_text_length> cell(text->view());
      GMSETCELLSETTING(e.undo_widget, column, row, cell.view());
      GMDRAWWIDGET(e.undo_widget, 0);
      break;
    }
    case undo_kind_text_entry: {
      const auto* text = saved_text(e.undo_value);
      if (text == nullptr) break;
      GMSETTEXTSETTING(e.undo_widget, text->view());
      GMDRAWWIDGET(e.undo_widget, 0);
      if (static_cast<int32_t>(e.undo_value) != empty_old_text)
        undo_buffer.undo_text_count = std::max(static_cast<int32_t>(e.undo_value) - 1, 0);
      break;
    }
    case undo_kind_value_entry:
      GMSETVALUESETTING_REAL(e.undo_widget, static_cast<double>(e.undo_value));
      GMDRAWWIDGET(e.undo_widget, 0);
      break;
    case undo_kind_toggle:
      GMSETTOGGLESWITCH(e.undo_widget, static_cast<int32_t>(e.undo_value) == 1 ? 1 : 0);
      GMDRAWWIDGET(e.undo_widget, 0);
      undone_toggles.emplace_back(e.undo_widget, static_cast<int32_t>(e.undo_value));
      break;
    case undo_kind_list:
      GMSETLISTENTRY(e.undo_widget, list_choose, static_cast<int32_t>(e.undo_value));
      GMDRAWWIDGET(e.undo_widget, 0);
      break;
    default:
      if (e.undo_kind >= undo_kind_input_owned) {
        int32_t widget = e.undo_widget;
        int32_t kind = e.undo_kind;
        int32_t c = column;
        int32_t r = row;
        float value = e.undo_value;
        apply_undo_item(widget, kind, c, r, value);
      }
      break;
  }
}

}  // namespace

void begin_undo_group() {
  undo_buffer.undo_group_open = 1;
  undo_buffer.undo_group_counter += 1;
}

void end_undo_group() { undo_buffer.undo_group_open = 0; }

void group_entries_since(int32_t after_serial) {
  UndoBuffer& b = undo_buffer;
  const int32_t group = ++b.undo_group_counter;
  for (int32_t i = b.undo_count; i >= 1; --i) {
    UndoEntry& e = b.undo_entries[static_cast<std::size_t>(i)];
    if (e.undo_serial <= after_serial) break;
    e.undo_group = group;
  }
}

void end_undo_command() { undo_buffer.undo_command_lost = 0; }

void empty_undo_buffer() {
  undo_buffer.undo_count = 0;
  undo_buffer.undo_text_count = 0;
}

void push_undo_entry(int32_t widget, int32_t kind, int32_t column, int32_t row, float old_value,
                     std::string_view old_text) {
  UndoBuffer& b = undo_buffer;
  if (b.undo_suppressed == 1 || b.undo_replaying == 1) return;

  const bool text_kind = kind == undo_kind_text_cell || kind == undo_kind_text_entry;
  const bool saves_text =
      text_kind && trimmed_length(old_text.data(),
                                  static_cast<int32_t>(std::min(old_text.size(), undo_text_length))) > 0;
  const bool full = b.undo_count >= max_undo_entries || (saves_text && b.undo_text_count >= max_undo_texts);
  if (b.undo_command_lost == 0 && full && b.undo_group_open == 1) drop_command();
  if (b.undo_command_lost == 1) {
    // The change itself is made all the same.
    if (kind >= undo_kind_input_owned) program_state.input_modified = 1;
    return;
  }

  b.undo_count += 1;
  if (b.undo_count == 1) GMSETWIDGETSTATUS(b.undo_button, status_active);
  if (b.undo_count > max_undo_entries) {
    show_buffer_full();
    b.undo_count = 1;
  }

  if (saves_text) {
    b.undo_text_count += 1;
    if (b.undo_text_count > max_undo_texts) {
      show_buffer_full();
      b.undo_count = 1;
      b.undo_text_count = 1;
    }
    b.undo_texts[static_cast<std::size_t>(b.undo_text_count)].assign(old_text);
  }

  UndoEntry& e = b.undo_entries[static_cast<std::size_t>(b.undo_count)];
  e.undo_widget = widget;
  e.undo_kind = kind;
  if (text_kind)
    e.undo_value = static_cast<float>(saves_text ? b.undo_text_count : empty_old_text);
  else
    e.undo_value = old_value;
  const bool without_cell = kind == undo_kind_value_entry || kind == undo_kind_toggle ||
                            (kind == undo_kind_list && row <= 0);
  e.undo_cell = without_cell ? 0 : row * undo_cell_row_factor + column;
  e.undo_group = b.undo_group_open == 1 ? b.undo_group_counter : 0;
  e.undo_serial = ++b.undo_serial_counter;
  if (kind >= undo_kind_input_owned) program_state.input_modified = 1;
}

void undo_last_change() {
  UndoBuffer& b = undo_buffer;
  if (b.undo_count == 0) {
    GMSETWIDGETSTATUS(b.undo_button, status_greyed);
    return;
  }

  int32_t last_widget = 0;
  undone_toggles.clear();
  while (b.undo_count > 0) {
    UndoEntry& e = b.undo_entries[static_cast<std::size_t>(b.undo_count)];
    restore_entry(e);
    last_widget = e.undo_widget;
    const int32_t group = e.undo_group;
    e.undo_kind = undo_kind_undone;
    b.undo_count -= 1;
    if (b.undo_count == 0) break;
    // Ungrouped entries go with the next older step; a group ends where
    // the next older entry has another group number or none.
    if (group != 0 && group != b.undo_entries[static_cast<std::size_t>(b.undo_count)].undo_group) break;
  }
  read_back_restored(last_widget);
}

void take_back_entries(int32_t after_serial, const std::function<bool(int32_t serial)>& chosen) {
  UndoBuffer& b = undo_buffer;
  const auto entry = [&b](int32_t i) -> UndoEntry& { return b.undo_entries[static_cast<std::size_t>(i)]; };
  int32_t first = b.undo_count + 1;
  while (first > 1 && entry(first - 1).undo_serial > after_serial) --first;
  if (first > b.undo_count) return;

  std::vector<bool> going(static_cast<std::size_t>(b.undo_count + 1), false);
  const auto goes = [&going](int32_t i) { return going[static_cast<std::size_t>(i)]; };
  std::map<int32_t, std::vector<int32_t>> groups;
  for (int32_t i = first; i <= b.undo_count; ++i) {
    going[static_cast<std::size_t>(i)] = chosen(entry(i).undo_serial);
    if (entry(i).undo_group != 0) groups[entry(i).undo_group].push_back(i);
  }
  // A later entry on what a going entry changed goes too, with its group;
  // until nothing more joins.
  for (bool joined = true; joined;) {
    joined = false;
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> earliest;
    for (int32_t i = first; i <= b.undo_count; ++i)
      if (goes(i)) earliest.try_emplace(changed_item(entry(i)), i);
    for (int32_t j = first; j <= b.undo_count; ++j) {
      if (goes(j)) continue;
      const auto found = earliest.find(changed_item(entry(j)));
      if (found == earliest.end() || found->second > j) continue;
      going[static_cast<std::size_t>(j)] = true;
      if (entry(j).undo_group != 0)
        for (const int32_t k : groups[entry(j).undo_group]) going[static_cast<std::size_t>(k)] = true;
      joined = true;
    }
  }
  if (std::none_of(going.begin() + first, going.end(), [](bool g) { return g; })) return;

  int32_t last_widget = 0;
  for (int32_t i = b.undo_count; i >= first; --i) {
    if (!goes(i)) continue;
    restore_entry(entry(i));
    last_widget = entry(i).undo_widget;
  }
  int32_t kept = first - 1;
  for (int32_t i = first; i <= b.undo_count; ++i)
    if (!goes(i)) entry(++kept) = entry(i);
  for (int32_t i = kept + 1; i <= b.undo_count; ++i) entry(i).undo_kind = undo_kind_undone;
  b.undo_count = kept;
  // New texts go after the last one an entry still holds.
  b.undo_text_count = 0;
  for (int32_t i = 1; i <= b.undo_count; ++i) {
    const UndoEntry& e = entry(i);
    if (e.undo_kind == undo_kind_text_cell || e.undo_kind == undo_kind_text_entry)
      b.undo_text_count = std::max(b.undo_text_count, static_cast<int32_t>(e.undo_value));
  }
  read_back_restored(last_widget);
}

namespace {

void read_back_restored(int32_t last_widget) {
  UndoBuffer& b = undo_buffer;
  const int32_t kept_dialog_state = program_state.dialog_state;
  b.undo_replaying = 1;
  // The texts of the page "Texte" too: an undone title or description line
  // is taken back into the task as well as into its widget.
  collect_input_texts();
  read_export_settings();
  b.undo_replaying = 0;
  undone_toggles.clear();
  if (program_state.current_input_page > 0) GMSETWIDGETSTATUS(program_state.current_input_page, status_chosen);
  if (last_widget > 0) GMDRAWWIDGET(last_widget, 0);
  program_state.dialog_state = kept_dialog_state;
  redraw_current_picture();
  GMSETWIDGETSTATUS(b.undo_button, b.undo_count > 0 ? status_active : status_greyed);
}

}  // namespace

bool undone_toggle_state(int32_t toggle, int32_t& state) {
  if (undo_buffer.undo_replaying != 1) return false;
  for (auto e = undone_toggles.rbegin(); e != undone_toggles.rend(); ++e) {
    if (e->first != toggle) continue;
    state = e->second;
    return true;
  }
  return false;
}

