#pragma once
// Records and codes that cross the GUI kit boundary. Texts in records are
// Windows-1252 bytes, as the program holds them.
#include <cstdint>
#include <string>

// Callback identifiers: a widget's handle is its activate identifier; the
// other callbacks of a widget add these offsets. Handles stay below 50000,
// so the ranges never overlap.
inline constexpr std::int32_t select_id_offset = 50000;
inline constexpr std::int32_t hover_id_offset = 100000;
inline constexpr std::int32_t change_id_offset = 200000;
inline constexpr std::int32_t master_window_event = 100000;
inline constexpr std::int32_t results_window_event = 100001;
inline constexpr std::int32_t key_event_base = 900000;

// Widget statuses of GMSETWIDGETSTATUS.
inline constexpr std::int32_t status_hidden = -1;
inline constexpr std::int32_t status_greyed = 0;
inline constexpr std::int32_t status_active = 1;
inline constexpr std::int32_t status_chosen = 2;  // tab page to the front; a toggle that is on

// Answers of GMDISPLAYMESSAGEBOX.
inline constexpr std::int32_t answer_cancel = 2;
inline constexpr std::int32_t answer_ok = 4;
inline constexpr std::int32_t answer_yes = 6;
inline constexpr std::int32_t answer_no = 7;
// Icon codes of GMDISPLAYMESSAGEBOX.
inline constexpr std::int32_t icon_stop = 0;
inline constexpr std::int32_t icon_information = 1;
inline constexpr std::int32_t icon_warning = 2;
inline constexpr std::int32_t icon_question = 3;
// Button codes of GMDISPLAYMESSAGEBOX; any other code shows OK alone.
inline constexpr std::int32_t buttons_ok = 0;
inline constexpr std::int32_t buttons_ok_cancel = 1;
inline constexpr std::int32_t buttons_yes_no = 3;

// Modes of GMFILEBROWSER.
inline constexpr std::int32_t browse_existing_file = 0;
inline constexpr std::int32_t browse_file_to_write = 1;

// Text entry modes of GMCREATETEXTENTRY.
inline constexpr std::int32_t text_editable = 0;
inline constexpr std::int32_t text_display_only = 19;

// Panel kinds of GMCREATEPANEL.
inline constexpr std::int32_t panel_plain = 0;
inline constexpr std::int32_t panel_group = 5;
inline constexpr std::int32_t panel_tab_page = 6;

// GMSETLISTENTRY modes.
inline constexpr std::int32_t list_append = 0;
inline constexpr std::int32_t list_empty = 1;  // removes every entry
inline constexpr std::int32_t list_choose = 2;

// Combo kinds of GMCREATECOMBOBOX: the kit fills this one with the font
// faces it offers (model.h font_faces).
inline constexpr std::int32_t combo_font_faces = 4;
// Icon types of GMCREATEICON.
inline constexpr std::int32_t icon_display_only = 1;
inline constexpr std::int32_t icon_button = 7;
// Frame kinds of GMCREATECOMPLEXDIALOGUEBOX.
inline constexpr std::int32_t frame_resizable = -1;
inline constexpr std::int32_t frame_fixed = 2;
// Combo mode: a choice from the list only, no typing.
inline constexpr std::int32_t combo_list_only = 1;

// GMCREATETREEENTRY mode: the new entry becomes the parent's last child.
inline constexpr std::int32_t tree_append_child = -2;

// Window states: GMSETWIDGETPROP takes 4 (maximised) and -1 (normal);
// GMENQWIDGETINFO reports 3 (maximised) and 1 (normal).
inline constexpr std::int32_t prop_state_maximised = 4;
inline constexpr std::int32_t prop_state_normal = -1;
inline constexpr std::int32_t info_state_normal = 1;
inline constexpr std::int32_t info_state_maximised = 3;

// Cursor of a graphics frame (GMSETGUICURSOR with kind 2).
inline constexpr std::int32_t cursor_kind_frame = 2;
inline constexpr std::int32_t cursor_normal = 0;
inline constexpr std::int32_t cursor_drag = 1;

// The kit's widget kinds, as GMENQWIDGETINFO reports them in its type field.
enum class WidgetKind : std::int32_t {
  none = 0,
  master_window = 1,
  status_bar = 2,
  menu_bar = 3,
  menu = 4,
  menu_entry = 5,
  menu_separator = 6,
  toolbar = 7,
  tool_button = 8,
  dialog = 9,
  text_entry = 10,  // labels, captions and rich-text entries too
  value_entry = 11,
  panel = 12,
  tab_box = 13,
  push_button = 14,
  icon = 15,
  toggle = 16,
  combo_box = 17,
  tree_view = 18,
  tree_entry = 19,
  progress_bar = 20,
  graphics_frame = 21,
  value_array = 23,
  text_array = 24,
};

// The attributes of one table cell, 22 integers as the kit numbers them
// (the comment gives the number). A width applies to the whole column, a
// height to the whole row.
struct CellAttribs {
  std::int32_t width = 0;              // 1, pixels
  std::int32_t height = 0;             // 2, pixels
  std::int32_t attrib_3 = 0;           // 3
  std::int32_t attrib_4 = 0;           // 4
  std::int32_t background_colour = 0; // 5, 0xRRGGBB
  std::int32_t second_colour = 0;      // 6, 0xRRGGBB
  std::int32_t cell_flag = 0;          // 7
  std::int32_t attrib_8 = 0;           // 8
  std::int32_t edit_mode = 0;          // 9, 0 editable, otherwise locked
  std::int32_t attrib_10 = 0;          // 10
  std::int32_t decimals = 0;           // 11, decimals a number is shown with
  std::int32_t cell_widget = 0;        // 12, widget shown in the cell, 0 none
  std::int32_t attrib_13 = 0;
  std::int32_t attrib_14 = 0;
  std::int32_t attrib_15 = 0;
  std::int32_t attrib_16 = 0;
  std::int32_t attrib_17 = 0;
  std::int32_t attrib_18 = 0;
  std::int32_t attrib_19 = 0;
  std::int32_t attrib_20 = 0;
  std::int32_t attrib_21 = 0;
  std::int32_t attrib_22 = 0;
  bool operator==(const CellAttribs&) const = default;
};

// What GMENQACTIONSTATE reports about the last action taken from the queue.
struct ActionStateRecord {
  std::int32_t widget = 0;  // widget acted on
  std::int32_t row = 0;     // cell of a table (0 none)
  std::int32_t column = 0;
  // A tab box: the handle of the page now chosen. A window: 1 resized,
  // 2 closed. A posted callback: the value it was posted with.
  std::int32_t value = 0;
  // Pointer in a graphics frame, device pixels with y growing upward.
  float x = 0.0f;
  float y = 0.0f;
};

// GMENQWIDGETINFO / GMSETWIDGETINFO: what a widget is and how it looks.
// GMSETWIDGETINFO writes back everything except the type.
struct WidgetInfo {
  std::int32_t type = 0;  // WidgetKind
  std::int32_t x = 0;     // pixels, relative to the parent
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t state = info_state_normal;  // windows: 1 normal, 3 maximised
  std::int32_t status = status_active;
  std::int32_t decimals = 0;                // value entries
  std::int32_t background_colour = -1;      // 0xRRGGBB, -1 the kit's default
  std::int32_t second_background_colour = -1;
  std::int32_t foreground_colour = -1;
  std::string text;  // label or title, Windows-1252, blank-padded to 32768
};

// GMENQFONTATTRIBS / GMSETFONTATTRIBS. A size of 0 means the widget has no
// font; setting size 0 leaves the size as it is.
struct FontAttribs {
  std::int32_t size = 0;
  std::int32_t bold = 0;
  std::int32_t italic = 0;
  std::int32_t underline = 0;
  std::int32_t emphasised = 0;  // headings and captions
  std::string face;             // Windows-1252; blank leaves the face
};

// GMSETWIDGETPROP / GMENQWIDGETPROP with a property code.
enum class WidgetProp : std::int32_t {
  window_state = 1,       // 4 maximised, -1 normal
  text_colour = 2,        // kit colour number
  background_colour = 3,  // kit colour number
};
