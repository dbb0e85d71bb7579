#include "task/task_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/help_texts.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "common/settings.h"
#include "common/text_dialogs.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "forms/footer_window_widgets.h"
#include "input/transfer/input_transfer.h"
#include "input/pages/layer_profile_pages.h"
#include "input/pages/page_frame.h"
#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "numerics/column_field.h"
#include "pictures/library_pictures.h"
#include "pictures/overview_plan.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/layer_bottoms.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"

namespace {

using std::int32_t;

// ------------------------------------------------------------------ io
//
// One description of the record sequence serves the writer and the reader:
// each section is a template over the direction, so the two can never
// disagree about an item. record() writes the items or reads into them.

// A count outside its table (the file is rejected before anything
// overruns) or a real that is not a finite number: either makes the file
// damaged as a whole.
struct DamagedContent {};

class WriteIo {
 public:
  static constexpr bool reading = false;
  explicit WriteIo(RecordWriter& out) : out_(out) {}

  void begin() {}
  void item(int32_t value) { out_.put(value); }
  void item(float value) { out_.put(value); }
  template <std::size_t N>
  void item(const FixedText<N>& text) { out_.put(text); }
  void end() { out_.end_record(); }
  template <typename... Items>
  void record(Items&... items) {
    begin();
    (item(items), ...);
    end();
  }

  // A count the program should never hold is cut to its table before it is
  // written, so that the loops below stay inside the tables and the file
  // stays readable.
  void limit(int32_t& count, int32_t capacity) { count = std::clamp(count, 0, capacity); }
  void check(int32_t, int32_t) {}

 private:
  RecordWriter& out_;
};

class ReadIo {
 public:
  static constexpr bool reading = true;
  explicit ReadIo(RecordReader& in) : in_(in) {}

  void begin() { in_.next_record(); }
  void item(int32_t& value) { value = in_.get_int(); }
  // No value the program writes is NaN or infinite; such a real would
  // reach every sum and comparison of the calculation.
  void item(float& value) {
    value = in_.get_float();
    if (!std::isfinite(value)) throw DamagedContent{};
  }
  template <std::size_t N>
  void item(FixedText<N>& text) { in_.get(text); }
  // Items beyond those asked for are skipped by the next record.
  void end() {}
  template <typename... Items>
  void record(Items&... items) {
    begin();
    (item(items), ...);
    end();
  }

  void limit(int32_t&, int32_t) {}
  void check(int32_t count, int32_t capacity) {
    if (count < 0 || count > capacity) throw DamagedContent{};
  }

  RecordReader& reader() { return in_; }

 private:
  RecordReader& in_;
};

TaskModel& t = task_model;

// A count and the table it counts into.
struct Count {
  int32_t& value;
  int32_t capacity;
};

// One record of counts: cut to their tables before writing, checked
// against them after reading.
template <typename Io, typename... Counts>
void count_record(Io& io, Counts... counts) {
  (io.limit(counts.value, counts.capacity), ...);
  io.record(counts.value...);
  (io.check(counts.value, counts.capacity), ...);
}

// ------------------------------------------------------ shared helpers

// Every load area in file order: rectangles 1..R, then circles 1..C.
template <typename Visit>
void for_each_area(Visit visit) {
  for (int32_t i = 1; i <= t.rect_area_count; ++i) visit(area_improvement(i));
  for (int32_t i = 1; i <= t.circ_area_count; ++i) visit(area_improvement(-i));
}

// Layer rows 0..L of a column table, the fill's row 0 also when L is 0.
template <typename Visit>
void for_each_column_row(Visit visit) {
  for (int32_t r = 0; r <= t.layer_count; ++r) visit(r);
}

// ------------------------------------------------- sections 2 to 13

template <typename Io>
void walk_project_texts(Io& io) {
  io.record(project_texts.project_title);
  for (std::size_t i = 1; i < description_slots; ++i) io.record(project_texts.description_lines[i]);
}

template <typename Io>
void walk_profiles(Io& io) {
  count_record(io, Count{t.layer_count, max_layers}, Count{t.profile_count, max_profiles});

  for (int32_t p = 1; p <= t.profile_count; ++p) {
    auto& level = t.profile_level[p];
    io.record(t.profile_name[p]);
    io.record(t.profile_x[p], t.profile_y[p], t.profile_gw_before[p], t.profile_gw_after[p], level[0]);
    for (int32_t k = 1; k <= t.layer_count; ++k) {
      io.record(level[k]);
      if constexpr (Io::reading) {
        // The row above is already repaired: the repair cascades downwards.
        keep_bottom_below(level[k - 1], level[k]);
      }
    }
  }
}

template <typename Io>
void walk_curve_branch(Io& io, int32_t& points, Table<float, curve_slots>& sigma, Table<float, curve_slots>& strain) {
  count_record(io, Count{points, max_curve_points});
  for (int32_t j = 1; j <= points; ++j) io.record(sigma[j], strain[j]);
}

template <typename Io>
void walk_layers(Io& io) {
  for (int32_t k = 1; k <= t.layer_count; ++k) {
    io.record(t.layer_name[k]);
    io.record(t.layer_unit_weight[k], t.layer_buoyant_weight[k], t.layer_stiffness_kind[k], t.layer_modulus_load[k],
              t.layer_modulus_unload[k]);
    // The curves written stay in the task; the layer page shows them too.
    if constexpr (!Io::reading) establish_straight_line_curves(k, false);
    walk_curve_branch(io, t.layer_load_curve_points[k], t.layer_load_sigma[k], t.layer_load_strain[k]);
    walk_curve_branch(io, t.layer_unload_curve_points[k], t.layer_unload_sigma[k], t.layer_unload_strain[k]);
    if constexpr (Io::reading) {
      if (t.layer_stiffness_kind[k] == 1) set_two_point_curves(k, t.layer_modulus_load[k], t.layer_modulus_unload[k]);
    }
  }
}

template <typename Io>
void walk_mesh(Io& io) {
  count_record(io, Count{t.triangle_count, max_triangles});
  for (int32_t i = 1; i <= t.triangle_count; ++i) {
    io.record(t.triangle_profile_1[i], t.triangle_profile_2[i], t.triangle_profile_3[i]);
  }
}

template <typename Io>
void walk_load_areas(Io& io) {
  count_record(io, Count{t.rect_area_count, max_rect_input}, Count{t.load_step_count, max_load_steps});
  for (int32_t i = 1; i <= t.rect_area_count; ++i) {
    for (int32_t c = 1; c <= rect_corner_count; ++c) io.record(t.rect_corner_x[c][i], t.rect_corner_y[c][i]);
    io.record(t.rect_level[i]);
    io.record(t.rect_divisions_12[i], t.rect_divisions_14[i]);
    // The step kinds live only here, repeated in every area; the last read wins.
    for (int32_t s = 1; s <= t.load_step_count; ++s) {
      io.record(t.rect_load_v[i][s], t.rect_load_h[i][s], t.load_step_kind[s], t.rect_load_from_corner[i][s],
                t.rect_load_to_corner[i][s], t.rect_unload_flag[i][s]);
    }
  }

  count_record(io, Count{t.circ_area_count, max_circles});
  for (int32_t i = 1; i <= t.circ_area_count; ++i) {
    io.record(t.circ_center_x[i], t.circ_center_y[i], t.circ_radius[i], t.circ_level[i]);
    io.record(t.circ_divisions_radial[i], t.circ_divisions_around[i]);
    for (int32_t s = 1; s <= t.load_step_count; ++s) {
      io.record(t.circ_unload_flag[i][s], t.circ_load_v[i][s], t.load_step_kind[s]);
    }
  }
}

template <typename Io>
void walk_points_and_output(Io& io) {
  io.record(t.eval_reserved);
  count_record(io, Count{t.point_count, max_points});
  for (int32_t j = 1; j <= t.point_count; ++j) {
    io.record(t.point_x[j], t.point_y[j]);
    io.record(t.point_result_kind[j]);
  }

  io.record(t.strip_width, t.limit_stress_ratio);
  io.begin();
  for (int32_t f = 1; f <= output_flag_count; ++f) io.item(t.output_flags[f]);
  io.end();
}

// One list of area numbers of an isoline setting: its count, then the list.
template <typename Io, typename List>
void walk_isoline_areas(Io& io, int32_t& count, List& areas, int32_t setting, int32_t capacity) {
  count_record(io, Count{count, capacity});
  io.begin();
  for (int32_t j = 1; j <= count; ++j) io.item(areas[j][setting]);
  io.end();
}

template <typename Io>
void walk_isolines(Io& io) {
  count_record(io, Count{t.isoline_count, max_isolines});
  for (int32_t i = 1; i <= t.isoline_count; ++i) {
    io.record(t.isoline_load_step[i], t.isoline_settlement_kind[i], t.isoline_line_count[i]);
    walk_isoline_areas(io, t.isoline_rect_count[i], t.isoline_rect_areas, i, max_rect_input);
    walk_isoline_areas(io, t.isoline_circ_count[i], t.isoline_circ_areas, i, max_circles);
  }
  if constexpr (Io::reading) {
    if (t.isoline_count == 0) {
      t.output_flags[14] = 2;
      t.isoline_load_step[1] = 0;
      t.isoline_settlement_kind[1] = 0;
      t.isoline_line_count[1] = 0;
      t.isoline_rect_count[1] = 0;
      t.isoline_rect_areas[1][1] = 0;
    }
  }
}

template <typename Io>
void walk_section_axis(Io& io, int32_t& count, Table<float, section_slots>& coord,
                       Table<int32_t, section_slots>& load_step, Table<int32_t, section_slots>& value_kind) {
  count_record(io, Count{count, max_sections});
  for (int32_t j = 1; j <= count; ++j) {
    io.record(coord[j]);
    io.record(load_step[j], value_kind[j]);
  }
}

template <typename Io>
void walk_sections(Io& io) {
  walk_section_axis(io, t.section_x_count, t.section_x_coord, t.section_x_load_step, t.section_x_value_kind);
  walk_section_axis(io, t.section_y_count, t.section_y_coord, t.section_y_load_step, t.section_y_value_kind);
  if constexpr (Io::reading) {
    if (t.section_x_count + t.section_y_count == 0) t.output_flags[15] = 2;
  }
}

template <typename Io>
void walk_graphics(Io& io) {
  io.begin();
  for (int32_t g = 1; g <= 5; ++g) io.item(t.graphic_large[g]);
  io.end();
  // Without isoline settings their picture is off, its large format too.
  if constexpr (Io::reading) {
    if (t.isoline_count == 0) t.graphic_large[4] = 2;
  }
  io.begin();
  for (int32_t g = 1; g <= 5; ++g) io.item(t.graphic_scale[g]);
  io.end();
}

// Sections 2 to 13; the footer lines of section 1 are read and written by
// their own routines.
template <typename Io>
void walk_strict_sections(Io& io) {
  walk_project_texts(io);   // 2
  walk_profiles(io);        // 3, 4
  walk_layers(io);          // 5
  walk_mesh(io);            // 6
  walk_load_areas(io);      // 7, 8
  walk_points_and_output(io);  // 9, 10
  walk_isolines(io);        // 11
  walk_sections(io);        // 12
  walk_graphics(io);        // 13
}

// ------------------------------------------------ sections 14 to 21

constexpr int32_t first_tolerant_section = 14;
constexpr int32_t last_section = 21;

template <typename Io>
void walk_section_14(Io& io) {
  for (int32_t j = 1; j <= t.point_count; ++j) {
    io.record(t.point_graphic_kind[j], t.point_load_step[j]);
    // Settlements at the ground surface alone have no course to draw: such
    // a point has the graphic its page shows, whatever the file held.
    if constexpr (Io::reading) {
      if (t.point_result_kind[j] == 1) t.point_graphic_kind[j] = 1;
    }
  }
  io.record(t.graphic_large[6], t.graphic_scale[6]);
}

template <typename Io>
void walk_section_15(Io& io) {
  io.record(t.soil_improvement);
  io.record(t.improvement_text);
  // Soil improvement switched off leaves the areas' improvement items as
  // the file holds them: the window keeps whether an area is improved (its
  // switch clears fills and columns itself), so that switching on again
  // finds those areas; what uses the items asks whether it is on.
  for_each_area([&](AreaImprovement area) { io.record(area.improved); });
  for_each_area([&](AreaImprovement area) {
    io.record(area.fill_present);
    io.record(area.fill_top, area.fill_bottom);
    io.record(area.fill_unit_weight, area.fill_buoyant_weight);
    io.record(area.fill_modulus_load, area.fill_modulus_unload);
    io.record(area.column_count);
    io.record(area.column_top, area.column_bottom);
    io.begin();
    for (int32_t w = 0; w < area.widening_count; ++w) io.item(*area.widening[w]);
    io.end();
    for_each_column_row([&](int32_t r) {
      io.record(area.col_d[r], area.col_modulus_load[r], area.col_modulus_unload[r]);
      io.record(area.col_unit_weight[r], area.col_buoyant_weight[r]);
    });
  });
}

template <typename Io>
void walk_section_16(Io& io) {
  io.record(t.design_code, t.method);
  for (int32_t k = 1; k <= t.layer_count; ++k) {
    io.record(t.layer_poisson[k]);
    if constexpr (Io::reading) {
      if (t.layer_stiffness_kind[k] == 3) {
        t.layer_load_sigma[k][2] =
            constrained_modulus_or(t.layer_modulus_load[k], t.layer_poisson[k], t.layer_load_sigma[k][2]);
        t.layer_unload_sigma[k][2] =
            constrained_modulus_or(t.layer_modulus_unload[k], t.layer_poisson[k], t.layer_unload_sigma[k][2]);
      }
    }
  }
  for_each_area([&](AreaImprovement area) {
    io.record(area.fill_poisson);
    for_each_column_row([&](int32_t r) { io.record(area.col_poisson[r]); });
  });
}

template <typename Io>
void walk_section_17(Io& io) {
  for (int32_t i = 1; i <= t.rect_area_count; ++i) {
    for (int32_t s = 1; s <= t.load_step_count; ++s) {
      io.record(t.rect_tri_load_v[i][s], t.rect_tri_from_corner[i][s], t.rect_tri_to_corner[i][s]);
    }
  }
  io.record(t.load_area_stiffness);
}

template <typename Io>
void walk_section_18(Io& io) {
  for_each_area([&](AreaImprovement area) { io.record(area.column_kind); });
}

template <typename Io>
void walk_section_19(Io& io) {
  for_each_area([&](AreaImprovement area) { io.record(area.edge_share); });
  if (t.soil_improvement != 2) return;
  for_each_area([&](AreaImprovement area) {
    for_each_column_row([&](int32_t r) { io.record(area.col_friction[r]); });
  });
}

template <typename Io>
void walk_section_20(Io& io) {
  if (t.soil_improvement != 2) return;
  for_each_area([&](AreaImprovement area) { io.record(area.overburden); });
}

template <typename Io>
void walk_section_21(Io& io) {
  io.record(t.z_mode);
  io.record(t.ground_elevation);
}

template <typename Io>
void walk_tolerant_section(Io& io, int32_t section) {
  switch (section) {
    case 14: walk_section_14(io); break;
    case 15: walk_section_15(io); break;
    case 16: walk_section_16(io); break;
    case 17: walk_section_17(io); break;
    case 18: walk_section_18(io); break;
    case 19: walk_section_19(io); break;
    case 20: walk_section_20(io); break;
    case 21: walk_section_21(io); break;
    default: break;
  }
}

// What an older file that ends before or inside the section lacks; false
// when the section takes none (the columns' sections of a task without
// soil improvement).
bool apply_section_defaults(int32_t section) {
  switch (section) {
    case 14:
      for (int32_t j = 1; j <= t.point_count; ++j) {
        if (t.point_graphic_kind[j] == 0) t.point_graphic_kind[j] = 1;
        if (t.point_load_step[j] == 0) t.point_load_step[j] = t.load_step_count;
      }
      t.graphic_large[6] = 2;
      break;
    case 15:
      t.soil_improvement = 1;
      t.improvement_text.clear();
      for_each_area([](AreaImprovement area) {
        area.improved = 1;
        area.fill_present = 2;
        area.column_count = 0;
        area.fill_top = area.fill_bottom = 0.0f;
        area.fill_unit_weight = area.fill_buoyant_weight = 0.0f;
        area.fill_modulus_load = area.fill_modulus_unload = 0.0f;
        area.column_top = area.column_bottom = 0.0f;
        for (int32_t w = 0; w < area.widening_count; ++w) *area.widening[w] = 0.0f;
        for_each_column_row([&](int32_t r) {
          area.col_d[r] = area.col_modulus_load[r] = area.col_modulus_unload[r] = 0.0f;
          area.col_unit_weight[r] = area.col_buoyant_weight[r] = 0.0f;
        });
      });
      break;
    case 16:
      t.design_code = 1;
      t.method = 1;
      for (int32_t k = 1; k <= t.layer_count; ++k) t.layer_poisson[k] = 0.0f;
      for_each_area([](AreaImprovement area) {
        area.fill_poisson = 0.0f;
        for_each_column_row([&](int32_t r) { area.col_poisson[r] = 0.0f; });
      });
      break;
    case 17:
      for (int32_t i = 1; i <= t.rect_area_count; ++i) {
        for (int32_t s = 1; s <= t.load_step_count; ++s) {
          t.rect_tri_load_v[i][s] = 0.0f;
          t.rect_tri_from_corner[i][s] = 0;
          t.rect_tri_to_corner[i][s] = 0;
        }
      }
      t.load_area_stiffness = 1;
      break;
    case 18:
      for_each_area([](AreaImprovement area) { area.column_kind = 1; });
      break;
    case 19:
      if (t.soil_improvement != 2) return false;
      for_each_area([](AreaImprovement area) {
        area.edge_share = 0.0f;
        for_each_column_row([&](int32_t r) { area.col_friction[r] = 40.0f; });
      });
      break;
    case 20:
      if (t.soil_improvement != 2) return false;
      for_each_area([](AreaImprovement area) { area.overburden = 2; });
      break;
    case 21:
      t.z_mode = 1;
      break;
    default:
      return false;
  }
  return true;
}

// The input of each tolerant section as the input pages name it, with the
// default it takes in parentheses (UTF-8), one line of the report's width
// for each ("|" between them).
constexpr std::array<const char*, last_section - first_tolerant_section + 1> section_input = {
    "Graphik der zusätzlichen Berechnungspunkte (keine, letzte Laststufe)",
    "Bodenverbesserung (ohne Bodenverbesserung)",
    "Vorschrift (ÖNORM) und Verfahren (Integration Stauchungen/Dehnungen)|- Querdehnzahlen (0)",
    "Dreieckslasten (keine) und Steifigkeit der Lastflächen (schlaff)",
    "Säulenart der Lastflächen (Es verbessert)",
    "Anteil Randsäulen (0) und Reibungswinkel der Säulen (40°)",
    "Überlagerungsdruck der Säulen (nicht verwendet)",
    "z-Koten (nach unten positiv)",
};

// The sections of the task in memory that took their defaults because its
// file ended before them, bit s for section s; 0 for a task read whole or
// not read from a file. A run of the task tells it in its messages.
std::uint32_t defaulted_sections = 0;

int32_t first_defaulted_section() {
  for (int32_t section = first_tolerant_section; section <= last_section; ++section)
    if ((defaulted_sections >> section) & 1u) return section;
  return 0;
}

// One line per section, "|" between them (Windows-1252).
std::string defaulted_sections_text() {
  std::string text;
  for (int32_t section = first_tolerant_section; section <= last_section; ++section) {
    if (((defaulted_sections >> section) & 1u) == 0) continue;
    if (!text.empty()) text += '|';
    text += cp1252(std::string("- ") + section_input[static_cast<std::size_t>(section - first_tolerant_section)]);
  }
  return text;
}

// ------------------------------------------------------------ writer

bool write_all_records(RecordWriter& out) {
  // The footer count is written alone first; only its failure is told
  // apart by the Part, but any failure aborts the whole write.
  const int32_t footer_count = std::clamp(footer_lines.footer_line_count, 0, max_footer_lines);
  if (!out.write_record(footer_count)) return false;
  for (int32_t i = 1; i <= footer_count; ++i) out.write_record(footer_lines.footer_lines[i]);

  WriteIo io(out);
  walk_strict_sections(io);
  for (int32_t section = first_tolerant_section; section <= last_section; ++section) {
    walk_tolerant_section(io, section);
  }
  return out.ok();
}

// ------------------------------------------------------------ reader

// Section 1: the footer lines; a file may hold more than 25, of which the
// first 25 are kept.
void read_footer_lines(RecordReader& in) {
  int32_t count = 0;
  in.read_record(count);
  if (count < 0) throw DamagedContent{};
  for (int32_t i = 1; i <= count; ++i) {
    if (i <= max_footer_lines) {
      in.read_record(footer_lines.footer_lines[i]);
    } else {
      in.skip_record();
    }
  }
  footer_lines.footer_line_count = std::min(count, max_footer_lines);
}

// Sections 14 to 21: an older file ends at a record boundary somewhere in
// them; the defaults of that section and of every later one follow. A file
// that ends inside a record, or a record whose framing or length is wrong,
// was cut or overwritten, not written short: it is damaged like one that
// fails in sections 1 to 13, or a calculation would go on with a section it
// silently dropped.
void read_tolerant_sections(ReadIo& io) {
  int32_t section = first_tolerant_section;
  try {
    for (; section <= last_section; ++section) walk_tolerant_section(io, section);
  } catch (const RecordError& error) {
    if (!error.end_of_file()) throw;
    for (; section <= last_section; ++section)
      if (apply_section_defaults(section)) defaulted_sections |= 1u << section;
  }
}

// The task as it was cleared before the read, to fall back on when the
// file turns out to be damaged.
struct ClearedTask {
  TaskModel task;
  ProjectTexts texts;
  FooterLines footer;
};

// One copy serves every read: it is as large as the task, and a fresh one
// per read cost more than the read itself under the sanitizers.
ClearedTask& cleared_task() {
  static const auto kept = std::make_unique<ClearedTask>();
  return *kept;
}

void show_missing_file_box() {
  GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffenen"),
                    cp1252("Die Datei ist nicht vorhanden.||Geben Sie den Dateinamen nochmals an."));
}

// A file that is there but cannot be a task: its box says so and names it.
constexpr int32_t damaged_file_message = 5293;
void show_damaged_file_box() { show_error_message_box(damaged_file_message, task_paths.task_path.trimmed()); }

// A folder, pipe, socket or device under the task's name is there, only no file.
constexpr int32_t no_file_message = 5325;
void show_not_opened_box() {
  const std::string_view path = task_paths.task_path.trimmed();
  if (kit::no_file_in_place(path))
    show_error_message_box(no_file_message, path);
  else
    show_missing_file_box();
}

}  // namespace

void write_task_file() {
  const std::string path(task_paths.task_path.trimmed());
  // The new file takes the place of the old one only once every record is
  // in it; a writer left unclosed leaves the old file as it was.
  RecordWriter out;
  const bool written = out.open(path, RecordFileMode::replace_when_complete) && write_all_records(out) && out.close();
  if (!written) {
    const std::string title = cp1252("Fehler mit Datei");
    const std::string text =
        "Die Datei " + path + " " + cp1252("kann nicht geöffnet werden oder nicht beschrieben werden");
    // The box is shown where the program ends.
    throw FatalError(kit::cp1252_to_utf8(title), kit::cp1252_to_utf8(text));
  }
}

void read_task_file() {
  std::int32_t clear_mode = 0;
  init_task_defaults(clear_mode);

  // What a killed save left behind is no task, however complete it looks.
  RecordReader in;
  if (kit::is_unfinished_save(task_paths.task_path.view()) || !in.open(task_paths.task_path.view())) {
    show_not_opened_box();
    program_state.error_state = 1;
    return;
  }

  // A damaged file leaves the task as cleared, never half read.
  ClearedTask& cleared = cleared_task();
  cleared.task = task_model;
  cleared.texts = project_texts;
  cleared.footer = footer_lines;
  bool footer_shown = false;
  bool damaged = false;
  try {
    read_footer_lines(in);
    show_footer_lines(footer_window_widgets.footer_text);
    footer_shown = true;
    ReadIo io(in);
    walk_strict_sections(io);
    read_tolerant_sections(io);
  } catch (const RecordError&) {
    damaged = true;
  } catch (const DamagedContent&) {
    damaged = true;
  }
  in.close();
  if (damaged) {
    task_model = cleared.task;
    project_texts = cleared.texts;
    footer_lines = cleared.footer;
    if (footer_shown) show_footer_lines(footer_window_widgets.footer_text);
    show_damaged_file_box();
    program_state.error_state = 1;
    return;
  }

  std::int32_t title_length = static_cast<std::int32_t>(name_length);
  fill_project_name_from_folder(project_texts.project_title, title_length);
  std::int32_t fill_mode = 1;
  fill_input_widgets(fill_mode);
  program_state.input_modified = 0;
  build_column_field_outlines();
  save_settings();
  std::int32_t unused = 0;
  draw_overview_plan(unused);
  show_input_help("[HELP AllgemText]");
  show_input_picture(17, 0);
  program_state.colour_mode = t.output_flags[19] == 0 ? 2 : t.output_flags[19];
  program_state.error_state = 0;
  empty_undo_buffer();
  // A file cut after one of its records reads as an older file: what the
  // task owes to the defaults and not to the file is told when it is read
  // and in every run of it.
  if (defaulted_sections != 0) show_error_message_box(5320, defaulted_sections_text());
}

void forget_defaulted_sections() { defaulted_sections = 0; }

void list_defaulted_sections() {
  if (defaulted_sections != 0)
    show_error_message_about(5320, first_defaulted_section(), defaulted_sections_text());
}
