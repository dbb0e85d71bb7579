#pragma once
// What the layer and profile transfers share: default names, the tab titles
// of the pages, the row labels of the level tables and the level cells.
#include <cstdint>
#include <string>

#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"
#include "task/task_data/task_model.h"

// The name a blank layer or profile gets: its number right-aligned in two
// characters (" 7", "12").
TaskName numbered_name(std::int32_t number);
// The name the fill gives a blank layer, and the tab title of a profile
// page whose name starts with a blank: the number as above followed by one
// character of code 0, which marks it as the program's.
TaskName marked_numbered_name(std::int32_t number);
// The tab title of a page shows the name.
void set_page_title(std::int32_t panel, const TaskName& name);
// The tab title of a layer or profile page: the name, or the slot number
// in two characters when the name is blank.
std::string page_tab_title(const TaskName& name, std::int32_t slot);
// Items 1 to count without a name get their number as name, written into
// the name entry (recorded) and the tab title of their page; true when one
// did.
template <typename Names, typename Pages>
bool name_blank_items(Names& names, const Pages& panels, const Pages& entries, std::int32_t count) {
  bool named = false;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!names[i].empty()) continue;
    names[i] = numbered_name(i);
    set_page_title(panels[i], names[i]);
    write_text_recorded(entries[i], names[i].trimmed());
    named = true;
  }
  return named;
}
// The mark of the first free page after the last layer or profile.
void mark_free_page(std::int32_t panel);
// After a deletion: page `free` is the first free one; the page after it,
// when there is one, loses its mark.
template <typename Panels>
void mark_free_pages(const Panels& panels, std::int32_t free, std::int32_t limit) {
  mark_free_page(panels[free]);
  if (free + 1 <= limit) GMSETWIDGETPROP(panels[free + 1], " ");
}
// Deleting slot n of the items 1 to count of pages 1 to limit: an undo
// group is opened, which the caller closes, and every later slot moves
// down by one with its page. False, and nothing done, when slot n holds no
// item.
bool begin_slot_deletion(std::int32_t n, std::int32_t count, std::int32_t limit,
                         void (*copy_slot)(std::int32_t from, std::int32_t to));
// Every one of the 50 level tables gets the row labels of the layer slots
// anew.
void relabel_level_tables();
// Row of the bottom of layer k in a profile's level table, k = 0 the ground
// level in row 1; rows 2 and 3 hold the groundwater before and after.
constexpr std::int32_t level_table_row(std::int32_t k) { return k == 0 ? 1 : 3 + k; }
inline constexpr std::int32_t level_table_rows = level_table_row(max_layers);
inline constexpr std::int32_t gw_before_row = 2;
inline constexpr std::int32_t gw_after_row = 3;
// The stored depth that row `row` of the level table of profile p shows.
float& profile_row_depth(std::int32_t p, std::int32_t row);

// A value entry read into the task; a changed value is mirrored into a cell
// of an overview table of page "Listen".
void read_mirrored_value(std::int32_t entry, float& stored, std::int32_t table, std::int32_t column,
                         std::int32_t row);

// Moves a level shown in one level cell into another: a recorded write of
// the shown level, or, where the cell it comes from is empty, a recorded
// clear, so that an empty row (one beyond the counts) stays empty.
void copy_level_cell(std::int32_t from_table, std::int32_t from_row, std::int32_t to_table,
                     std::int32_t to_row, float depth);
