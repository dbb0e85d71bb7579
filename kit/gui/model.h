#pragma once
// The GUI kit model: every widget the program created, with all it shows,
// and the queue of callback identifiers. The kit routines (gui_kit.h) are
// the program's way in; this header is the way in for tests and for the
// on-screen view: read any widget, and act as the user would. Texts here are
// UTF-8; the kit routines convert to and from the program's Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/gui/records.h"

namespace kit::gui {

// Handles run from 1 (the master window) and stay below this limit.
inline constexpr std::int32_t handle_limit = select_id_offset;
// Decimals of a value cell whose table was given none.
inline constexpr std::int32_t default_cell_decimals = 3;

struct Cell {
  std::string text;      // UTF-8; for a number cell the number as shown
  bool numeric = false;  // holds a number (set as a number, or a text that reads as one)
  double value = 0.0;    // the number as it was set or typed, before rounding
  CellAttribs attribs;   // width and height live in the table's columns and rows
};

struct Table {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  std::int32_t title_column_width = 0;
  std::int32_t title_row_height = 0;
  std::vector<std::string> column_titles;  // [1..columns], index 0 unused
  std::vector<std::string> row_titles;     // [1..rows], index 0 unused
  std::vector<std::int32_t> column_widths; // [1..columns]
  std::vector<std::int32_t> row_heights;   // [1..rows]
  std::vector<Cell> cells;                 // row by row, see cell_index()
  std::int32_t current_column = 0;
  std::int32_t current_row = 0;
  // The selected block: first column and row, number of columns and rows.
  std::int32_t selection_column = 0;
  std::int32_t selection_row = 0;
  std::int32_t selection_columns = 0;
  std::int32_t selection_rows = 0;
  std::int32_t attrib_writes = 0;  // GMSETCELLATTRIBS calls that changed something

  std::size_t cell_index(std::int32_t column, std::int32_t row) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column - 1);
  }
};

struct Widget {
  std::int32_t handle = 0;
  // A number no other widget of this model run had: a handle given out
  // again belongs to a widget with another serial.
  std::uint64_t serial = 0;
  WidgetKind kind = WidgetKind::none;
  std::int32_t parent = 0;
  std::vector<std::int32_t> children;  // in creation order
  std::int32_t x = 0;                  // pixels, relative to the parent
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t status = status_active;
  bool visible = true;  // windows and dialogs: shown on the screen
  std::int32_t window_state = info_state_normal;
  // The master window's geometry from before it was maximised onto a
  // screen of known size (GMSETSCREENSIZE); it gets it back when normal.
  std::int32_t normal_x = 0;
  std::int32_t normal_y = 0;
  std::int32_t normal_width = 0;
  std::int32_t normal_height = 0;
  std::int32_t draw_count = 0;  // GMDRAWWIDGET / GMDRAWWINDOW calls

  // Title, label, caption, entry text or rich-text content.
  std::string text;
  std::string tooltip;
  std::string image;      // icons and tool buttons; a dialog's window icon
  std::int32_t frame_kind = 0;  // dialogs: the kit's frame kind (0 not given)
  std::int32_t icon_kind = 0;   // icons and dialogs: the kind of their image
  std::int32_t icon_type = 0;   // icons: icon_display_only takes no click
  std::string help_text;  // menu entries
  std::int32_t access_letter = 0;
  std::int32_t button_type = 0;  // push buttons: 0 the kit's default look
  std::int32_t panel_kind = 0;
  std::int32_t text_mode = text_editable;  // text and value entries: 0 editable, 19 display-only
  std::int32_t max_chars = 0;              // text entries; 0 no limit
  std::int32_t rich_text = 0;
  std::int32_t text_colour = 1;        // kit colour numbers
  std::int32_t background_colour = 0;  // 0: the kit's default
  // Colours of the information record, 0xRRGGBB, -1 the kit's default.
  std::int32_t info_background = -1;
  std::int32_t info_second_background = -1;
  std::int32_t info_foreground = -1;
  FontAttribs font;  // face in UTF-8; size 0 for widgets without text

  // Value entries.
  double value = 0.0;  // as set or typed, before rounding
  bool value_empty = false;
  std::int32_t field_length = 0;
  std::int32_t decimals = default_cell_decimals;
  double lower_limit = 0.0;
  double upper_limit = 0.0;

  // Combo boxes: entries [1..n] (index 0 unused), the chosen one (0 none).
  std::vector<std::string> entries{std::string()};
  std::int32_t chosen = 0;
  std::int32_t toggle_state = 0;  // 1 on, 0 off
  std::int32_t progress = 0;      // percent
  std::vector<std::string> status_fields;
  std::vector<std::int32_t> field_bounds;
  std::int32_t chosen_page = 0;  // tab boxes

  Table table;  // value and text arrays
  // A widget shown inside a table cell (combo box or toggle).
  std::int32_t host_table = 0;
  std::int32_t host_column = 0;
  std::int32_t host_row = 0;

  // Graphics frames: the kit coordinates of the frame's edges.
  float bounds_xmin = 0.0f;
  float bounds_xmax = 0.0f;
  float bounds_ymin = 0.0f;
  float bounds_ymax = 0.0f;
  std::int32_t cursor = cursor_normal;

  // Rich-text entries: the selection (start = end: the caret).
  std::int32_t selection_start = 0;
  std::int32_t selection_end = 0;
  // The file that GMGETTEXTFROMFILE could not read (UTF-8), shown in its
  // place; empty once the entry has a text again.
  std::string unread_file;

  // Callback identifiers, 0 none. The activate identifier starts as the
  // handle; the others start as none.
  std::int32_t activate_id = 0;
  std::int32_t select_id = 0;
  std::int32_t hover_id = 0;
  std::int32_t change_id = 0;
};

// ---- Reading the model ----

// The widget of a handle; nullptr for 0, a free or an unknown handle.
const Widget* find_widget(std::int32_t handle);
// Handles in use, ascending.
std::vector<std::int32_t> widget_handles();
// Text as the widget shows it (value entries: the number with its decimals).
std::string shown_text(std::int32_t handle);
// The number a value entry gives back: as it was set or typed; only the
// text shown is rounded to its decimals.
double held_value(std::int32_t handle);
std::string cell_text(std::int32_t table, std::int32_t column, std::int32_t row);
double cell_value(std::int32_t table, std::int32_t column, std::int32_t row);
CellAttribs cell_attribs(std::int32_t table, std::int32_t column, std::int32_t row);
// Status bar field (from 0).
std::string status_field(std::int32_t status_bar, std::int32_t field);
// True when the user could reach the widget: it and every widget above it
// is neither hidden nor greyed, its window is on the screen, and a widget
// that lives in a table cell is placed in one.
bool is_reachable(std::int32_t handle);
// The state GMENQACTIONSTATE reports now.
ActionStateRecord action_state();
// Identifiers waiting in the queue, oldest first.
std::vector<std::int32_t> pending_callbacks();
// Empties the queue: what was waiting is never delivered.
void drop_pending_callbacks();
// The program has done all it had to and waits for the user in the event
// call: what the windows show now is complete.
bool waiting_for_user();
// The widget that has the focus (0 none).
std::int32_t focus_widget();
// The frame last activated (0 none).
std::int32_t active_frame();
bool master_window_closed();

// ---- The screen ----
// The size of the screen the view shows on (model pixels), in place of the
// one the program set: a maximised master window fills it, and its normal
// geometry stays to go back to.
void set_screen_size(std::int32_t width, std::int32_t height);

// ---- Font faces ----
// The faces a font-face combo box offers (UTF-8), sorted, each once. The
// view sets those of the system; without a view, or given none, a small
// fixed list. Kept over GMINITIALIZEMENU: the fonts stay with the machine.
void set_font_faces(std::vector<std::string> utf8_faces);
const std::vector<std::string>& font_faces();

// ---- Acting as the user ----
// Each action returns false and changes nothing when the user could not do
// it (widget unknown, hidden, greyed, display-only, value refused).

// Types a text into a text entry and confirms it: the activate callback.
bool type_text(std::int32_t entry, std::string_view utf8);
// Types a number into a value entry and confirms it. Refused when it is no
// number, longer than the entry's field, or outside limits that differ.
bool type_value(std::int32_t entry, std::string_view utf8);
// Types into a table cell (an empty text empties it): the change callback,
// or the activate callback when the table has no change callback. A number
// typed into a value array is held as typed and shown at the cell's decimals.
bool type_cell(std::int32_t table, std::int32_t column, std::int32_t row, std::string_view utf8);
// Puts the focus on a cell: the table's select callback.
bool select_cell(std::int32_t table, std::int32_t column, std::int32_t row);
// Marks a block of cells (for copy and paste): the table's select callback.
bool select_cells(std::int32_t table, std::int32_t column, std::int32_t row, std::int32_t columns,
                  std::int32_t rows);
// Chooses entry n of a combo box: its activate callback; a combo shown in a
// table cell then makes that cell the table's current one and raises the
// table's change callback (its activate callback without one) for the cell.
bool choose_entry(std::int32_t combo, std::int32_t n);
// Chooses a page of a tab box: the tab box's activate callback, with the
// page in the action state's value.
bool choose_page(std::int32_t page);
// Clicks a button, icon, menu entry, tool button, tree entry or toggle (a
// toggle switches over): the select callback, then the activate callback.
bool click(std::int32_t widget);
// The focus enters a widget: its select callback.
bool focus(std::int32_t widget);
// The pointer moves over a widget: its hover callback.
bool hover(std::int32_t widget);
// Pointer in a graphics frame, device pixels with y growing upward: press
// (select callback), move (move callback), release (activate callback).
bool pointer_press(std::int32_t frame, float x, float y);
bool pointer_move(std::int32_t frame, float x, float y);
bool pointer_release(std::int32_t frame, float x, float y);
// A key with a key callback.
bool press_key(std::int32_t key_code);
// Ctrl with a letter (key code 1 for A to 26 for Z) that a menu entry of the
// window holding the focus names in its label ("Undo Strg/Z"): the entry's
// callbacks, as a click on it gives them. False when no entry names it or
// the entry is greyed or hidden.
bool press_menu_shortcut(std::int32_t key_code);
// The user resizes a window: its callback with the value 1. A state of
// info_state_maximised or info_state_normal also tells whether the window
// is maximised now; 0 leaves that as it is.
bool resize_window(std::int32_t window, std::int32_t width, std::int32_t height,
                   std::int32_t state = 0);
// The user moves a window: the kit knows where it is, the program gets no
// callback.
bool move_window(std::int32_t window, std::int32_t x, std::int32_t y);
// The user closes a window. The master window: the event call returns -1
// once the callbacks queued before are taken. Another window disappears and
// reports its callback with the value 2.
bool close_window(std::int32_t window);
// Queues any identifier, with the widget it concerns for the action state.
void post_identifier(std::int32_t identifier, std::int32_t widget = 0);
// Queues an identifier with the action state the kit reports for it, such
// as a click on a table beside its cells.
void post_action(std::int32_t identifier, const ActionStateRecord& state);

// ---- The view's hook into the event call ----
class EventSource {
 public:
  virtual ~EventSource() = default;
  // Queues what the user did meanwhile, without waiting.
  virtual void poll() = 0;
  // Waits until the user did something; false when nothing will come.
  virtual bool wait() = 0;
  // The program wants the screen up to date now, without taking input
  // (GMDRAWWIDGET and GMDRAWWINDOW, also while a calculation runs).
  virtual void show_now() {}
};
// nullptr (the default): no user; the event call returns -1 on an empty queue.
void set_event_source(EventSource* source);
EventSource* event_source();

// ---- Changes, for the view ----
// Once on, the model notes every widget that was created, changed in any
// way the screen shows, or erased, and the parent of one created or erased.
// Off (the start): nothing is noted, and the list is emptied.
void track_changes(bool on);
// The handles noted since the last call, each once, in the order first
// noted; a handle whose widget is gone was erased (or erased and given out
// again: compare the serial). The list starts empty again.
std::vector<std::int32_t> take_changes();

}  // namespace kit::gui
