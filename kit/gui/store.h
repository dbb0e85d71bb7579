#pragma once
// Inside the GUI kit model: the widget store, the callback queue and the
// helpers the kit routines and the user actions share. Not for callers.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/gui/model.h"
#include "kit/number_text.h"

namespace kit::gui::detail {

struct QueuedCallback {
  std::int32_t id = 0;
  ActionStateRecord state;
  bool close = false;  // the master window was closed here
  // Queued by the program itself (GMPOSTCALLBACK), not by the user: a flush
  // drops what the user gave meanwhile, not the program's own next steps.
  bool posted = false;
};

struct Store {
  std::vector<std::unique_ptr<Widget>> widgets{1};  // by handle; slot 0 unused
  std::set<std::int32_t> free_handles;              // below widgets.size()
  std::deque<QueuedCallback> queue;
  std::map<std::int32_t, std::int32_t> key_callbacks;  // key code -> identifier
  ActionStateRecord action;
  std::int32_t focus = 0;
  std::int32_t active_frame = 0;
  bool close_requested = false;
  bool closed = false;
  EventSource* source = nullptr;
  bool waiting = false;  // the event call waits for the user
  // The screen a maximised master window fills; 0 unknown.
  std::int32_t screen_width = 0;
  std::int32_t screen_height = 0;
  // Change list for the view (take_changes).
  bool tracking = false;
  std::vector<std::int32_t> changes;
  std::vector<char> noted;  // by handle: in changes
  std::uint64_t serials = 0;
};

Store& store();
// A new, empty model; the event source stays.
void reset_store();

Widget* widget(std::int32_t handle);
// The widget when it has one of the kinds; else nullptr.
Widget* widget_of(std::int32_t handle, std::initializer_list<WidgetKind> kinds);
// As widget() and widget_of(), for a routine that changes the widget: the
// change is noted for the view.
Widget* edit(std::int32_t handle);
Widget* edit_of(std::int32_t handle, std::initializer_list<WidgetKind> kinds);
// Notes a change of the widget (or of a handle whose widget is gone).
void note_change(Widget& w);
void note_change(std::int32_t handle);
// A new widget under parent (0: none); throws FatalError when every handle
// is taken.
Widget& create_widget(WidgetKind kind, std::int32_t parent);
void erase_widget(std::int32_t handle);

bool is_table(const Widget& w);
bool is_window(const Widget& w);
bool is_tab_page(const Widget& w);
Cell* cell_of(Widget& table, std::int32_t column, std::int32_t row);
void set_table_size(Widget& w, std::int32_t columns, std::int32_t rows);
// "A|B|C", or "*..." for numbers 1..count; index 0 unused.
std::vector<std::string> parse_titles(std::string_view utf8, std::int32_t count);

// The number of a cell (as set, or read from its text), unrounded.
bool cell_number(const Cell& c, double& value);
std::string cell_shown_text(const Cell& c);
double cell_held_value(const Cell& c);

// Rounded to the decimals, half away from zero, in 4-byte arithmetic as the
// program rounds its own values, so that an unchanged value compares equal.
float round_to_decimals(double value, std::int32_t decimals);
std::string format_number(double value, std::int32_t decimals);
using kit::parse_number;

// Characters (code points) of a UTF-8 text.
std::size_t utf8_char_count(std::string_view utf8);

// Windows-1252 in (trailing blanks and NULs dropped) to UTF-8.
std::string text_in(std::string_view cp1252);
// UTF-8 out to Windows-1252, cut at length and filled up with blanks.
void text_out(std::string_view utf8, char* out, std::int32_t length);

// `posted`: the program queues it to itself (GMPOSTCALLBACK), not the user.
void queue_callback(std::int32_t id, const ActionStateRecord& state, bool posted = false);
void attach_frame_size(const Widget& frame);

}  // namespace kit::gui::detail
