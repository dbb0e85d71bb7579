#pragma once
// The program-wide state: error state, input state, where output goes, the
// picture and report cells, the window geometry and the file units. Groups
// that the subsystems name on their own are base records, so that every
// field is reached as program_state.name.
#include <algorithm>
#include <cstdint>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

// Where and how pictures are drawn.
struct PictureState {
  // bounds of the active output in device units (a frame's pixels, or 0, 0
  // and the size of a WMF picture)
  std::int32_t device_x0;
  std::int32_t device_y0;
  std::int32_t device_width;
  std::int32_t device_height;
  // frames of the numbered pictures: beside the input pages, in the graphic
  // editor, on the page "Rechnen"; copied at start-up
  std::int32_t picture_frame;
  std::int32_t editor_picture_frame;
  std::int32_t calc_picture_frame;
  std::int32_t output_device;       // 0 screen, 2 picture files (input check, input test, report)
  std::int32_t colour_mode;         // 1 colour, 2 grey (from output flag 19, 0 becoming 2)
  std::int32_t report_picture;      // 1 while the work copy's version of a report picture is drawn
  std::int32_t print_to_scale;      // 1 while the report's copy is drawn in large format to scale
  std::int32_t scale_denominator;   // M of that scale 1:M, else 0
  std::int32_t mapping_mode;        // 0 one scale for x and y, 1 separate scales
  std::int32_t view_mode;           // 0 pictures beside the input pages, 1 in the graphic editor
  std::int32_t keep_zoomed_window;  // 1 while the editor's zoomed world window stays in force
};

// Colour numbers of the graphics kit for the picture elements, in this
// order; the task defaults set 15, 14, 10, 9, 7, 13, 14, 15.
struct PictureColours {
  std::int32_t colour_title;         // titles, captions, boundary lines
  std::int32_t colour_axes;          // axes and most labels
  std::int32_t colour_profiles;      // profile markers
  std::int32_t colour_mesh;          // triangle outlines and numbers, compression curves
  std::int32_t colour_mesh_numbers;  // fill of the mesh triangles
  std::int32_t colour_load_areas;    // load-area outlines and column fields
  std::int32_t colour_improvement;   // grid division lines, corner numbers, section lines
  std::int32_t colour_calc_points;   // calculation-point crosses
};

// The picture library picture drawn last.
struct LibraryPictureState {
  std::int32_t library_frame;         // frame of the last library picture
  std::int32_t last_library_picture;  // 0 at program start
  std::int32_t last_library_group;
  // the whole library path of the last call (a deep help folder must not
  // lose the file name); the task defaults set it from picture_file_path
  FixedText<path_length> library_path;
};

// The report being written and its chapter tree.
struct ReportState {
  // file units, set at start-up; the calculation also uses 12 and 20 for
  // its work files while no report is open
  std::int32_t unit_report;   // 12: the report beside the task file
  std::int32_t unit_work;     // 13: the calculation's result work file
  std::int32_t unit_wmf;      // 14: a picture file read back for embedding
  std::int32_t unit_preview;  // 20: the report's work copy
  // headings written so far; heading i carries the hidden marker HEADnnn
  std::int32_t heading_count;
  Table<std::int32_t, heading_slots> heading_entries;    // chapter-tree entry of heading i
  Table<std::int32_t, heading_slots> heading_positions;  // position of heading i's marker in the viewer text
  std::int32_t chapter_entry;  // parents of the next section and sub-heading
  std::int32_t section_entry;
  std::int32_t report_tree;    // tree of the results window
  std::int32_t report_available;  // 1 while report files of the current task exist
  std::int32_t blank_skip_count;  // next blank paragraphs going to the work copy only
  std::int32_t heading_just_written;  // 1: next paragraph starts without a break
  std::int32_t keep_with_picture;     // 1: paragraphs keep with the next up to the next picture
  std::int32_t table_head;            // 1: a table's column head is written, 2: its rule, 3: its rows, 4: its title
};

// input_modified: changed input that the user chose not to save when a
// calculation asked; the report of that calculation is current, and only
// a new change is offered again at the next start.
inline constexpr std::int32_t declined_at_calculation = -2;

// The input pages and the cell last acted on.
struct InputState {
  // 0 unchanged, 1 changed, -1 changed and the last report's files deleted,
  // declined_at_calculation changed and not saved at a calculation's question
  std::int32_t input_modified;
  std::int32_t active_widget;  // widget last acted on, 0 before any
  std::int32_t active_row;     // its cell; kept across tables
  std::int32_t active_col;
  // item highlighted by the pictures: a row of the current table; negative
  // for a circular area or a section parallel to y; 0 none
  std::int32_t selected_item;
  // drawing variant of the current page: 0 normal, 1.. improvement zones,
  // -1 isoline areas, 10 corner numbers, 11 export overlay
  std::int32_t dialog_state;
  std::int32_t current_input_page;    // main page last entered, 0 before any
  std::int32_t current_layer_page;    // layer page and profile page on view
  std::int32_t current_profile_page;
  std::int32_t yes_no_cell_mode;      // 1: yes/no columns shown as "ja"/"nein" choices
  std::int32_t point_drag_active;     // 1 while an edit point is dragged
  std::int32_t current_action;        // callback identifier being dispatched
  std::int32_t pause_after_graphics;  // toggle "nach Graphiken unterbrechen": 1 on, 2 off
};

// The font sizes the masks take: the settings keep a size in this range, and
// the font buttons and dialogs step within it (a size of 0 would leave the
// widgets without a font that a later step could find again).
inline constexpr std::int32_t smallest_font_size = 4;
inline constexpr std::int32_t largest_font_size = 32;

// Window geometry and font, kept with the registry settings.
struct WindowState {
  std::int32_t font_size;  // 12 after start-up, kept in 4..32
  std::int32_t screen_width;
  std::int32_t screen_height;
  std::int32_t main_window_x;
  std::int32_t main_window_y;
  std::int32_t main_window_width;
  std::int32_t main_window_height;
  std::int32_t colour_scheme;  // layer colours: 1 intense, 0 transparent ("Farben")
};

struct ProgramState : PictureState, PictureColours, LibraryPictureState, ReportState, InputState,
                      WindowState {
  // 0 none, 1 error, -1 warnings only, 1000 cancelled by the user;
  // above 0 is a failure, 1000 or more a cancel
  std::int32_t error_state;
  // 0 interactive, 1 "-c" (calculate and end), 2 "-C" (calculate, no results window)
  std::int32_t batch_mode;
  std::int32_t picture_id;  // picture drawn last, 1..11
  std::int32_t unit_task;   // file unit 10: task file, footer template, export files
  // first command-line argument, cut at 255; blanked once acted on
  FixedText<255> command_line_argument;
  float pi_value;  // 3.1415925, set with the task defaults, read by the export
};

inline ProgramState program_state;

// Adds a step to the masks' font size, kept within the sizes they take.
inline void step_mask_font_size(std::int32_t step) {
  const std::int64_t size = std::int64_t{program_state.font_size} + step;
  program_state.font_size = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(size, smallest_font_size, largest_font_size));
}
