#include <vector>

#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/page_contents.h"
#include "shell/pages/page_tables.h"
#include "shell/pages/page_widgets.h"
#include "task/task_data/limits.h"

namespace {

// The two sub-pages, one per kind of load area, differ only in their texts,
// their table and where the table and the buttons sit.
struct AreaSubPageLayout {
  const char* title;
  const char* tooltip;
  const char* caption;
  std::int32_t table_x, table_width, rows;
  const char* heads;  // joined by "|"
  std::vector<std::int32_t> column_widths;
  const char* table_tooltip;
  std::int32_t insert_x, insert_width;
  const char* insert_tooltip;
  std::int32_t delete_x, delete_width;
  std::int32_t improvement_x;
};

// The record's slots of one sub-page; each handle goes into its slot as the
// widget is created.
struct AreaSubPageSlots {
  std::int32_t &page, &panel, &caption, &table, &insert_button, &delete_button, &improvement_button;
};

// The soil-improvement buttons stand out from the other buttons of the pages.
constexpr std::int32_t improvement_button_type = 1;

void build_area_sub_page(std::int32_t tabs, const AreaSubPageLayout& l, const AreaSubPageSlots& p) {
  p.page = create_tab_page(tabs, l.title, l.tooltip);
  p.panel = create_content_panel(p.page, sub_page_panel_width, sub_page_panel_height);
  p.caption = create_caption(p.panel, 10, 3, 210, 25, l.caption, CaptionKind::heading);
  p.table = create_page_table(p.panel, {.x = l.table_x, .y = 40, .width = l.table_width, .height = 220,
                                        .heading_column_width = 30, .heads = l.heads,
                                        .column_widths = l.column_widths, .rows = l.rows,
                                        .tooltip = l.table_tooltip});
  p.insert_button = create_page_button(p.panel, l.insert_x, 270, l.insert_width, 25,
                                       "Lastfläche einfügen", 'e', l.insert_tooltip);
  p.delete_button = create_page_button(p.panel, l.delete_x, 270, l.delete_width, 25,
                                       "Lastfläche löschen", 'l', "aktuelle Lastfläche löschen");
  p.improvement_button =
      create_page_button(p.panel, l.improvement_x, 10, 320, 25, "Bodenverbesserung für Lastflächen",
                         0, "Bodenverbesserung für aktuelle Lastfläche angeben oder modifizieren",
                         improvement_button_type);
}

}  // namespace

void build_load_areas_page_contents() {
  LoadAreasPageWidgets& w = load_areas_page_widgets;
  w.load_area_tabs = create_sub_notebook(input_notebook_widgets.load_areas_page);

  // Corner 3 has no column: the reader derives it from corners 1, 2 and 4.
  build_area_sub_page(
      w.load_area_tabs,
      {.title = "rechteckige Lastflächen",
       .tooltip = "Daten zu den rechteckigen Lastflächen",
       .caption = "rechteckige Lastflächen ",
       .table_x = 20, .table_width = 560, .rows = max_rect_input,
       .heads = "x1 (m)|y1 (m)|x2 (m)|y2 (m)|x4 (m)|y4 (m)|Kote (m)|1-2|1-4",
       .column_widths = {62, 61, 62, 62, 64, 61, 64, 36, 33},
       .table_tooltip = "Definition der rechteckigen Lastflächen",
       .insert_x = 230, .insert_width = 180,
       .insert_tooltip = "Lastfläche vor aktueller Lastfläche einfügen",
       .delete_x = 440, .delete_width = 160,
       .improvement_x = 260},
      {w.rect_areas_page, w.rect_areas_panel, w.rect_areas_caption, w.rect_area_table,
       w.insert_rect_area_button, w.delete_rect_area_button, w.rect_improvement_button});

  // "du" holds the rings and "dr" the rays, as the task file pairs them.
  build_area_sub_page(
      w.load_area_tabs,
      {.title = "kreisförmige Lastflächen",
       .tooltip = "Daten zu den kreisförmigen Lastflächen",
       .caption = "kreisförmige Lastflächen ",
       .table_x = 80, .table_width = 460, .rows = max_circles,
       .heads = "xm (m)|ym (m)|Radius (m)|Kote (m)|du|dr",
       .column_widths = {75, 80, 79, 77, 49, 46},
       .table_tooltip = "kreisförmige Lastflächen definieren",
       .insert_x = 180, .insert_width = 180,
       .insert_tooltip = "kreisf. Lastfläche vor aktueller Lastfläche einfügen",
       .delete_x = 380, .delete_width = 180,
       .improvement_x = 220},
      {w.circ_areas_page, w.circ_areas_panel, w.circ_areas_caption, w.circ_area_table,
       w.insert_circ_area_button, w.delete_circ_area_button, w.circ_improvement_button});
}
