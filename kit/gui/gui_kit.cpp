// The GUI kit routines on the model.
#include "kit/gui/gui_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/codepage.h"
#include "kit/graphics/frames.h"
#include "kit/gui/store.h"
#include "kit/system/files.h"

using namespace kit::gui;
using namespace kit::gui::detail;

namespace {

// Creates a widget below an existing parent, or returns nullptr without creating anything when the
// parent handle names no widget. The geometry is stored as given, without the lower bound of 0
// that set_geometry puts on sizes, so a caller that needs that bound applies it first.
Widget* place(WidgetKind kind, std::int32_t parent, std::int32_t x, std::int32_t y,
              std::int32_t width, std::int32_t height) {
  if (!widget(parent)) return nullptr;
  Widget& w = create_widget(kind, parent);
  w.x = x;
  w.y = y;
  w.width = width;
  w.height = height;
  return &w;
}

// Maps a failed creation to 0, the handle by which the creating routines report that there is no
// widget.
std::int32_t handle_of(const Widget* w) { return w ? w->handle : 0; }

// The text GMSETWIDGETPROP sets and GMENQWIDGETINFO reports; nullptr for
// kinds whose text is something else (tables: their row titles).
std::string* label_of(Widget& w) {
  // For a text entry the label is its whole content, so setting its label replaces what the user
  // typed. The kinds listed here keep their content in other fields, and callers must test for
  // nullptr.
  switch (w.kind) {
    case WidgetKind::value_entry:
    case WidgetKind::value_array:
    case WidgetKind::text_array:
    case WidgetKind::status_bar:
    case WidgetKind::combo_box:
      return nullptr;
    default:
      return &w.text;
  }
}

// A window's title and a tree entry only show text, and show every path in
// it as the host names it; the text of an entry or a cell is the user's
// input and comes back as it was set.
std::string shown_label(const Widget& w, std::string_view cp1252) {
  if (is_window(w) || w.kind == WidgetKind::tree_entry) return kit::shown_text(text_in(cp1252));
  return text_in(cp1252);
}

// Sizes below 0 become 0; positions are not passed through here, so a widget may lie at negative
// coordinates.
std::int32_t pixel_size(std::int32_t v) { return std::max(v, 0); }

// The fields are written before attach_frame_size runs, because that call gets the widget alone
// and can learn the new size from nothing else.
void set_geometry(Widget& w, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height) {
  w.x = x;
  w.y = y;
  w.width = pixel_size(width);
  w.height = pixel_size(height);
  if (w.kind == WidgetKind::graphics_frame) attach_frame_size(w);
}

// Without a view a maximised master window would keep its normal size;
// on a screen of known size it fills that screen, as it would on it.
void set_window_state(Widget& w, std::int32_t state) {
  const Store& s = store();
  // The comparison with the current state matters: maximising an already maximised window again
  // would otherwise save the screen's rectangle as the normal one, and the way back would be lost.
  if (w.kind == WidgetKind::master_window && s.screen_width > 0 && s.screen_height > 0 && state != w.window_state) {
    // The normal rectangle is saved before set_geometry overwrites it. A window at 100,50 of 800 x
    // 600 on a 1920 x 1080 screen goes to 0,0 of 1920 x 1080, and a later change to normal brings
    // back 100,50 and 800 x 600.
    if (state == info_state_maximised) {
      w.normal_x = w.x;
      w.normal_y = w.y;
      w.normal_width = w.width;
      w.normal_height = w.height;
      set_geometry(w, 0, 0, s.screen_width, s.screen_height);
    } else if (state == info_state_normal && w.window_state == info_state_maximised) {
      set_geometry(w, w.normal_x, w.normal_y, w.normal_width, w.normal_height);
    }
  }
  // The state is recorded for every widget and also without a known screen size; just the change
  // of geometry depends on the conditions above.
  w.window_state = state;
}

}  // namespace

// Takes a new screen size and refits the master windows that are maximised at that moment. Their
// saved normal rectangle is left alone, so they still return to it. Sizes of 0 or less are ignored
// here, whereas GMSETSCREENSIZE stores 0 and refits nothing.
void kit::gui::set_screen_size(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return;
  Store& s = store();
  s.screen_width = width;
  s.screen_height = height;
  for (const std::int32_t h : widget_handles())
    if (Widget* w = edit(h); w && w->kind == WidgetKind::master_window && w->window_state == info_state_maximised)
      set_geometry(*w, 0, 0, width, height);
}

namespace {

// Sets the status and, when a tab page becomes chosen, also records the page's handle in its
// parent. The parent is dereferenced without a test, so is_tab_page may hold only for a widget
// whose parent exists.
void set_status(Widget& w, std::int32_t status) {
  w.status = status;
  if (status == status_chosen && is_tab_page(w)) edit(w.parent)->chosen_page = w.handle;
}

// Shared by both table kinds. The size has to be set before the titles are parsed, since
// parse_titles is given the counts held in the table and not the arguments.
Widget* create_table(WidgetKind kind, std::int32_t parent, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height, std::int32_t columns,
                     std::int32_t rows, std::int32_t title_column_width,
                     std::int32_t title_row_height, std::string_view column_titles,
                     std::string_view row_titles, std::string_view tooltip) {
  Widget* w = place(kind, parent, x, y, width, height);
  if (!w) return nullptr;
  w->table.title_column_width = title_column_width;
  w->table.title_row_height = title_row_height;
  set_table_size(*w, columns, rows);
  w->table.column_titles = parse_titles(text_in(column_titles), w->table.columns);
  w->table.row_titles = parse_titles(text_in(row_titles), w->table.rows);
  w->tooltip = text_in(tooltip);
  return w;
}

// The cells a (column, row) pair addresses: 0 means every column or row.
template <typename F>
void for_cells(Widget& t, std::int32_t column, std::int32_t row, F f) {
  const Table& tb = t.table;
  // Addresses outside the table, negative ones included, visit no cell. This check also permits
  // the unchecked dereference of cell_of below.
  if (column < 0 || row < 0 || column > tb.columns || row > tb.rows) return;
  // Columns and rows count from 1. In a table of 3 columns, column 0 with row 2 visits (1,2),
  // (2,2) and (3,2); in a table without columns the range runs from 1 to 0 and nothing is visited.
  const std::int32_t c0 = column == 0 ? 1 : column, c1 = column == 0 ? tb.columns : column;
  const std::int32_t r0 = row == 0 ? 1 : row, r1 = row == 0 ? tb.rows : row;
  for (std::int32_t r = r0; r <= r1; ++r)
    for (std::int32_t c = c0; c <= c1; ++c) f(c, r, *cell_of(t, c, r));
}

// Finds a table of either kind for the enquiries; the routines that change a table go through
// edit_table instead.
Widget* table_of(std::int32_t table) {
  return widget_of(table, {WidgetKind::value_array, WidgetKind::text_array});
}

Widget* edit_table(std::int32_t table) {
  return edit_of(table, {WidgetKind::value_array, WidgetKind::text_array});
}

// Turns the cell into a text cell. The number is reset together with the flag, so that no earlier
// value stays behind the new text; a cell that does not exist is ignored.
void set_cell_text(Widget& t, std::int32_t column, std::int32_t row, std::string_view cp1252) {
  if (Cell* c = cell_of(t, column, row)) {
    c->text = text_in(cp1252);
    c->numeric = false;
    c->value = 0.0;
  }
}

// Cuts towards zero and limits the result to the 32-bit range, because casting a double outside
// that range is undefined. 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
std::int32_t truncated_int(double v) {
  const double t = std::trunc(v);
  // Written as a negated comparison so that a NaN, for which every comparison is false, ends here
  // with the minimum and does not reach the cast.
  if (!(t > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (!(t < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(t);
}

}  // namespace

// ---- Set-up ----

void GMINITIALIZEMENU() { reset_store(); }
// The grid has no effect, since positions are taken as pixels whatever the program defines here.
void GMDEFINEGUIGRID(std::int32_t, std::int32_t) {}
// Positions are always pixels here, as the program asks for with mode 0.
void GMSETGUIGRIDMODE(std::int32_t) {}

// Shows the master window, which must hold handle 1; if another kind of widget has that handle,
// nothing becomes visible.
void GMMANAGE() {
  if (Widget* w = edit_of(1, {WidgetKind::master_window})) w->visible = true;
}

// Leaves the store as it is, so widgets can still be enquired afterwards; GMINITIALIZEMENU is what
// resets it.
void GMCLOSEMENU() {}

// ---- Creation ----

std::int32_t GMCREATEMASTERWINDOW(std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, std::string_view title,
                                  std::string_view icon) {
  // Calls create_widget directly, because place refuses a parent handle that names no widget and
  // the master window has parent 0.
  Widget& w = create_widget(WidgetKind::master_window, 0);
  set_geometry(w, x, y, width, height);
  w.text = text_in(title);
  w.image = text_in(icon);
  w.visible = false;  // until GMMANAGE
  return w.handle;
}

std::int32_t GMCREATESTATUSBAR(std::int32_t window, const std::vector<std::int32_t>& field_bounds) {
  Widget* w = place(WidgetKind::status_bar, window, 0, 0, 0, 0);
  if (!w) return 0;
  w->field_bounds = field_bounds;
  // There is at least one field, so a bar created without bounds still takes a text for field 0.
  // Two bounds give the fields 0 and 1.
  w->status_fields.assign(std::max<std::size_t>(field_bounds.size(), 1), std::string());
  return w->handle;
}

std::int32_t GMCREATEMENUBAR(std::int32_t window) {
  return handle_of(place(WidgetKind::menu_bar, window, 0, 0, 0, 0));
}

std::int32_t GMCREATEMENUENTRY(std::int32_t menu, std::string_view label,
                               std::int32_t access_letter, std::string_view help_text) {
  Widget* w = place(WidgetKind::menu_entry, menu, 0, 0, 0, 0);
  if (!w) return 0;
  w->text = text_in(label);
  w->access_letter = access_letter;
  w->help_text = text_in(help_text);
  return w->handle;
}

std::int32_t GMCREATEPULLDOWNMENU(std::int32_t title_entry) {
  return handle_of(place(WidgetKind::menu, title_entry, 0, 0, 0, 0));
}

std::int32_t GMCREATEMENUSEPARATOR(std::int32_t menu) {
  Widget* w = place(WidgetKind::menu_separator, menu, 0, 0, 0, 0);
  // A separator carries the id 0, set here explicitly so that it does not depend on what
  // create_widget assigned.
  if (w) w->activate_id = 0;
  return handle_of(w);
}

std::int32_t GMCREATETOOLBAR(std::int32_t window, std::string_view name) {
  Widget* w = place(WidgetKind::toolbar, window, 0, 0, 0, 0);
  if (w) w->text = text_in(name);
  return handle_of(w);
}

std::int32_t GMCREATETOOLBUTTON(std::int32_t toolbar, std::string_view image,
                                std::string_view tooltip) {
  Widget* w = place(WidgetKind::tool_button, toolbar, 0, 0, 0, 0);
  if (!w) return 0;
  w->image = text_in(image);
  w->tooltip = text_in(tooltip);
  return w->handle;
}

std::int32_t GMCREATECOMPLEXDIALOGUEBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height,
                                        std::string_view title) {
  // Parent 0 is allowed and makes a dialog without an owner; any other handle must name an
  // existing widget, or 0 is returned.
  if (parent != 0 && !edit(parent)) return 0;
  Widget& w = create_widget(WidgetKind::dialog, parent);
  set_geometry(w, x, y, width, height);
  w.text = text_in(title);
  // The dialog starts hidden like the master window, so kit::window_shown reports false for it at
  // first.
  w.visible = false;
  return w.handle;
}

std::int32_t GMCREATECOMPLEXDIALOGUEBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height,
                                        std::int32_t frame_kind, std::string_view title,
                                        std::int32_t icon_kind, std::string_view icon) {
  // The shorter overload does the creation and its checks; the extra fields are added by looking
  // the handle up again. After a failure the lookup finds nothing and the 0 is passed on.
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(parent, x, y, width, height, title);
  if (Widget* w = widget(dialog)) {
    w->frame_kind = frame_kind;
    w->icon_kind = icon_kind;
    w->image = text_in(icon);
  }
  return dialog;
}

std::int32_t GMCREATEPANEL(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::int32_t kind, std::string_view label,
                           std::string_view tooltip) {
  Widget* w = place(WidgetKind::panel, parent, x, y, width, height);
  if (!w) return 0;
  w->panel_kind = kind;
  w->text = text_in(label);
  w->tooltip = text_in(tooltip);
  return w->handle;
}

std::int32_t GMCREATETABDIALOGUEBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height) {
  return handle_of(place(WidgetKind::tab_box, parent, x, y, width, height));
}

std::int32_t GMCREATETEXTENTRY(std::int32_t parent, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height, std::string_view text,
                               std::int32_t max_chars, std::int32_t mode,
                               std::string_view tooltip, std::int32_t colour,
                               std::int32_t rich_text) {
  Widget* w = place(WidgetKind::text_entry, parent, x, y, width, height);
  if (!w) return 0;
  w->text = text_in(text);
  // A negative limit becomes 0. The initial text is stored in full and is not cut to this limit
  // here.
  w->max_chars = std::max(max_chars, 0);
  w->text_mode = mode;
  w->tooltip = text_in(tooltip);
  w->text_colour = colour;
  w->rich_text = rich_text;
  return w->handle;
}

std::int32_t GMCREATEVALUEENTRY_REAL(std::int32_t parent, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height, double value,
                                     std::int32_t field_length, std::int32_t decimals,
                                     double lower_limit, double upper_limit,
                                     std::string_view tooltip) {
  Widget* w = place(WidgetKind::value_entry, parent, x, y, width, height);
  if (!w) return 0;
  // The value is stored as given, without a check against the two limits, which are just kept
  // beside it.
  w->value = value;
  w->field_length = std::max(field_length, 0);
  // Decimals stay within 0 to 9, the same range GMSETWIDGETINFO enforces; 12 becomes 9.
  w->decimals = std::clamp(decimals, 0, 9);
  w->lower_limit = lower_limit;
  w->upper_limit = upper_limit;
  w->tooltip = text_in(tooltip);
  return w->handle;
}

std::int32_t GMCREATECOMBOBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t list_height,
                              std::string_view tooltip) {
  // The height of the list is stored as the widget's height, so GMENQWIDGETPROP reports the list
  // height for a combo box.
  Widget* w = place(WidgetKind::combo_box, parent, x, y, width, list_height);
  if (w) w->tooltip = text_in(tooltip);
  return handle_of(w);
}

std::int32_t GMCREATECOMBOBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t list_height,
                              std::string_view tooltip, std::int32_t combo_kind, std::int32_t) {
  const std::int32_t combo = GMCREATECOMBOBOX(parent, x, y, width, list_height, tooltip);
  // The faces go in at the end because slot 0 of the entries is not a choice: positions count from
  // 1, and 0 means that nothing is chosen.
  if (Widget* w = widget(combo); w && combo_kind == combo_font_faces)
    w->entries.insert(w->entries.end(), font_faces().begin(), font_faces().end());
  return combo;
}

std::int32_t GMCREATETOGGLEBUTTON(std::int32_t parent, std::int32_t x, std::int32_t y,
                                  std::int32_t width, std::int32_t height, std::string_view label,
                                  std::int32_t state, std::string_view tooltip) {
  Widget* w = place(WidgetKind::toggle, parent, x, y, width, height);
  if (!w) return 0;
  w->text = text_in(label);
  // Every state other than 1 counts as off, here as in GMSETTOGGLESWITCH, so the field holds 0 or
  // 1.
  w->toggle_state = state == 1 ? 1 : 0;
  w->tooltip = text_in(tooltip);
  return w->handle;
}

std::int32_t GMCREATEPUSHBUTTON(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                std::int32_t access_letter, std::string_view tooltip) {
  Widget* w = place(WidgetKind::push_button, parent, x, y, width, height);
  if (!w) return 0;
  w->text = text_in(label);
  w->access_letter = access_letter;
  w->tooltip = text_in(tooltip);
  return w->handle;
}

std::int32_t GMCREATEICON(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height, std::string_view image, std::string_view tooltip) {
  Widget* w = place(WidgetKind::icon, parent, x, y, width, height);
  if (!w) return 0;
  w->image = text_in(image);
  w->tooltip = text_in(tooltip);
  return w->handle;
}

std::int32_t GMCREATEICON(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height, std::string_view image, std::string_view tooltip,
                          std::int32_t icon_kind, std::int32_t icon_type) {
  // Builds on the shorter overload, so a bad parent gives 0 here too and the two extra fields are
  // skipped.
  const std::int32_t icon = GMCREATEICON(parent, x, y, width, height, image, tooltip);
  if (Widget* w = widget(icon)) {
    w->icon_kind = icon_kind;
    w->icon_type = icon_type;
  }
  return icon;
}

std::int32_t GMCREATETREEVIEWBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height,
                                 std::string_view tooltip) {
  Widget* w = place(WidgetKind::tree_view, parent, x, y, width, height);
  if (w) w->tooltip = text_in(tooltip);
  return handle_of(w);
}

std::int32_t GMCREATETREEENTRY(std::int32_t parent, std::int32_t, std::string_view label) {
  // A tree entry hangs below a tree view or another entry, and any other parent gives 0. After
  // this check place finds the parent, which is why its result is used below without a test.
  if (!edit_of(parent, {WidgetKind::tree_view, WidgetKind::tree_entry})) return 0;
  Widget* w = place(WidgetKind::tree_entry, parent, 0, 0, 0, 0);
  // The label is set after creation, because shown_label chooses the conversion by the widget's
  // kind.
  w->text = shown_label(*w, label);
  return w->handle;
}

std::int32_t GMCREATEVALUEARRAY(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::int32_t columns,
                                std::int32_t rows, std::int32_t title_column_width,
                                std::int32_t title_row_height, std::string_view column_titles,
                                std::string_view row_titles, std::string_view tooltip) {
  return handle_of(create_table(WidgetKind::value_array, parent, x, y, width, height, columns, rows,
                                title_column_width, title_row_height, column_titles, row_titles,
                                tooltip));
}

std::int32_t GMCREATETEXTARRAY(std::int32_t parent, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height, std::int32_t columns,
                               std::int32_t rows, std::int32_t title_column_width,
                               std::int32_t title_row_height, std::string_view column_titles,
                               std::string_view row_titles, std::string_view tooltip) {
  return handle_of(create_table(WidgetKind::text_array, parent, x, y, width, height, columns, rows,
                                title_column_width, title_row_height, column_titles, row_titles,
                                tooltip));
}

std::int32_t GMCREATEPROGRESSBAR(std::int32_t parent, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height) {
  return handle_of(place(WidgetKind::progress_bar, parent, x, y, width, height));
}

std::int32_t GMCREATEGRAPHICSFRAME(std::int32_t parent, std::int32_t x, std::int32_t y,
                                   std::int32_t width, std::int32_t height, float xmin,
                                   float xmax, float ymin, float ymax) {
  // The sizes are limited to 0 and above before the call, since place stores them unchanged.
  Widget* w = place(WidgetKind::graphics_frame, parent, x, y, pixel_size(width),
                    pixel_size(height));
  if (!w) return 0;
  w->bounds_xmin = xmin;
  w->bounds_xmax = xmax;
  w->bounds_ymin = ymin;
  w->bounds_ymax = ymax;
  // Comes last, when size and bounds are both in the widget. The same call follows each later
  // change of them, in set_geometry and in GMSETGRAPHICSFRAMEBOUNDS.
  attach_frame_size(*w);
  return w->handle;
}

// ---- Status, geometry, looks ----

void GMSETWIDGETSTATUS(std::int32_t widget_handle, std::int32_t status) {
  if (Widget* w = edit(widget_handle)) set_status(*w, status);
}

void GMSETWIDGETPROP(std::int32_t widget_handle, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height) {
  // Moves or resizes the widget without touching its window state or the saved normal rectangle.
  if (Widget* w = edit(widget_handle)) set_geometry(*w, x, y, width, height);
}

void GMSETWIDGETPROP(std::int32_t widget_handle, std::string_view text) {
  Widget* w = edit(widget_handle);
  if (!w) return;
  // A table has no label of its own, so the text becomes its row titles, parsed for the current
  // number of rows. Kinds without a label other than tables ignore the call.
  if (is_table(*w))
    w->table.row_titles = parse_titles(text_in(text), w->table.rows);
  else if (std::string* label = label_of(*w))
    *label = shown_label(*w, text);
}

void GMSETWIDGETPROP(std::int32_t widget_handle, WidgetProp prop, std::int32_t value) {
  Widget* w = edit(widget_handle);
  if (!w) return;
  switch (prop) {
    case WidgetProp::window_state:
      // The program's prop_state values are translated into the info_state values the model holds;
      // any other value changes nothing.
      if (value == prop_state_maximised) set_window_state(*w, info_state_maximised);
      if (value == prop_state_normal) set_window_state(*w, info_state_normal);
      break;
    case WidgetProp::text_colour: w->text_colour = value; break;
    case WidgetProp::background_colour: w->background_colour = value; break;
  }
}

void GMENQWIDGETPROP(std::int32_t widget_handle, std::int32_t& x, std::int32_t& y,
                     std::int32_t& width, std::int32_t& height) {
  // An unknown handle leaves the caller's variables as they were; most enquiries here behave this
  // way, so callers should preset them.
  if (const Widget* w = widget(widget_handle)) {
    x = w->x;
    y = w->y;
    width = w->width;
    height = w->height;
  }
}

void GMENQWIDGETPROP(std::int32_t widget_handle, WidgetProp prop, std::int32_t& value) {
  const Widget* w = widget(widget_handle);
  if (!w) return;
  switch (prop) {
    case WidgetProp::window_state:
      // Just two answers are possible: any state that is not maximised is reported as normal.
      value = w->window_state == info_state_maximised ? prop_state_maximised : prop_state_normal;
      break;
    case WidgetProp::text_colour: value = w->text_colour; break;
    case WidgetProp::background_colour: value = w->background_colour; break;
  }
}

// Fills the whole record for a widget, or leaves it untouched if the handle is unknown. A program
// can read the record, change single fields and hand it back to GMSETWIDGETINFO.
void GMENQWIDGETINFO(std::int32_t widget_handle, WidgetInfo& info) {
  Widget* w = widget(widget_handle);
  if (!w) return;
  info.type = static_cast<std::int32_t>(w->kind);
  info.x = w->x;
  info.y = w->y;
  info.width = w->width;
  info.height = w->height;
  info.state = w->window_state;
  info.status = w->status;
  info.decimals = w->kind == WidgetKind::value_entry ? w->decimals : 0;
  // These three colours are fields of their own, separate from the text and background colours
  // that GMSETWIDGETPROP sets, so a change to one set does not show in the other.
  info.background_colour = w->info_background;
  info.second_background_colour = w->info_second_background;
  info.foreground_colour = w->info_foreground;
  constexpr std::int32_t text_field = 32768;
  // The text is filled with blanks at its full length first, so a widget without a label reports
  // blanks and not the text of an earlier enquiry.
  info.text.assign(static_cast<std::size_t>(text_field), ' ');
  if (const std::string* label = label_of(*w)) text_out(*label, info.text.data(), text_field);
}

void GMSETWIDGETINFO(std::int32_t widget_handle, const WidgetInfo& info) {
  Widget* w = edit(widget_handle);
  if (!w) return;
  // The record replaces the whole geometry, so it should come from GMENQWIDGETINFO first. The
  // order with the state matters: on a screen of known size, a master window being maximised saves
  // this rectangle as its normal one, and a window returning to normal ends at its saved
  // rectangle, not at this one.
  set_geometry(*w, info.x, info.y, info.width, info.height);
  // Other state values are passed over, and the window keeps the state it has.
  if (info.state == info_state_normal || info.state == info_state_maximised)
    set_window_state(*w, info.state);
  set_status(*w, info.status);
  if (w->kind == WidgetKind::value_entry) w->decimals = std::clamp(info.decimals, 0, 9);
  w->info_background = info.background_colour;
  w->info_second_background = info.second_background_colour;
  w->info_foreground = info.foreground_colour;
  if (std::string* label = label_of(*w)) {
    // Only a changed text is taken: the record holds 32768 characters, and
    // writing back a longer content cut to that would lose its end.
    std::string reported(32768, ' ');
    // The present label goes through the same conversion as the record's text, so both sides of
    // the comparison carry the same losses. A content of 40000 characters reports its first 32768;
    // when these come back unchanged, all 40000 stay.
    text_out(*label, reported.data(), static_cast<std::int32_t>(reported.size()));
    if (text_in(reported) != text_in(info.text)) *label = shown_label(*w, info.text);
  }
}

void GMDRAWWIDGET(std::int32_t widget_handle, std::int32_t) {
  // The counter rises at each request for this widget. The event source is then asked to show in
  // any case, even for an unknown handle, provided there is a source.
  if (Widget* w = edit(widget_handle)) ++w->draw_count;
  if (EventSource* source = store().source) source->show_now();
}

void GMDRAWWINDOW(std::int32_t window, std::int32_t) {
  Widget* w = edit(window);
  if (!w) return;
  // Drawing is what makes a window visible; other widgets just have the request counted. Unlike
  // GMDRAWWIDGET, an unknown handle returns before the event source is asked to show anything.
  if (is_window(*w)) w->visible = true;
  ++w->draw_count;
  if (EventSource* source = store().source) source->show_now();
}

void GMREMOVEWINDOW(std::int32_t window) {
  // Hides the window but keeps it in the store: its handle and contents stay valid, in contrast to
  // GMERASEWIDGET.
  if (Widget* w = edit_of(window, {WidgetKind::master_window, WidgetKind::dialog}))
    w->visible = false;
}

void GMERASEWIDGET(std::int32_t widget_handle) { erase_widget(widget_handle); }

void GMSETSTATUSBARTEXT(std::int32_t status_bar, std::int32_t field, std::string_view text) {
  Widget* w = edit_of(status_bar, {WidgetKind::status_bar});
  // Fields count from 0, up to one less than the number created with the bar; other numbers are
  // ignored.
  if (!w || field < 0 || field >= static_cast<std::int32_t>(w->status_fields.size())) return;
  // The status bar shows text only: its paths as the host names them.
  w->status_fields[static_cast<std::size_t>(field)] = kit::shown_text(text_in(text));
}

void GMSETGUICURSOR(std::int32_t widget_handle, std::int32_t, std::int32_t shape) {
  if (Widget* w = edit(widget_handle)) w->cursor = shape;
}

void GMSETFONTATTRIBS(std::int32_t widget_handle, const FontAttribs& font) {
  Widget* w = edit(widget_handle);
  // A font size of 0 marks a widget without a font to change. Such a widget stays that way, since
  // the size is never set from 0 here.
  if (!w || w->font.size == 0) return;
  // A size of 0 or less and an empty face mean that the present one is kept, whereas the style
  // flags below are taken over every time.
  if (font.size > 0) w->font.size = font.size;
  const std::string face = text_in(font.face);
  if (!face.empty()) w->font.face = face;
  w->font.bold = font.bold;
  w->font.italic = font.italic;
  w->font.underline = font.underline;
  w->font.emphasised = font.emphasised;
}

void GMENQFONTATTRIBS(std::int32_t widget_handle, FontAttribs& font) {
  const Widget* w = widget(widget_handle);
  if (!w) {
    // An unknown handle resets the caller's record to its defaults, unlike the enquiries that
    // leave their output alone.
    font = FontAttribs{};
    return;
  }
  font = w->font;
  // The model holds the face in UTF-8; the program gets it in Windows-1252, the form in which
  // GMSETFONTATTRIBS takes it.
  font.face = kit::utf8_to_cp1252(w->font.face);
}

void GMSETACTIVEWIDGET(std::int32_t widget_handle) {
  // An unknown handle leaves the focus where it is, rather than pointing it at nothing.
  if (edit(widget_handle)) store().focus = widget_handle;
}

void GMENQACTIVEWIDGET(std::int32_t& widget_handle) { widget_handle = store().focus; }

// ---- Entries ----

void GMSETTEXTSETTING(std::int32_t entry, std::string_view text) {
  Widget* w = edit(entry);
  if (!w) return;
  // A value entry takes the text as a number. If it cannot be parsed, the previous value and the
  // empty flag both stay.
  if (w->kind == WidgetKind::value_entry) {
    double v = 0.0;
    if (parse_number(text, v)) {
      w->value = v;
      w->value_empty = false;
    }
  } else if (std::string* label = label_of(*w)) {
    *label = shown_label(*w, text);
    // The selection counts characters of the old content and the unread file belongs to it as
    // well, so both are dropped with it.
    w->selection_start = w->selection_end = 0;
    w->unread_file.clear();
  }
}

void GMENQTEXTSETTING(std::int32_t entry, char* text, std::int32_t text_length) {
  // The unqualified shown_text takes a handle and gives the text that entry shows;
  // kit::shown_text, used elsewhere in this file, rewrites the paths in a text.
  if (widget(entry)) text_out(shown_text(entry), text, text_length);
}

void GMSETVALUESETTING_REAL(std::int32_t entry, double value) {
  if (Widget* w = edit_of(entry, {WidgetKind::value_entry})) {
    // The limits given at creation are not applied. Setting a value also ends the empty state left
    // by GMCLEARVALUEENTRY.
    w->value = value;
    w->value_empty = false;
  }
}

void GMSETVALUESETTING_INTEGER(std::int32_t entry, std::int32_t value) {
  GMSETVALUESETTING_REAL(entry, static_cast<double>(value));
}

void GMENQVALUESETTING(std::int32_t entry, double& value) {
  if (widget_of(entry, {WidgetKind::value_entry})) value = held_value(entry);
}

// A combo box is emptied too: no entry is chosen.
void GMCLEARVALUEENTRY(std::int32_t entry) {
  if (Widget* w = edit_of(entry, {WidgetKind::value_entry, WidgetKind::combo_box})) {
    if (w->kind == WidgetKind::combo_box) {
      // Just the choice is cleared; the entries stay in the list.
      w->chosen = 0;
      return;
    }
    w->value = 0.0;
    // The flag tells an empty entry from one that holds the number 0, which the value alone could
    // not.
    w->value_empty = true;
  }
}

void GMSETPROGRESSVALUE(std::int32_t progress_bar, std::int32_t percent) {
  if (Widget* w = edit_of(progress_bar, {WidgetKind::progress_bar}))
    w->progress = std::clamp(percent, 0, 100);
}

// Gives, for each text, the character position of its first occurrence, counted from 0. It is -1
// for a text that is absent or empty, and for all of them if the handle is not a text entry.
// Results stand in the order of the texts, duplicates included.
std::vector<std::int32_t> kit::find_texts(std::int32_t entry, const std::vector<std::string>& texts) {
  std::vector<std::int32_t> found(texts.size(), -1);
  const Widget* w = widget_of(entry, {WidgetKind::text_entry});
  if (!w) return found;
  const std::string_view content = w->text;
  constexpr std::size_t absent = std::string_view::npos;
  std::vector<std::string> wanted(texts.size());
  std::vector<std::size_t> at(texts.size(), absent);
  // The texts by their first byte: one pass over the content for each
  // first byte, from one occurrence of that byte to the next.
  std::vector<std::vector<std::size_t>> by_first_byte(256);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    // The content is UTF-8, so the texts are converted before their bytes are compared. An empty
    // text has no first byte, joins no group and keeps its -1.
    wanted[k] = kit::cp1252_to_utf8(texts[k]);
    if (!wanted[k].empty()) by_first_byte[static_cast<unsigned char>(wanted[k][0])].push_back(k);
  }
  for (std::size_t b = 0; b < by_first_byte.size(); ++b) {
    std::vector<std::size_t>& open = by_first_byte[b];
    std::size_t from = 0;
    // Ends as soon as every text of this group is found or the byte does not occur again, so a
    // group without texts costs no search at all.
    while (!open.empty() && (from = content.find(static_cast<char>(b), from)) != absent) {
      const std::string_view rest = content.substr(from);
      // A found text leaves the group at once, which makes the recorded offset that of its first
      // occurrence. Several texts may match at the same place, as "ab" and "abc" do.
      std::erase_if(open, [&](std::size_t k) {
        if (!rest.starts_with(wanted[k])) return false;
        at[k] = from;
        return true;
      });
      // Moves on by one byte, not by the length of a match, so overlapping occurrences of other
      // texts are not missed.
      ++from;
    }
  }
  // Byte offsets to character positions, each stretch of the content
  // counted once.
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < texts.size(); ++k)
    if (at[k] != absent) order.push_back(k);
  // Sorting by offset lets the count below run forward through the content once.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
  std::size_t counted_to = 0, characters = 0;
  for (const std::size_t k : order) {
    // Adds the characters since the last offset. In "aüb c" the text "b" lies at byte 3 but
    // character 2, as "ü" takes two bytes; for "c" at byte 5 the stretch "b " adds 2, giving 4.
    // Two texts at the same offset add an empty stretch and share a position.
    characters += utf8_char_count(content.substr(counted_to, at[k] - counted_to));
    counted_to = at[k];
    found[k] = static_cast<std::int32_t>(characters);
  }
  return found;
}

void GMGETTEXTFROMFILE(std::int32_t entry, std::string_view path) {
  Widget* w = edit_of(entry, {WidgetKind::text_entry});
  if (!w) return;
  // Everything belonging to the old content goes before the read, so a failed read leaves an empty
  // entry.
  w->text.clear();
  w->selection_start = w->selection_end = 0;
  w->unread_file.clear();
  std::string bytes;
  if (!kit::read_whole_file(path, bytes)) {
    // The path is remembered as the mark of a failed read, until a new text is set or another read
    // begins.
    w->unread_file = kit::shown_path(path);
    return;
  }
  // A report is written with its characters beyond ASCII as RTF escapes:
  // then its bytes are already its UTF-8 text.
  if (kit::ascii_prefix_length(bytes) == bytes.size())
    w->text = std::move(bytes);
  else
    w->text = kit::cp1252_to_utf8(bytes);
}

std::int32_t GMFINDTEXT(std::int32_t entry, std::int32_t, std::string_view text) {
  // Searches for a single text, and front is valid because find_texts returns one result for each
  // text. To look for several, one call of find_texts avoids repeating the pass.
  return kit::find_texts(entry, {std::string(text)}).front();
}

void GMSETSELECTEDTEXTRANGE(std::int32_t entry, std::int32_t start, std::int32_t end) {
  Widget* w = edit_of(entry, {WidgetKind::text_entry});
  if (!w) return;
  // The selection is measured in characters, not in UTF-8 bytes, to agree with the positions
  // GMFINDTEXT returns.
  const auto length = static_cast<std::int32_t>(
      std::min<std::size_t>(utf8_char_count(w->text),
                            std::numeric_limits<std::int32_t>::max()));
  // The start is limited first because it is the lower bound for the end. With 10 characters,
  // start 4 and end 2 give the empty selection 4 to 4, and an end of 50 becomes 10.
  w->selection_start = std::clamp(start, 0, length);
  w->selection_end = std::clamp(end, w->selection_start, length);
}

// ---- Lists and toggles ----

void GMSETLISTENTRY(std::int32_t list, std::int32_t mode, std::int32_t position,
                    std::string_view text) {
  Widget* w = edit_of(list, {WidgetKind::combo_box});
  if (!w) return;
  if (mode == list_append) {
    w->entries.push_back(text_in(text));
  } else if (mode == list_empty) {
    // Slot 0 must survive, as positions count from 1. The choice is reset with it, because it
    // would otherwise point at an entry that is gone.
    w->entries.resize(1);
    w->chosen = 0;
  } else if (mode == list_choose) {
    // With three texts the entries have four slots and the valid positions are 1 to 3. Choosing
    // any other position clears the choice instead of keeping the old one.
    const bool known = position >= 1 && position < static_cast<std::int32_t>(w->entries.size());
    w->chosen = known ? position : 0;
  }
}

void GMENQLISTSTATUS(std::int32_t list, std::int32_t& chosen) {
  if (const Widget* w = widget_of(list, {WidgetKind::combo_box})) chosen = w->chosen;
}

void GMENQLISTENTRY(std::int32_t list, std::int32_t position, char* text,
                    std::int32_t text_length) {
  const Widget* w = widget_of(list, {WidgetKind::combo_box});
  if (!w) return;
  const bool known = position >= 1 && position < static_cast<std::int32_t>(w->entries.size());
  // An unknown position is answered with an empty text, while an unknown list leaves the caller's
  // field untouched.
  text_out(known ? w->entries[static_cast<std::size_t>(position)] : std::string(), text,
           text_length);
}

void GMSETTOGGLESWITCH(std::int32_t toggle, std::int32_t state) {
  if (Widget* w = edit_of(toggle, {WidgetKind::toggle})) w->toggle_state = state == 1 ? 1 : 0;
}

void GMENQTOGGLESWITCH(std::int32_t toggle, std::int32_t& state) {
  if (const Widget* w = widget_of(toggle, {WidgetKind::toggle})) state = w->toggle_state;
}

// ---- Tables ----

void GMSETCELLSETTING(std::int32_t table, std::int32_t column, std::int32_t row, double value) {
  Widget* t = edit_table(table);
  // The counterpart of set_cell_text: the cell becomes a number and its text is dropped, so just
  // one of the two counts at a time.
  if (Cell* c = t ? cell_of(*t, column, row) : nullptr) {
    c->numeric = true;
    c->value = value;
    c->text.clear();
  }
}

void GMSETCELLSETTING(std::int32_t table, std::int32_t column, std::int32_t row,
                      std::string_view text) {
  if (Widget* t = edit_table(table)) set_cell_text(*t, column, row, text);
}

namespace {
// A number beyond the 4-byte range comes back as an infinity of its sign.
float to_float(double v) {
  // The range is tested before the cast, since casting a double beyond the float range is
  // undefined. 1e39 becomes infinity; a NaN passes both tests and stays a NaN.
  if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}
}  // namespace

void GMENQCELLSETTING_REAL(std::int32_t table, std::int32_t column, std::int32_t row, char* text,
                           std::int32_t text_length, float& value) {
  Widget* t = table_of(table);
  const Cell* c = t ? cell_of(*t, column, row) : nullptr;
  if (!c) return;
  // Text and number are both returned whatever the cell was set with; if the cell does not exist,
  // neither variable is written.
  text_out(cell_shown_text(*c), text, text_length);
  value = to_float(cell_held_value(*c));
}

// Lets a caller tell a text that is no number from a cell that is just empty. Number cells, cells
// with blanks alone and cells that do not exist all give false.
bool kit::cell_holds_non_number(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* t = table_of(table);
  const Cell* c = t ? cell_of(*t, column, row) : nullptr;
  if (!c || c->numeric || c->text.find_first_not_of(' ') == std::string::npos) return false;
  double v = 0.0;
  return !parse_number(c->text, v);
}

bool kit::window_shown(std::int32_t window) {
  // Handles of other widget kinds give false, whatever their own visible flag says.
  const Widget* w = widget_of(window, {WidgetKind::master_window, WidgetKind::dialog});
  return w != nullptr && w->visible;
}

void GMENQCELLSETTING_INTEGER(std::int32_t table, std::int32_t column, std::int32_t row,
                              char* text, std::int32_t text_length, std::int32_t& value) {
  Widget* t = table_of(table);
  const Cell* c = t ? cell_of(*t, column, row) : nullptr;
  if (!c) return;
  text_out(cell_shown_text(*c), text, text_length);
  // The fraction is cut and not rounded, so a cell holding 2.9 comes back as 2.
  value = truncated_int(cell_held_value(*c));
}

void GMCLEARARRAYCELL(std::int32_t table, std::int32_t column, std::int32_t row) {
  // Clearing stores an empty text and the number 0. The attributes, with any embedded widget, are
  // not touched.
  if (Widget* t = edit_table(table)) set_cell_text(*t, column, row, {});
}

void GMENQARRAYCELLS(std::int32_t table, std::int32_t& first_column, std::int32_t& first_row,
                     std::int32_t& columns, std::int32_t& rows) {
  const Widget* t = table_of(table);
  if (!t) return;
  const Table& tb = t->table;
  // A selected block comes first, then the current cell as a block of one by one. Without either,
  // all four results are 0, so callers can test for 0 columns.
  if (tb.selection_columns > 0 && tb.selection_rows > 0) {
    first_column = tb.selection_column;
    first_row = tb.selection_row;
    columns = tb.selection_columns;
    rows = tb.selection_rows;
  } else if (tb.current_column > 0 && tb.current_row > 0) {
    first_column = tb.current_column;
    first_row = tb.current_row;
    columns = rows = 1;
  } else {
    first_column = first_row = columns = rows = 0;
  }
}

void GMENQTEXTARRAY_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row,
                      std::int32_t columns, std::int32_t rows, char* texts,
                      std::int32_t text_length) {
  Widget* t = table_of(table);
  if (!t || !texts || text_length <= 0) return;
  // The caller's buffer must hold rows x columns x text_length bytes. Cells outside the table are
  // answered with an empty text, so none of the fields is skipped.
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < columns; ++c) {
      const Cell* cell = cell_of(*t, first_column + c, first_row + r);
      // The fields lie row by row without gaps. With 3 columns and a length of 10, the second
      // row's third field (r 1, c 2) is number 5 and starts at byte 50.
      char* out = texts + static_cast<std::ptrdiff_t>(r * columns + c) * text_length;
      text_out(cell ? cell_shown_text(*cell) : std::string(), out, text_length);
    }
}

void GMSETTEXTARRAY_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row,
                      std::int32_t columns, std::int32_t rows, const char* texts,
                      std::int32_t text_length) {
  Widget* t = edit_table(table);
  if (!t || !texts || text_length <= 0) return;
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < columns; ++c) {
      // Same layout as in GMENQTEXTARRAY_1. Each field is taken by its fixed length, so no
      // terminating zero is needed, and fields for cells outside the table are dropped.
      const char* in = texts + static_cast<std::ptrdiff_t>(r * columns + c) * text_length;
      set_cell_text(*t, first_column + c, first_row + r,
                    std::string_view(in, static_cast<std::size_t>(text_length)));
    }
}

void GMSETACTIVECELL(std::int32_t table, std::int32_t column, std::int32_t row) {
  Widget* t = edit_table(table);
  if (!t || !cell_of(*t, column, row)) return;
  Table& tb = t->table;
  // Current cell and selection are set together, so GMENQARRAYCELLS reports the new cell and not a
  // block selected earlier.
  tb.current_column = tb.selection_column = column;
  tb.current_row = tb.selection_row = row;
  tb.selection_columns = tb.selection_rows = 1;
}

void GMENQCELLATTRIBS(std::int32_t table, std::int32_t column, std::int32_t row,
                      CellAttribs& attribs) {
  Widget* t = table_of(table);
  if (!t) return;
  // Where 0 means every column or row when setting, an enquiry answers with the first one.
  const std::int32_t c = column == 0 ? 1 : column, r = row == 0 ? 1 : row;
  if (cell_of(*t, c, r)) attribs = cell_attribs(table, c, r);
}

void GMSETCELLATTRIBS(std::int32_t table, std::int32_t column, std::int32_t row,
                      const CellAttribs& attribs) {
  Widget* t = edit_table(table);
  if (!t) return;
  bool changed = false;
  for_cells(*t, column, row, [&](std::int32_t c, std::int32_t r, Cell& cell) {
    // Width and height belong to a whole column or row and live in the table, so setting them
    // through one cell changes them for its neighbours as well.
    auto& width = t->table.column_widths[static_cast<std::size_t>(c)];
    auto& height = t->table.row_heights[static_cast<std::size_t>(r)];
    CellAttribs a = attribs;
    Widget* embedded = edit(a.cell_widget);
    // A handle that names no widget, or the table itself, is stored as no embedded widget; a table
    // cannot sit in its own cell.
    if (!embedded || embedded->handle == table) a.cell_widget = 0;
    // Cleared in the cell's copy because the table holds them; otherwise the same attributes with
    // another width would make the cells compare as different.
    a.width = a.height = 0;
    // A cell that already has these attributes is passed over, so repeating a call does not count
    // as a change.
    if (cell.attribs == a && width == attribs.width && height == attribs.height) return;
    changed = true;
    width = attribs.width;
    height = attribs.height;
    // The links run both ways, from the cell to the widget and from the widget to its host cell,
    // and have to be changed together. For a whole row of 3 cells each step takes the widget out
    // of the cell before, so it ends in the third.
    if (cell.attribs.cell_widget != a.cell_widget) {
      // The old widget's host is cleared only if it still names this cell; it may have moved to
      // another one in the meantime.
      if (Widget* old = edit(cell.attribs.cell_widget);
          old && old->host_table == table && old->host_column == c && old->host_row == r)
        old->host_table = old->host_column = old->host_row = 0;
      if (embedded && a.cell_widget != 0) {
        // A widget lives in one cell at a time.
        if (Widget* other = edit(embedded->host_table))
          if (Cell* before = cell_of(*other, embedded->host_column, embedded->host_row))
            if (before != &cell && before->attribs.cell_widget == embedded->handle)
              before->attribs.cell_widget = 0;
        embedded->host_table = table;
        embedded->host_column = c;
        embedded->host_row = r;
      }
    }
    cell.attribs = a;
  });
  // Counts once for each call that changed something, however many cells it covered.
  if (changed) ++t->table.attrib_writes;
}

// ---- Graphics frames ----

void GMACTIVATEGRAPHICSFRAME(std::int32_t frame) {
  if (!widget_of(frame, {WidgetKind::graphics_frame})) return;
  // The active frame is kept in two places: here for GMSETGRAPHICSFRAMEBOUNDS, which takes no
  // handle, and in the graphics module. Both have to change together.
  store().active_frame = frame;
  kit::graphics::activate_frame(frame);
}

void GMCLEARGRAPHICSFRAME(std::int32_t frame) {
  if (widget_of(frame, {WidgetKind::graphics_frame})) kit::graphics::clear_frame(frame);
}

void GMENQGRAPHICSPIXELBOUNDS(std::int32_t frame, std::int32_t& xmin, std::int32_t& xmax,
                              std::int32_t& ymin, std::int32_t& ymax) {
  const Widget* w = widget_of(frame, {WidgetKind::graphics_frame});
  if (!w) return;
  // The pixel bounds follow the widget's size alone and not the bounds set by the program; a frame
  // of 400 x 300 gives 0 to 400 and 0 to 300.
  xmin = 0;
  xmax = w->width;
  ymin = 0;
  ymax = w->height;
}

void GMSETGRAPHICSFRAMEBOUNDS(float xmin, float xmax, float ymin, float ymax) {
  // Acts on the frame last activated; if that is no longer a graphics frame, the call does
  // nothing.
  Widget* w = edit_of(store().active_frame, {WidgetKind::graphics_frame});
  if (!w) return;
  w->bounds_xmin = xmin;
  w->bounds_xmax = xmax;
  w->bounds_ymin = ymin;
  w->bounds_ymax = ymax;
  attach_frame_size(*w);
}

// ---- Callbacks and events ----

void GMDEFINECALLBACK(std::int32_t widget_handle, std::int32_t identifier) {
  // This is the id that GMPOSTCALLBACK queues for the widget; the select, change and move
  // callbacks have ids of their own.
  if (Widget* w = edit(widget_handle)) w->activate_id = identifier;
}

void GMDEFINESELECTCALLBACK(std::int32_t widget_handle, std::int32_t identifier) {
  if (Widget* w = edit(widget_handle)) w->select_id = identifier;
}

void GMDEFINECHANGECALLBACK(std::int32_t widget_handle, std::int32_t identifier) {
  if (Widget* w = edit(widget_handle)) w->change_id = identifier;
}

void GMDEFINEMOVECALLBACK(std::int32_t widget_handle, std::int32_t identifier) {
  if (Widget* w = edit(widget_handle)) w->hover_id = identifier;
}

void GMDEFINEKEYCALLBACK(std::int32_t key_code, std::int32_t identifier) {
  // The identifier 0 removes the key's callback, and any other replaces the one it had, so a key
  // has one at most.
  if (identifier == 0)
    store().key_callbacks.erase(key_code);
  else
    store().key_callbacks[key_code] = identifier;
}

// Delivers the next queued callback, waiting for one if needed. The id is both returned and stored
// in current_action; -1 in both means that no more will come, and the program should leave its
// loop.
std::int32_t GMACTION(std::int32_t& current_action) {
  Store& s = store();
  // A loop and not a single wait, because the source may wake without having queued anything.
  while (!s.closed && s.queue.empty()) {
    s.waiting = true;
    // Without an event source, or when it gives up waiting, the call ends with -1 rather than
    // blocking on a queue that nothing fills. The waiting flag is set just for the duration of the
    // wait.
    const bool woken = s.source && s.source->wait();
    s.waiting = false;
    if (!woken) {
      current_action = -1;
      return -1;
    }
  }
  // Tested again because the store may have been closed during the wait; whatever is still queued
  // is then not delivered.
  if (s.closed) {
    current_action = -1;
    return -1;
  }
  // Copied, because pop_front destroys the entry that front refers to.
  const QueuedCallback q = s.queue.front();
  s.queue.pop_front();
  // Kept for GMENQACTIONSTATE, which the program calls after it has the id.
  s.action = q.state;
  // A close entry ends the session: from then on the loop above is skipped and each call answers
  // -1 while the store stays closed.
  if (q.close) {
    s.closed = true;
    current_action = -1;
    return -1;
  }
  current_action = q.id;
  return q.id;
}

std::int32_t GMCHECKCALLBACK(std::int32_t identifier) {
  Store& s = store();
  // Polling first brings input that is already pending into the queue. The entry found is left
  // there for GMACTION, so this call does not consume it.
  if (s.source) s.source->poll();
  for (const QueuedCallback& q : s.queue)
    if (!q.close && q.id == identifier) return 1;
  return 0;
}

// With 0 no identifier is spared, so everything goes except a close request and what the program
// posted.
void GMFLUSHCALLBACKQUEUE() { kit::flush_callback_queue_keeping(0); }

namespace kit {
void flush_callback_queue_keeping(std::int32_t identifier) {
  Store& s = store();
  // Input already made but not yet fetched is brought in first, so that it is dropped with the
  // rest and does not turn up after the flush.
  if (s.source) s.source->poll();
  // Closing the master window is not a callback to drop, nor is what the
  // program posted to itself (the start-up's layout event): they stay.
  std::erase_if(s.queue, [identifier](const QueuedCallback& q) {
    // With identifier 7, waiting callbacks of 7 stay and those of 8 go; with 0 both go.
    return !q.close && !q.posted && (identifier == 0 || q.id != identifier);
  });
}
}  // namespace kit

void GMPOSTCALLBACK(std::int32_t widget_handle, std::int32_t value) {
  const Widget* w = widget(widget_handle);
  if (!w) return;
  // The value travels in the action state, so the program reads it through GMENQACTIONSTATE once
  // GMACTION has delivered the callback.
  ActionStateRecord st;
  st.widget = widget_handle;
  st.value = value;
  queue_callback(w->activate_id, st, true);
}

// Describes the callback GMACTION took last; the next one overwrites it, so it has to be read
// before GMACTION is called again.
void GMENQACTIONSTATE(ActionStateRecord& state) { state = store().action; }

// ---- Input pages ----

std::int32_t GMCREATEPUSHBUTTON(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                std::int32_t access_letter, std::string_view tooltip,
                                std::int32_t button_type) {
  const std::int32_t handle =
      GMCREATEPUSHBUTTON(parent, x, y, width, height, label, access_letter, tooltip);
  // The button type is added after the shorter overload has created the button; a failed creation
  // is passed on as 0.
  if (Widget* w = widget(handle)) w->button_type = button_type;
  return handle;
}

// ---- Notebook pages Auswertung to Rechnen ----

void GMSETWIDGETTOOLTIP(std::int32_t widget_handle, std::string_view tooltip) {
  if (Widget* w = edit(widget_handle)) w->tooltip = text_in(tooltip);
}

void GMSETACCESSLETTER(std::int32_t widget_handle, std::int32_t access_letter) {
  if (Widget* w = edit(widget_handle)) w->access_letter = access_letter;
}

void GMSETENTRYMODE(std::int32_t entry, std::int32_t mode) {
  // Text and value entries share this field, whereas for other kinds the call is ignored.
  if (Widget* w = edit_of(entry, {WidgetKind::text_entry, WidgetKind::value_entry}))
    w->text_mode = mode;
}

// ---- Main window ----

void GMSETSCREENSIZE(std::int32_t width, std::int32_t height) {
  // Negative sizes become 0, which stands for an unknown screen: maximising then changes the state
  // and not the geometry. Windows already maximised keep their size, unlike with set_screen_size.
  store().screen_width = std::max(width, 0);
  store().screen_height = std::max(height, 0);
}

// The store drops trailing free slots, so its last slot is in use.
void GMENQHIGHESTHANDLE(std::int32_t& handle) { handle = static_cast<std::int32_t>(store().widgets.size()) - 1; }
