#pragma once
// The GUI kit routines the program calls. Widgets are handles (the master
// window is 1); a call on handle 0 or on an unknown handle does nothing.
// Positions and sizes are pixels from the top left corner of the parent.
// Texts are Windows-1252 bytes (a FixedText's view() serves); trailing
// blanks of a text passed in are not kept, and texts handed back are filled
// up with blanks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "kit/gui/records.h"

// ---- Set-up ----
void GMINITIALIZEMENU();  // starts an empty model
void GMDEFINEGUIGRID(std::int32_t columns, std::int32_t rows);
void GMSETGUIGRIDMODE(std::int32_t mode);
void GMMANAGE();  // the master window comes on the screen
void GMCLOSEMENU();

// ---- Creation; each returns the new handle ----
std::int32_t GMCREATEMASTERWINDOW(std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, std::string_view title,
                                  std::string_view icon = {});
std::int32_t GMCREATESTATUSBAR(std::int32_t window, const std::vector<std::int32_t>& field_bounds);
std::int32_t GMCREATEMENUBAR(std::int32_t window);
// An entry of the menu bar (a pull-down title) or of a pull-down menu.
std::int32_t GMCREATEMENUENTRY(std::int32_t menu, std::string_view label,
                               std::int32_t access_letter = 0, std::string_view help_text = {});
std::int32_t GMCREATEPULLDOWNMENU(std::int32_t title_entry);
std::int32_t GMCREATEMENUSEPARATOR(std::int32_t menu);
std::int32_t GMCREATETOOLBAR(std::int32_t window, std::string_view name);
std::int32_t GMCREATETOOLBUTTON(std::int32_t toolbar, std::string_view image,
                                std::string_view tooltip = {});
// Dialogs are created hidden; GMDRAWWINDOW shows them.
std::int32_t GMCREATECOMPLEXDIALOGUEBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height,
                                        std::string_view title);
// With the kit's frame kind (2 a fixed-size dialog; -1 a window the user
// may resize) and its window icon (icon_kind 4: a stock image or an icon
// resource of the program, by name).
std::int32_t GMCREATECOMPLEXDIALOGUEBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height,
                                        std::int32_t frame_kind, std::string_view title,
                                        std::int32_t icon_kind, std::string_view icon);
// kind 5 a framed group; 6 (or any kind, when the parent is a tab box) a tab
// page whose label is the tab title.
std::int32_t GMCREATEPANEL(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::int32_t kind, std::string_view label = {},
                           std::string_view tooltip = {});
std::int32_t GMCREATETABDIALOGUEBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height);
// mode 0 editable, 19 display-only (labels and captions); max_chars 0 no
// limit; colour the kit colour of the text.
std::int32_t GMCREATETEXTENTRY(std::int32_t parent, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height, std::string_view text,
                               std::int32_t max_chars, std::int32_t mode,
                               std::string_view tooltip = {}, std::int32_t colour = 1,
                               std::int32_t rich_text = 0);
// The limits count only when they differ.
std::int32_t GMCREATEVALUEENTRY_REAL(std::int32_t parent, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height, double value,
                                     std::int32_t field_length, std::int32_t decimals,
                                     double lower_limit, double upper_limit,
                                     std::string_view tooltip = {});
std::int32_t GMCREATECOMBOBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t list_height,
                              std::string_view tooltip = {});
// combo_kind combo_font_faces: the entries are the font faces on offer;
// other kinds start empty. The model's combo boxes are all a choice from
// the list, so combo_mode changes nothing in it.
std::int32_t GMCREATECOMBOBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t list_height,
                              std::string_view tooltip, std::int32_t combo_kind,
                              std::int32_t combo_mode);
std::int32_t GMCREATETOGGLEBUTTON(std::int32_t parent, std::int32_t x, std::int32_t y,
                                  std::int32_t width, std::int32_t height, std::string_view label,
                                  std::int32_t state = 0, std::string_view tooltip = {});
std::int32_t GMCREATEPUSHBUTTON(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                std::int32_t access_letter = 0, std::string_view tooltip = {});
std::int32_t GMCREATEICON(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height, std::string_view image,
                          std::string_view tooltip = {});
// icon_kind: the kit's image kind (4 a stock image or icon resource);
// icon_type icon_display_only shows the image alone and takes no click,
// icon_button (and any other) is a button with select and activate callbacks.
std::int32_t GMCREATEICON(std::int32_t parent, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height, std::string_view image, std::string_view tooltip,
                          std::int32_t icon_kind, std::int32_t icon_type);
std::int32_t GMCREATETREEVIEWBOX(std::int32_t parent, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height,
                                 std::string_view tooltip = {});
// parent a tree or an entry; mode -2 appends the entry as the parent's last child.
std::int32_t GMCREATETREEENTRY(std::int32_t parent, std::int32_t mode, std::string_view label);
// Titles joined by "|"; a text beginning with "*" numbers the rows (or
// columns) from 1.
std::int32_t GMCREATEVALUEARRAY(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::int32_t columns,
                                std::int32_t rows, std::int32_t title_column_width,
                                std::int32_t title_row_height, std::string_view column_titles,
                                std::string_view row_titles, std::string_view tooltip = {});
std::int32_t GMCREATETEXTARRAY(std::int32_t parent, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height, std::int32_t columns,
                               std::int32_t rows, std::int32_t title_column_width,
                               std::int32_t title_row_height, std::string_view column_titles,
                               std::string_view row_titles, std::string_view tooltip = {});
std::int32_t GMCREATEPROGRESSBAR(std::int32_t parent, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height);
// The frame's kit coordinates run from xmin to xmax and ymin to ymax.
std::int32_t GMCREATEGRAPHICSFRAME(std::int32_t parent, std::int32_t x, std::int32_t y,
                                   std::int32_t width, std::int32_t height, float xmin,
                                   float xmax, float ymin, float ymax);

// ---- Status, geometry, looks ----
// 1 shown and active, 0 greyed, -1 hidden, 2 a tab page to the front (its
// tab box chooses it) or a toggle that is on and active.
void GMSETWIDGETSTATUS(std::int32_t widget, std::int32_t status);
void GMSETWIDGETPROP(std::int32_t widget, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height);
// The title of a window, the label of a button, toggle or menu entry, the
// text of a label, the title of a tab page, the row titles of a table.
void GMSETWIDGETPROP(std::int32_t widget, std::string_view text);
void GMSETWIDGETPROP(std::int32_t widget, WidgetProp prop, std::int32_t value);
void GMENQWIDGETPROP(std::int32_t widget, std::int32_t& x, std::int32_t& y, std::int32_t& width,
                     std::int32_t& height);
void GMENQWIDGETPROP(std::int32_t widget, WidgetProp prop, std::int32_t& value);
void GMENQWIDGETINFO(std::int32_t widget, WidgetInfo& info);
void GMSETWIDGETINFO(std::int32_t widget, const WidgetInfo& info);
void GMDRAWWIDGET(std::int32_t widget, std::int32_t mode = 0);
void GMDRAWWINDOW(std::int32_t window, std::int32_t mode = 0);  // shows the window
void GMREMOVEWINDOW(std::int32_t window);  // hides it, whether it was shown or not
// Deletes the widget and everything in it; its handle becomes free.
void GMERASEWIDGET(std::int32_t widget);
void GMSETSTATUSBARTEXT(std::int32_t status_bar, std::int32_t field, std::string_view text);
void GMSETGUICURSOR(std::int32_t widget, std::int32_t kind, std::int32_t shape);
void GMSETFONTATTRIBS(std::int32_t widget, const FontAttribs& font);
void GMENQFONTATTRIBS(std::int32_t widget, FontAttribs& font);
void GMSETACTIVEWIDGET(std::int32_t widget);
void GMENQACTIVEWIDGET(std::int32_t& widget);

// ---- Entries ----
void GMSETTEXTSETTING(std::int32_t entry, std::string_view text);
void GMENQTEXTSETTING(std::int32_t entry, char* text, std::int32_t text_length);
template <std::size_t N>
void GMENQTEXTSETTING(std::int32_t entry, FixedText<N>& text) {
  GMENQTEXTSETTING(entry, text.data(), static_cast<std::int32_t>(N));
}
void GMSETVALUESETTING_REAL(std::int32_t entry, double value);
void GMSETVALUESETTING_INTEGER(std::int32_t entry, std::int32_t value);
// The number as the entry shows it, rounded to its decimals; 0 when empty.
void GMENQVALUESETTING(std::int32_t entry, double& value);
void GMCLEARVALUEENTRY(std::int32_t entry);
void GMSETPROGRESSVALUE(std::int32_t progress_bar, std::int32_t percent);
// Rich-text entries: the file replaces the content; a file that cannot be
// read leaves the entry empty.
void GMGETTEXTFROMFILE(std::int32_t entry, std::string_view path);
// Character position (from 0) of the text in the content; -1 when absent.
std::int32_t GMFINDTEXT(std::int32_t entry, std::int32_t mode, std::string_view text);
void GMSETSELECTEDTEXTRANGE(std::int32_t entry, std::int32_t start, std::int32_t end);

// ---- Lists and toggles ----
// mode 0 appends the text; mode 1 empties the list; mode 2 chooses entry
// position (0 none).
void GMSETLISTENTRY(std::int32_t list, std::int32_t mode, std::int32_t position,
                    std::string_view text = {});
void GMENQLISTSTATUS(std::int32_t list, std::int32_t& chosen);
void GMENQLISTENTRY(std::int32_t list, std::int32_t position, char* text, std::int32_t text_length);
template <std::size_t N>
void GMENQLISTENTRY(std::int32_t list, std::int32_t position, FixedText<N>& text) {
  GMENQLISTENTRY(list, position, text.data(), static_cast<std::int32_t>(N));
}
void GMSETTOGGLESWITCH(std::int32_t toggle, std::int32_t state);  // 1 on, 0 off
void GMENQTOGGLESWITCH(std::int32_t toggle, std::int32_t& state);

// ---- Tables (columns and rows from 1) ----
void GMSETCELLSETTING(std::int32_t table, std::int32_t column, std::int32_t row, double value);
void GMSETCELLSETTING(std::int32_t table, std::int32_t column, std::int32_t row,
                      std::string_view text);
// The cell's text as shown, and its number rounded to the cell's decimals
// (0 for an empty cell or a text that is no number).
void GMENQCELLSETTING_REAL(std::int32_t table, std::int32_t column, std::int32_t row, char* text,
                           std::int32_t text_length, float& value);
template <std::size_t N>
void GMENQCELLSETTING_REAL(std::int32_t table, std::int32_t column, std::int32_t row,
                           FixedText<N>& text, float& value) {
  GMENQCELLSETTING_REAL(table, column, row, text.data(), static_cast<std::int32_t>(N), value);
}
// As above, the number truncated to an integer.
void GMENQCELLSETTING_INTEGER(std::int32_t table, std::int32_t column, std::int32_t row,
                              char* text, std::int32_t text_length, std::int32_t& value);
template <std::size_t N>
void GMENQCELLSETTING_INTEGER(std::int32_t table, std::int32_t column, std::int32_t row,
                              FixedText<N>& text, std::int32_t& value) {
  GMENQCELLSETTING_INTEGER(table, column, row, text.data(), static_cast<std::int32_t>(N), value);
}
void GMCLEARARRAYCELL(std::int32_t table, std::int32_t column, std::int32_t row);
// The selected block; the current cell alone when nothing is marked; all 0
// when the table has no current cell.
void GMENQARRAYCELLS(std::int32_t table, std::int32_t& first_column, std::int32_t& first_row,
                     std::int32_t& columns, std::int32_t& rows);
// The texts of a block, row by row, each text_length bytes (blank-padded).
void GMENQTEXTARRAY_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row,
                      std::int32_t columns, std::int32_t rows, char* texts,
                      std::int32_t text_length);
template <std::size_t N>
void GMENQTEXTARRAY_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row,
                      std::int32_t columns, std::int32_t rows, FixedText<N>* texts) {
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < columns; ++c)
      GMENQTEXTARRAY_1(table, first_column + c, first_row + r, 1, 1,
                       texts[r * columns + c].data(), static_cast<std::int32_t>(N));
}
// Writes such a list into a block; cells outside the table are skipped.
void GMSETTEXTARRAY_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row,
                      std::int32_t columns, std::int32_t rows, const char* texts,
                      std::int32_t text_length);
template <std::size_t N>
void GMSETTEXTARRAY_1(std::int32_t table, std::int32_t first_column, std::int32_t first_row,
                      std::int32_t columns, std::int32_t rows, const FixedText<N>* texts) {
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < columns; ++c)
      GMSETTEXTARRAY_1(table, first_column + c, first_row + r, 1, 1,
                       texts[r * columns + c].data(), static_cast<std::int32_t>(N));
}
void GMSETACTIVECELL(std::int32_t table, std::int32_t column, std::int32_t row);
// Cell (0, 0) addresses the whole table; column 0 every column of the row,
// row 0 every row of the column. Reading (0, 0) reads cell (1, 1).
void GMENQCELLATTRIBS(std::int32_t table, std::int32_t column, std::int32_t row,
                      CellAttribs& attribs);
void GMSETCELLATTRIBS(std::int32_t table, std::int32_t column, std::int32_t row,
                      const CellAttribs& attribs);

// ---- Graphics frames ----
void GMACTIVATEGRAPHICSFRAME(std::int32_t frame);
void GMCLEARGRAPHICSFRAME(std::int32_t frame);
// Pixel bounds: 0 to width and 0 to height.
void GMENQGRAPHICSPIXELBOUNDS(std::int32_t frame, std::int32_t& xmin, std::int32_t& xmax,
                              std::int32_t& ymin, std::int32_t& ymax);
// The kit coordinates of the active frame.
void GMSETGRAPHICSFRAMEBOUNDS(float xmin, float xmax, float ymin, float ymax);

// ---- Callbacks and events ----
void GMDEFINECALLBACK(std::int32_t widget, std::int32_t identifier);  // 0: none
void GMDEFINESELECTCALLBACK(std::int32_t widget, std::int32_t identifier);
void GMDEFINECHANGECALLBACK(std::int32_t widget, std::int32_t identifier);
void GMDEFINEMOVECALLBACK(std::int32_t widget, std::int32_t identifier);
void GMDEFINEKEYCALLBACK(std::int32_t key_code, std::int32_t identifier);
// The next identifier from the queue, also stored in current_action; -1 once
// the master window was closed, and -1 when the queue is empty and no user
// can add to it (no view).
std::int32_t GMACTION(std::int32_t& current_action);
// 1 when a callback with this identifier waits in the queue, else 0.
std::int32_t GMCHECKCALLBACK(std::int32_t identifier);
void GMFLUSHCALLBACKQUEUE();
// Queues the widget's activate callback; the action state's value becomes
// the value when the event call takes it.
void GMPOSTCALLBACK(std::int32_t widget, std::int32_t value = 0);
void GMENQACTIONSTATE(ActionStateRecord& state);

// ---- Boxes (through the responder) ----
// icon 3 with buttons 3: a yes/no question (6 yes, 7 no); buttons 0: a
// notice (4 acknowledged); buttons 1: OK (4) or cancel (2).
std::int32_t GMDISPLAYMESSAGEBOX(std::string_view title, std::string_view text, std::int32_t icon,
                                 std::int32_t buttons);
void GMDISPLAYERRORBOX(std::string_view title, std::string_view text);
void GMDISPLAYINFOBOX(std::string_view title, std::string_view text);
// Mode 0 an existing file, 1 a file to write. In: the name and folder shown
// first; out: the chosen name without its folder and the folder without a
// closing separator, both blank when the user cancelled or chose a path
// that the fields cannot hold unchanged (kit::program_path_of; an error box
// names it). The filter is pairs of pattern and description separated by "|".
void GMFILEBROWSER(char* file_name, std::int32_t name_length, char* folder,
                   std::int32_t folder_length, std::string_view filter, std::int32_t mode,
                   std::string_view title);
template <std::size_t N, std::size_t M>
void GMFILEBROWSER(FixedText<N>& file_name, FixedText<M>& folder, std::string_view filter,
                   std::int32_t mode, std::string_view title) {
  GMFILEBROWSER(file_name.data(), static_cast<std::int32_t>(N), folder.data(),
                static_cast<std::int32_t>(M), filter, mode, title);
}

namespace kit {
// What GMFINDTEXT gives for each of the texts, found in one pass over the
// content: a long report holds many markers.
std::vector<std::int32_t> find_texts(std::int32_t entry, const std::vector<std::string>& texts);
// The error box for a path that program_path_of refused: the title and the
// text before the refusal as for every box (Windows-1252), then the refusal
// and the path in UTF-8, so that the box names the path as the host spells
// it, also with characters that the program cannot hold.
void show_refused_path(std::string_view title, std::string_view text, std::string_view refusal,
                       std::string_view utf8_path);
// Whether a table cell holds a text that does not read as a number (such as
// "1,5"); false for an empty cell, a number and a cell that does not exist.
bool cell_holds_non_number(std::int32_t table, std::int32_t column, std::int32_t row);
// Whether a dialog or the master window is on the screen: shown by
// GMDRAWWINDOW and neither removed nor closed by the user since.
bool window_shown(std::int32_t window);

// While one lives (the steps of a long loop that polls and redraws between
// two of its items), the screen is brought up to date, and the user's input
// taken, at most every paced_redraw_milliseconds: polling and redrawing the
// screen at every item would cost more than the items. The model changes at
// every call as always, and the callback queue is searched at every call.
inline constexpr std::int64_t paced_redraw_milliseconds = 50;
class PacedRedraw {
 public:
  PacedRedraw();
  ~PacedRedraw();
  PacedRedraw(const PacedRedraw&) = delete;
  PacedRedraw& operator=(const PacedRedraw&) = delete;
};
// Whether a PacedRedraw lives.
bool redraw_paced();
// GMFLUSHCALLBACKQUEUE for a loop that waits for one callback (a running
// calculation's cancel): everything else the user gave meanwhile is
// discarded, a waiting callback with this identifier stays for the loop's
// next look. 0 keeps none.
void flush_callback_queue_keeping(std::int32_t identifier);
}  // namespace kit

// ---- Input pages ----
// A push button of a button type: 0 the kit's default button, 1 a button
// that stands out from the others (how is the kit's).
std::int32_t GMCREATEPUSHBUTTON(std::int32_t parent, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, std::string_view label,
                                std::int32_t access_letter, std::string_view tooltip,
                                std::int32_t button_type);

// ---- Notebook pages Auswertung to Rechnen ----
// The tooltip of any widget, also of kinds whose creation takes none
// (graphics frames).
void GMSETWIDGETTOOLTIP(std::int32_t widget, std::string_view tooltip);
// The access letter (its character code, 0 none) of a widget whose creation
// takes none (toggles).
void GMSETACCESSLETTER(std::int32_t widget, std::int32_t access_letter);
// mode 0 editable, 19 display-only: text entries and value entries.
void GMSETENTRYMODE(std::int32_t entry, std::int32_t mode);

// ---- Main window ----
// The highest handle in use (0 none). Freed handles are given out again, so
// a new widget's handle does not tell how far the widgets reach.
void GMENQHIGHESTHANDLE(std::int32_t& handle);
// The screen's size in pixels (0 unknown, the start): from then on a
// maximised master window fills it, and gets its normal geometry back when
// it is made normal again.
void GMSETSCREENSIZE(std::int32_t width, std::int32_t height);
