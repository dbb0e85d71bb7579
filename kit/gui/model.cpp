#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/fixed_text.h"
#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/graphics/frames.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/store.h"

namespace kit::gui::detail {

Store& store() {
  static Store s;
  return s;
}

void reset_store() {
  Store& s = store();
  for (const auto& w : s.widgets)
    if (w && w->kind == WidgetKind::graphics_frame) kit::graphics::detach_frame(w->handle);
  EventSource* source = s.source;
  const bool tracking = s.tracking;
  const std::uint64_t serials = s.serials;
  std::vector<std::int32_t> gone;
  for (std::size_t i = 1; i < s.widgets.size(); ++i)
    if (s.widgets[i]) gone.push_back(static_cast<std::int32_t>(i));
  s = Store{};
  s.source = source;
  s.tracking = tracking;
  s.serials = serials;
  if (tracking)
    for (const std::int32_t h : gone) note_change(h);
}

Widget* widget(std::int32_t handle) {
  Store& s = store();
  if (handle <= 0 || handle >= static_cast<std::int32_t>(s.widgets.size())) return nullptr;
  return s.widgets[static_cast<std::size_t>(handle)].get();
}

Widget* widget_of(std::int32_t handle, std::initializer_list<WidgetKind> kinds) {
  Widget* w = widget(handle);
  if (!w) return nullptr;
  for (WidgetKind k : kinds)
    if (w->kind == k) return w;
  return nullptr;
}

void note_change(std::int32_t handle) {
  Store& s = store();
  if (!s.tracking || handle <= 0) return;
  const auto at = static_cast<std::size_t>(handle);
  if (s.noted.size() <= at) s.noted.resize(at + 1, 0);
  if (s.noted[at]) return;
  s.noted[at] = 1;
  s.changes.push_back(handle);
}

void note_change(Widget& w) { note_change(w.handle); }

Widget* edit(std::int32_t handle) {
  Widget* w = widget(handle);
  if (w) note_change(*w);
  return w;
}

Widget* edit_of(std::int32_t handle, std::initializer_list<WidgetKind> kinds) {
  Widget* w = widget_of(handle, kinds);
  if (w) note_change(*w);
  return w;
}

namespace {
bool kind_has_font(WidgetKind k) {
  switch (k) {
    case WidgetKind::text_entry:
    case WidgetKind::value_entry:
    case WidgetKind::push_button:
    case WidgetKind::toggle:
    case WidgetKind::combo_box:
    case WidgetKind::tree_view:
    case WidgetKind::value_array:
    case WidgetKind::text_array:
    case WidgetKind::tab_box:
      return true;
    default:
      return false;
  }
}
constexpr std::int32_t default_font_size = 8;
}  // namespace

Widget& create_widget(WidgetKind kind, std::int32_t parent) {
  Store& s = store();
  std::int32_t handle;
  if (!s.free_handles.empty()) {
    // The lowest free handle, so that handles stay small and dense.
    handle = *s.free_handles.begin();
    s.free_handles.erase(s.free_handles.begin());
  } else {
    handle = static_cast<std::int32_t>(s.widgets.size());
    if (handle >= handle_limit)
      throw FatalError("Fehler der Bedienoberfläche",
                       "Zu viele Fensterelemente: es sind keine weiteren Nummern frei.");
    s.widgets.emplace_back();
  }
  auto w = std::make_unique<Widget>();
  w->handle = handle;
  w->serial = ++s.serials;
  w->kind = kind;
  w->parent = parent;
  w->activate_id = handle;
  if (kind_has_font(kind)) w->font.size = default_font_size;
  if (Widget* p = widget(parent)) {
    p->children.push_back(handle);
    if (p->kind == WidgetKind::tab_box && p->chosen_page == 0) p->chosen_page = handle;
  }
  Widget& ref = *w;
  s.widgets[static_cast<std::size_t>(handle)] = std::move(w);
  note_change(ref);
  if (Widget* p = widget(parent)) note_change(*p);
  return ref;
}

namespace {
void unhost(Widget& embedded) {
  if (Widget* t = edit(embedded.host_table))
    if (Cell* c = cell_of(*t, embedded.host_column, embedded.host_row))
      if (c->attribs.cell_widget == embedded.handle) c->attribs.cell_widget = 0;
  embedded.host_table = embedded.host_column = embedded.host_row = 0;
}

void erase_tree(std::int32_t handle) {
  Store& s = store();
  Widget* w = widget(handle);
  if (!w) return;
  const std::vector<std::int32_t> children = w->children;
  for (std::int32_t c : children) erase_tree(c);
  if (w->kind == WidgetKind::graphics_frame) kit::graphics::detach_frame(handle);
  if (is_table(*w))
    for (const Cell& c : w->table.cells)
      if (Widget* e = edit(c.attribs.cell_widget))
        if (e->host_table == handle) e->host_table = e->host_column = e->host_row = 0;
  unhost(*w);
  if (s.focus == handle) s.focus = 0;
  if (s.active_frame == handle) s.active_frame = 0;
  // A callback of a widget that is gone must not reach a widget that gets
  // its handle next.
  std::erase_if(s.queue, [&](const QueuedCallback& q) { return !q.close && q.state.widget == handle; });
  s.widgets[static_cast<std::size_t>(handle)].reset();
  note_change(handle);
  if (handle + 1 == static_cast<std::int32_t>(s.widgets.size())) {
    s.widgets.pop_back();
    while (s.widgets.size() > 1 && !s.widgets.back()) {
      s.free_handles.erase(static_cast<std::int32_t>(s.widgets.size()) - 1);
      s.widgets.pop_back();
    }
  } else {
    s.free_handles.insert(handle);
  }
}
}  // namespace

void erase_widget(std::int32_t handle) {
  Widget* w = widget(handle);
  if (!w || w->kind == WidgetKind::master_window) return;
  const std::int32_t parent = w->parent;
  erase_tree(handle);
  if (Widget* p = edit(parent)) {
    std::erase(p->children, handle);
    if (p->chosen_page == handle) p->chosen_page = p->children.empty() ? 0 : p->children.front();
  }
}

bool is_table(const Widget& w) {
  return w.kind == WidgetKind::value_array || w.kind == WidgetKind::text_array;
}

bool is_window(const Widget& w) {
  return w.kind == WidgetKind::master_window || w.kind == WidgetKind::dialog;
}

bool is_tab_page(const Widget& w) {
  const Widget* p = widget(w.parent);
  return w.kind == WidgetKind::panel && p && p->kind == WidgetKind::tab_box;
}

Cell* cell_of(Widget& table, std::int32_t column, std::int32_t row) {
  if (!is_table(table) || column < 1 || row < 1 || column > table.table.columns ||
      row > table.table.rows)
    return nullptr;
  return &table.table.cells[table.table.cell_index(column, row)];
}

void set_table_size(Widget& w, std::int32_t columns, std::int32_t rows) {
  Table& t = w.table;
  t.columns = std::max(columns, 0);
  t.rows = std::max(rows, 0);
  const std::int32_t data_width = std::max(w.width - t.title_column_width, 0);
  const std::int32_t column_width = t.columns > 0 ? std::max(data_width / t.columns, 1) : 0;
  t.column_widths.assign(static_cast<std::size_t>(t.columns) + 1, column_width);
  t.row_heights.assign(static_cast<std::size_t>(t.rows) + 1, 22);
  Cell blank;
  blank.attribs.background_colour = 0xFFFFFF;
  blank.attribs.decimals = default_cell_decimals;
  t.cells.assign(static_cast<std::size_t>(t.columns) * static_cast<std::size_t>(t.rows), blank);
}

std::vector<std::string> parse_titles(std::string_view utf8, std::int32_t count) {
  std::vector<std::string> titles(static_cast<std::size_t>(std::max(count, 0)) + 1);
  if (!utf8.empty() && utf8.front() == '*') {
    for (std::int32_t i = 1; i <= count; ++i) titles[static_cast<std::size_t>(i)] = std::to_string(i);
    return titles;
  }
  std::size_t start = 0;
  for (std::int32_t i = 1; i <= count && start <= utf8.size(); ++i) {
    const std::size_t bar = utf8.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? utf8.size() : bar;
    titles[static_cast<std::size_t>(i)] = std::string(utf8.substr(start, end - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return titles;
}

bool cell_number(const Cell& c, double& value) {
  if (c.numeric) {
    value = c.value;
    return true;
  }
  return parse_number(c.text, value);
}

std::string cell_shown_text(const Cell& c) {
  return c.numeric ? format_number(c.value, c.attribs.decimals) : c.text;
}

double cell_held_value(const Cell& c) {
  double v = 0.0;
  return cell_number(c, v) ? v : 0.0;
}

float round_to_decimals(double value, std::int32_t decimals) {
  const std::int32_t d = std::clamp(decimals, 0, 9);
  float f = 1.0f;
  for (std::int32_t i = 0; i < d; ++i) f *= 10.0f;
  const float x = static_cast<float>(value);
  if (!std::isfinite(x)) return x;
  const float sign = x < 0.0f ? -1.0f : 1.0f;
  return std::trunc(x * f + 0.5f * sign) / f;
}

std::string format_number(double value, std::int32_t decimals) {
  const std::int32_t d = std::clamp(decimals, 0, 9);
  const double shown = round_to_decimals(value, d);
  // to_chars writes a decimal point whatever the process's locale says (Qt
  // takes the user's locale on start-up, where printf would write a comma).
  char buffer[400];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, d);
  std::string out = written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
  // A value that rounds to zero shows no sign.
  if (out.starts_with("-") && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::size_t utf8_char_count(std::string_view utf8) {
  // Every byte but the continuation bytes (10xxxxxx) begins a character;
  // those are counted eight bytes at a time: bit 7 set, bit 6 clear.
  constexpr std::uint64_t top_bits = 0x8080808080808080u;
  std::size_t continuations = 0, i = 0;
  for (; i + 8 <= utf8.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, utf8.data() + i, sizeof word);
    // The marked top bits moved to the bottom and summed by a multiply.
    continuations += static_cast<std::size_t>((((word & ~(word << 1) & top_bits) >> 7) * 0x0101010101010101u) >> 56);
  }
  for (; i < utf8.size(); ++i) continuations += (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
  return utf8.size() - continuations;
}

std::string text_in(std::string_view cp1252) {
  const std::int32_t n = trimmed_length(cp1252.data(), static_cast<std::int32_t>(cp1252.size()));
  return kit::cp1252_to_utf8(cp1252.substr(0, static_cast<std::size_t>(n)));
}

void text_out(std::string_view utf8, char* out, std::int32_t length) {
  if (!out || length <= 0) return;
  const std::string cp = kit::utf8_to_cp1252(utf8);
  const std::size_t n = std::min(cp.size(), static_cast<std::size_t>(length));
  std::copy_n(cp.data(), n, out);
  std::fill(out + n, out + length, ' ');
}

void queue_callback(std::int32_t id, const ActionStateRecord& state, bool posted) {
  if (id != 0) store().queue.push_back(QueuedCallback{id, state, false, posted});
}

void attach_frame_size(const Widget& frame) {
  kit::graphics::attach_frame(frame.handle, frame.width, frame.height);
}

}  // namespace kit::gui::detail

namespace kit::gui {

using namespace detail;

const Widget* find_widget(std::int32_t handle) { return widget(handle); }

std::vector<std::int32_t> widget_handles() {
  std::vector<std::int32_t> out;
  const Store& s = store();
  for (std::size_t i = 1; i < s.widgets.size(); ++i)
    if (s.widgets[i]) out.push_back(static_cast<std::int32_t>(i));
  return out;
}

std::string shown_text(std::int32_t handle) {
  const Widget* w = widget(handle);
  if (!w) return {};
  if (w->kind == WidgetKind::value_entry)
    return w->value_empty ? std::string() : format_number(w->value, w->decimals);
  if (w->kind == WidgetKind::combo_box)
    return w->chosen > 0 ? w->entries[static_cast<std::size_t>(w->chosen)] : std::string();
  return w->text;
}

double held_value(std::int32_t handle) {
  const Widget* w = widget(handle);
  if (!w || w->kind != WidgetKind::value_entry || w->value_empty) return 0.0;
  return w->value;
}

std::string cell_text(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* w = widget(table);
  const Cell* c = w ? cell_of(*w, column, row) : nullptr;
  return c ? cell_shown_text(*c) : std::string();
}

double cell_value(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* w = widget(table);
  const Cell* c = w ? cell_of(*w, column, row) : nullptr;
  return c ? cell_held_value(*c) : 0.0;
}

CellAttribs cell_attribs(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* w = widget(table);
  const Cell* c = w ? cell_of(*w, column, row) : nullptr;
  if (!c) return {};
  CellAttribs a = c->attribs;
  a.width = w->table.column_widths[static_cast<std::size_t>(column)];
  a.height = w->table.row_heights[static_cast<std::size_t>(row)];
  return a;
}

std::string status_field(std::int32_t status_bar, std::int32_t field) {
  const Widget* w = widget_of(status_bar, {WidgetKind::status_bar});
  if (!w || field < 0 || field >= static_cast<std::int32_t>(w->status_fields.size())) return {};
  return w->status_fields[static_cast<std::size_t>(field)];
}

bool is_reachable(std::int32_t handle) {
  if (store().closed || store().close_requested) return false;
  const Widget* w = widget(handle);
  if (!w) return false;
  for (const Widget* p = w; p; p = widget(p->parent)) {
    if (p->status < status_active) return false;
    if (is_window(*p) && !p->visible) return false;
    const Widget* up = widget(p->parent);
    if (up && is_table(*up) && p->host_table == 0) return false;
  }
  return true;
}

ActionStateRecord action_state() { return store().action; }

bool waiting_for_user() { return store().waiting; }

std::vector<std::int32_t> pending_callbacks() {
  std::vector<std::int32_t> out;
  for (const QueuedCallback& q : store().queue) out.push_back(q.close ? -1 : q.id);
  return out;
}

void drop_pending_callbacks() { store().queue.clear(); }

std::int32_t focus_widget() { return store().focus; }
std::int32_t active_frame() { return store().active_frame; }
bool master_window_closed() { return store().closed || store().close_requested; }

namespace {
std::vector<std::string> fixed_font_faces() { return {"Arial", "Courier New", "Times New Roman"}; }

std::vector<std::string>& offered_faces() {
  static std::vector<std::string> faces = fixed_font_faces();
  return faces;
}
}  // namespace

void set_font_faces(std::vector<std::string> utf8_faces) {
  std::sort(utf8_faces.begin(), utf8_faces.end());
  utf8_faces.erase(std::unique(utf8_faces.begin(), utf8_faces.end()), utf8_faces.end());
  std::erase(utf8_faces, std::string());
  offered_faces() = utf8_faces.empty() ? fixed_font_faces() : std::move(utf8_faces);
}

const std::vector<std::string>& font_faces() { return offered_faces(); }

namespace {
int paced_scopes = 0;
}  // namespace

void set_event_source(EventSource* source) { store().source = source; }
EventSource* event_source() { return store().source; }

void track_changes(bool on) {
  Store& s = store();
  s.tracking = on;
  s.changes.clear();
  s.noted.clear();
}

std::vector<std::int32_t> take_changes() {
  Store& s = store();
  std::vector<std::int32_t> out;
  out.swap(s.changes);
  for (const std::int32_t h : out) s.noted[static_cast<std::size_t>(h)] = 0;
  return out;
}

// ---- user actions ----

namespace {
Widget* reachable(std::int32_t handle, std::initializer_list<WidgetKind> kinds) {
  Widget* w = widget_of(handle, kinds);
  return w && is_reachable(handle) ? w : nullptr;
}

ActionStateRecord state_for(const Widget& w) {
  ActionStateRecord st;
  st.widget = w.handle;
  st.row = w.host_row;
  st.column = w.host_column;
  return st;
}

// The action becomes the last action at once, and again when the event
// call takes its callback.
void act(Widget& w, const ActionStateRecord& st, std::initializer_list<std::int32_t> ids) {
  note_change(w);
  store().action = st;
  store().focus = w.handle;
  for (std::int32_t id : ids) queue_callback(id, st);
}

std::string utf8_prefix(std::string_view s, std::size_t chars) {
  std::size_t i = 0, n = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == chars) break;
      ++n;
    }
    ++i;
  }
  return std::string(s.substr(0, i));
}

std::string without_trailing_blanks(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\0')) --e;
  return std::string(s.substr(0, e));
}

Widget* reachable_cell_table(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* t = reachable(table, {WidgetKind::value_array, WidgetKind::text_array});
  return t && cell_of(*t, column, row) ? t : nullptr;
}
}  // namespace

bool type_text(std::int32_t entry, std::string_view utf8) {
  Widget* w = reachable(entry, {WidgetKind::text_entry});
  if (!w || w->text_mode == text_display_only) return false;
  std::string text = without_trailing_blanks(utf8);
  if (w->max_chars > 0 && utf8_char_count(text) > static_cast<std::size_t>(w->max_chars))
    text = utf8_prefix(text, static_cast<std::size_t>(w->max_chars));
  w->text = std::move(text);
  act(*w, state_for(*w), {w->activate_id});
  return true;
}

bool type_value(std::int32_t entry, std::string_view utf8) {
  Widget* w = reachable(entry, {WidgetKind::value_entry});
  if (!w || w->text_mode == text_display_only) return false;
  const std::string text = without_trailing_blanks(utf8);
  double v = 0.0;
  const bool blank = text.find_first_not_of(' ') == std::string::npos;
  if (!blank && !parse_number(text, v)) return false;
  if (w->field_length > 0 && utf8_char_count(text) > static_cast<std::size_t>(w->field_length))
    return false;
  if (!blank && w->lower_limit != w->upper_limit && (v < w->lower_limit || v > w->upper_limit))
    return false;
  w->value_empty = blank;
  w->value = blank ? 0.0 : v;
  act(*w, state_for(*w), {w->activate_id});
  return true;
}

bool type_cell(std::int32_t table, std::int32_t column, std::int32_t row, std::string_view utf8) {
  Widget* t = reachable_cell_table(table, column, row);
  if (!t) return false;
  Cell& c = *cell_of(*t, column, row);
  // A locked cell, or one covered by its own choice widget, takes no typing.
  if (c.attribs.edit_mode != 0 || widget(c.attribs.cell_widget)) return false;
  c.text = without_trailing_blanks(utf8);
  c.numeric = false;
  c.value = 0.0;
  // A value cell takes a typed number as a number, so that it shows it as
  // one set by the program. A text with a comma stays as typed: the cell may
  // hold a list of areas ("1,3"); read as a number it has a decimal comma.
  if (double v = 0.0; t->kind == WidgetKind::value_array && c.text.find(',') == std::string::npos &&
                      parse_number(c.text, v)) {
    c.text.clear();
    c.numeric = true;
    c.value = v;
  }
  t->table.current_column = t->table.selection_column = column;
  t->table.current_row = t->table.selection_row = row;
  t->table.selection_columns = t->table.selection_rows = 1;
  ActionStateRecord st;
  st.widget = table;
  st.row = row;
  st.column = column;
  act(*t, st, {t->change_id != 0 ? t->change_id : t->activate_id});
  return true;
}

bool select_cells(std::int32_t table, std::int32_t column, std::int32_t row, std::int32_t columns,
                  std::int32_t rows) {
  Widget* t = reachable_cell_table(table, column, row);
  if (!t || columns < 1 || rows < 1 || !cell_of(*t, column + columns - 1, row + rows - 1))
    return false;
  Table& tb = t->table;
  tb.current_column = tb.selection_column = column;
  tb.current_row = tb.selection_row = row;
  tb.selection_columns = columns;
  tb.selection_rows = rows;
  ActionStateRecord st;
  st.widget = table;
  st.row = row;
  st.column = column;
  act(*t, st, {t->select_id});
  return true;
}

bool select_cell(std::int32_t table, std::int32_t column, std::int32_t row) {
  return select_cells(table, column, row, 1, 1);
}

bool choose_entry(std::int32_t combo, std::int32_t n) {
  Widget* w = reachable(combo, {WidgetKind::combo_box});
  if (!w || n < 1 || n >= static_cast<std::int32_t>(w->entries.size())) return false;
  w->chosen = n;
  act(*w, state_for(*w), {w->activate_id});
  // A choice in a table cell changes that cell: its table hears of it as of
  // a typed cell, since the cell itself takes no typing.
  if (Widget* t = edit(w->host_table)) {
    Table& tb = t->table;
    tb.current_column = tb.selection_column = w->host_column;
    tb.current_row = tb.selection_row = w->host_row;
    tb.selection_columns = tb.selection_rows = 1;
    ActionStateRecord st;
    st.widget = t->handle;
    st.row = w->host_row;
    st.column = w->host_column;
    queue_callback(t->change_id != 0 ? t->change_id : t->activate_id, st);
  }
  return true;
}

bool choose_page(std::int32_t page) {
  Widget* p = reachable(page, {WidgetKind::panel});
  if (!p || !is_tab_page(*p)) return false;
  Widget& box = *widget(p->parent);
  box.chosen_page = page;
  ActionStateRecord st;
  st.widget = box.handle;
  st.value = page;
  act(box, st, {box.activate_id});
  return true;
}

bool click(std::int32_t handle) {
  Widget* w = reachable(handle, {WidgetKind::push_button, WidgetKind::icon, WidgetKind::menu_entry,
                                 WidgetKind::tool_button, WidgetKind::tree_entry,
                                 WidgetKind::toggle});
  if (!w || (w->kind == WidgetKind::icon && w->icon_type == icon_display_only)) return false;
  if (w->kind == WidgetKind::toggle) w->toggle_state = w->toggle_state == 1 ? 0 : 1;
  act(*w, state_for(*w), {w->select_id, w->activate_id});
  return true;
}

bool focus(std::int32_t handle) {
  Widget* w = widget(handle);
  if (!w || !is_reachable(handle)) return false;
  ActionStateRecord st = state_for(*w);
  if (is_table(*w)) {
    st.row = w->table.current_row;
    st.column = w->table.current_column;
  }
  act(*w, st, {w->select_id});
  return true;
}

bool hover(std::int32_t handle) {
  Widget* w = widget(handle);
  if (!w || !is_reachable(handle)) return false;
  store().action = state_for(*w);
  queue_callback(w->hover_id, store().action);
  return true;
}

namespace {
bool pointer(std::int32_t frame, float x, float y, int which) {
  Widget* w = reachable(frame, {WidgetKind::graphics_frame});
  if (!w) return false;
  ActionStateRecord st;
  st.widget = frame;
  st.x = x;
  st.y = y;
  const std::int32_t id = which == 0 ? w->select_id : which == 1 ? w->hover_id : w->activate_id;
  act(*w, st, {id});
  return true;
}
}  // namespace

bool pointer_press(std::int32_t frame, float x, float y) { return pointer(frame, x, y, 0); }
bool pointer_move(std::int32_t frame, float x, float y) { return pointer(frame, x, y, 1); }
bool pointer_release(std::int32_t frame, float x, float y) { return pointer(frame, x, y, 2); }

bool press_key(std::int32_t key_code) {
  Store& s = store();
  const auto it = s.key_callbacks.find(key_code);
  if (it == s.key_callbacks.end() || s.closed || s.close_requested) return false;
  ActionStateRecord st;
  st.widget = s.focus;
  if (Widget* w = widget(s.focus); w && is_table(*w)) {
    st.row = w->table.current_row;
    st.column = w->table.current_column;
  }
  s.action = st;
  queue_callback(it->second, st);
  return true;
}

namespace {
const Widget* window_holding(std::int32_t handle) {
  for (const Widget* p = widget(handle); p; p = widget(p->parent))
    if (is_window(*p)) return p;
  return nullptr;
}

// The letter of the shortcut that a menu entry's label names ("Undo
// Strg/Z": 'Z'), 0 for none.
char named_shortcut(std::string_view label) {
  const std::size_t at = label.rfind("Strg/");
  if (at == std::string_view::npos || at + 5 >= label.size()) return 0;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(label[at + 5])));
  const bool ends = at + 6 == label.size() || label[at + 6] == ' ';
  return ends && letter >= 'A' && letter <= 'Z' ? letter : 0;
}
}  // namespace

bool press_menu_shortcut(std::int32_t key_code) {
  if (key_code < 1 || key_code > 26) return false;
  const Store& s = store();
  // The menus of the window the user works in; a dialog without menus
  // keeps the keys to itself.
  const Widget* window = window_holding(s.focus);
  if (!window || !window->visible) {
    window = nullptr;
    for (std::size_t h = 1; h < s.widgets.size() && !window; ++h)
      if (s.widgets[h] && s.widgets[h]->kind == WidgetKind::master_window) window = s.widgets[h].get();
  }
  if (!window) return false;
  const char letter = static_cast<char>('A' + key_code - 1);
  for (std::size_t h = 1; h < s.widgets.size(); ++h) {
    const Widget* w = s.widgets[h].get();
    if (w && w->kind == WidgetKind::menu_entry && named_shortcut(w->text) == letter &&
        window_holding(w->handle) == window)
      return click(w->handle);
  }
  return false;
}

bool resize_window(std::int32_t window, std::int32_t width, std::int32_t height,
                   std::int32_t state) {
  Widget* w = reachable(window, {WidgetKind::master_window, WidgetKind::dialog});
  if (!w || width < 0 || height < 0) return false;
  note_change(*w);
  w->width = width;
  w->height = height;
  if (state == info_state_maximised || state == info_state_normal) w->window_state = state;
  ActionStateRecord st;
  st.widget = window;
  st.value = 1;
  store().action = st;
  queue_callback(w->activate_id, st);
  return true;
}

bool move_window(std::int32_t window, std::int32_t x, std::int32_t y) {
  Widget* w = reachable(window, {WidgetKind::master_window, WidgetKind::dialog});
  if (!w) return false;
  note_change(*w);
  w->x = x;
  w->y = y;
  return true;
}

bool close_window(std::int32_t window) {
  Widget* w = reachable(window, {WidgetKind::master_window, WidgetKind::dialog});
  if (!w) return false;
  Store& s = store();
  ActionStateRecord st;
  st.widget = window;
  st.value = 2;
  s.action = st;
  if (w->kind == WidgetKind::master_window) {
    s.close_requested = true;
    s.queue.push_back(QueuedCallback{-1, st, true});
  } else {
    note_change(*w);
    w->visible = false;
    queue_callback(w->activate_id, st);
  }
  return true;
}

void post_identifier(std::int32_t identifier, std::int32_t widget) {
  ActionStateRecord st;
  st.widget = widget;
  queue_callback(identifier, st);
}

void post_action(std::int32_t identifier, const ActionStateRecord& state) { queue_callback(identifier, state); }

}  // namespace kit::gui

namespace kit {
PacedRedraw::PacedRedraw() { ++gui::paced_scopes; }
PacedRedraw::~PacedRedraw() { --gui::paced_scopes; }
bool redraw_paced() { return gui::paced_scopes > 0; }
}  // namespace kit
