/*
 * Replaces the stiffness values in the task data by those a calculation works with and puts the
 * entered ones back afterwards. Mode 1 saves, converts to constrained moduli, computes the factors
 * of plastic columns and then the equivalent moduli of improved ground; mode 2 swaps back. The
 * steps pass results on through task_model itself, so the save has to come first. A failure
 * travels in program_state.error_state to the entry point, which undoes the work. Areas are
 * addressed by sign: i is rectangle i, -i is circle i.
 */
#include "calculation/column_improvement.h"

#include <optional>

#include "calculation/calc_work/calc_work.h"
#include "calculation/column_areas.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "numerics/column_field.h"
#include "numerics/column_values.h"
#include "numerics/constrained_modulus.h"
#include "numerics/improvement_factors.h"
#include "pictures/swap_values.h"
#include "task/task_data/task_model.h"

namespace {

// Goes by the real-valued count in calc_work, so it also answers for strips, whose indices lie
// above rect_area_count.
bool rect_columns_in_use(std::int32_t i) {
  return calc_work.column_count_real[i] > 0.0f && task_model.rect_improved[i] == 2;
}
bool circ_columns_in_use(std::int32_t i) {
  return task_model.circ_column_count[i] > 0 && task_model.circ_improved[i] == 2;
}

// E to Es in place; a Poisson ratio of 0.5 or more is listed with the
// number of the layer or area and leaves the value as it was.
void convert_pair(float& load, float& unload, float poisson, std::int32_t number) {
  // Both moduli are converted before either is written, so one failure cannot leave a pair half
  // converted.
  const std::optional<float> es_load = oedometric_modulus(load, poisson);
  const std::optional<float> es_unload = oedometric_modulus(unload, poisson);
  if (!es_load || !es_unload) {
    show_error_message_value(5991, number);
    program_state.error_state = 1;
    return;
  }
  load = *es_load;
  unload = *es_unload;
}

// The task's column moduli of area a (rectangle a > 0, circle -a), row r.
float& column_modulus_cell(std::int32_t a, std::int32_t r, std::int32_t kind) {
  // The reference points into the task data, so a write through it changes what the run reads. A
  // kind other than 1 means unloading; a must not be 0, which would land in circle slot 0.
  TaskModel& m = task_model;
  if (a > 0) return kind == 1 ? m.rect_col_modulus_load[a][r] : m.rect_col_modulus_unload[a][r];
  return kind == 1 ? m.circ_col_modulus_load[-a][r] : m.circ_col_modulus_unload[-a][r];
}

// Records in flags which areas were copied, and restore_moduli goes by these flags. It must run
// while the task still holds the user's values, or converted moduli would be kept as the entered
// ones.
void save_moduli() {
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
  SavedColumnModuli& s = saved_column_moduli;
  for (std::int32_t l = 1; l <= m.layer_count; ++l) {
    w.saved_layer_modulus_load[l] = m.layer_modulus_load[l];
    w.saved_layer_modulus_unload[l] = m.layer_modulus_unload[l];
  }
  // Cleared ahead of the early return, so that flags of a previous run cannot make a restore swap
  // in stale copies.
  s.rect_fill_saved.fill(0);
  s.rect_columns_saved.fill(0);
  s.circ_fill_saved.fill(0);
  s.circ_columns_saved.fill(0);
  if (m.soil_improvement != 2) return;
  for (std::int32_t i = 1; i <= w.rect_area_count_with_strips; ++i) {
    if (column_values::fill_in_use(i)) {
      w.saved_rect_fill_modulus_load[i] = m.rect_fill_modulus_load[i];
      w.saved_rect_fill_modulus_unload[i] = m.rect_fill_modulus_unload[i];
      s.rect_fill_saved[i] = 1;
    }
    if (rect_columns_in_use(i)) {
      s.saved_rect_col_modulus_load[i] = m.rect_col_modulus_load[i];
      s.saved_rect_col_modulus_unload[i] = m.rect_col_modulus_unload[i];
      s.rect_columns_saved[i] = 1;
    }
  }
  for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
    if (column_values::fill_in_use(-i)) {
      w.saved_circ_fill_modulus_load[i] = m.circ_fill_modulus_load[i];
      w.saved_circ_fill_modulus_unload[i] = m.circ_fill_modulus_unload[i];
      s.circ_fill_saved[i] = 1;
    }
    if (circ_columns_in_use(i)) {
      s.saved_circ_col_modulus_load[i] = m.circ_col_modulus_load[i];
      s.saved_circ_col_modulus_unload[i] = m.circ_col_modulus_unload[i];
      s.circ_columns_saved[i] = 1;
    }
  }
}

// Exchanges the copies with the task's values: the task gets the user's
// moduli back, the copies keep the ones the run used. Strips are not put
// back; the next run builds them anew.
void restore_moduli() {
  // A swap is its own inverse: a second pass would bring the run's moduli back into the task,
  // which is why the callers test moduli_replaced first. The layer count and soil_improvement must
  // be the same as at the save, or some values stay unrestored.
  TaskModel& m = task_model;
  CalcWork& w = calc_work;
  SavedColumnModuli& s = saved_column_moduli;
  for (std::int32_t l = 1; l <= m.layer_count; ++l) {
    swap_values(w.saved_layer_modulus_load[l], m.layer_modulus_load[l]);
    swap_values(w.saved_layer_modulus_unload[l], m.layer_modulus_unload[l]);
  }
  if (m.soil_improvement == 2) {
    for (std::int32_t i = 1; i <= m.rect_area_count; ++i) {
      if (s.rect_fill_saved[i] == 1) {
        swap_values(w.saved_rect_fill_modulus_load[i], m.rect_fill_modulus_load[i]);
        swap_values(w.saved_rect_fill_modulus_unload[i], m.rect_fill_modulus_unload[i]);
      }
      if (s.rect_columns_saved[i] == 1) {
        for (std::int32_t r = 0; r <= m.layer_count; ++r) {
          swap_values(s.saved_rect_col_modulus_load[i][r], m.rect_col_modulus_load[i][r]);
          swap_values(s.saved_rect_col_modulus_unload[i][r], m.rect_col_modulus_unload[i][r]);
        }
      }
    }
    for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
      if (s.circ_fill_saved[i] == 1) {
        swap_values(w.saved_circ_fill_modulus_load[i], m.circ_fill_modulus_load[i]);
        swap_values(w.saved_circ_fill_modulus_unload[i], m.circ_fill_modulus_unload[i]);
      }
      if (s.circ_columns_saved[i] == 1) {
        for (std::int32_t r = 0; r <= m.layer_count; ++r) {
          swap_values(s.saved_circ_col_modulus_load[i][r], m.circ_col_modulus_load[i][r]);
          swap_values(s.saved_circ_col_modulus_unload[i][r], m.circ_col_modulus_unload[i][r]);
        }
      }
    }
  }
  s.moduli_replaced = 0;
}

// Converts fill and columns of one area where the Poisson ratio is above 0; with a ratio of 0 the
// modulus is used as entered. Failures are listed under the area number, so several bad rows of
// one area repeat the same number.
void convert_area_moduli(std::int32_t a) {
  TaskModel& m = task_model;
  const std::int32_t n = a > 0 ? a : -a;
  const bool fill = column_values::fill_in_use(a);
  const bool columns = a > 0 ? rect_columns_in_use(n) : circ_columns_in_use(n);
  float& fill_load = a > 0 ? m.rect_fill_modulus_load[n] : m.circ_fill_modulus_load[n];
  float& fill_unload = a > 0 ? m.rect_fill_modulus_unload[n] : m.circ_fill_modulus_unload[n];
  const float fill_poisson = a > 0 ? m.rect_fill_poisson[n] : m.circ_fill_poisson[n];
  if (fill && fill_poisson > 0.0f) convert_pair(fill_load, fill_unload, fill_poisson, n);
  if (!columns) return;
  const std::int32_t kind = a > 0 ? m.rect_column_kind[n] : m.circ_column_kind[n];
  for (std::int32_t r = 0; r <= m.layer_count; ++r) {
    // Taken by reference because kind 1 writes 0 into the task data here, which makes the test
    // below skip the row.
    float& poisson = a > 0 ? m.rect_col_poisson[n][r] : m.circ_col_poisson[n][r];
    // An improved modulus is already the constrained one.
    if (kind == 1) poisson = 0.0f;
    if (poisson > 0.0f)
      convert_pair(column_modulus_cell(a, r, 1), column_modulus_cell(a, r, 2), poisson, n);
  }
}

// Factors and equivalent column moduli of the plastic columns of area a.
void improve_plastic_columns(std::int32_t a) {
  // Goes row by row from the area ratio to the factors and then to a column modulus whose
  // area-weighted mean with the soil equals the soil modulus times the factor.
  const std::int32_t layers = task_model.layer_count;
  float af = 0.0f;
  compute_column_field_area(a, af);
  Table<std::int32_t, layer_rows> crossed{};
  mark_layers_crossed_by_columns(1, a, std::span<std::int32_t>(crossed).first(layers + 1));
  for (std::int32_t r = 0; r <= layers; ++r) {
    // Rows the columns do not cross keep the factors and moduli they have.
    if (crossed[r] != 1) continue;
    float ac = 0.0f;
    float as = 0.0f;
    compute_column_and_soil_area(a, r, ac, as);
    // The check rejects columns without cross-section in a crossed row.
    if (!(ac > 0.0f) || !(ac + as > 0.0f)) continue;
    const float ratio = ac / (ac + as);
    priebe_improvement_factor(0, a, r, ratio);
    float ec = 0.0f;
    float es = 0.0f;
    float corrected = 0.0f;
    priebe_compressibility_correction(a, r, ratio, ec, es, corrected);
    // Leaves before this row's moduli are written. Earlier rows may already be replaced; the
    // restore in prepare_column_improvement takes them back.
    if (program_state.error_state == 1) return;
    auto& f = column_values::priebe_factors(a, r);
    f[7] = 1.0f;
    f[8] = f[6] * f[7];
    // Upper limit for the factor: the stiffness of column and soil side by side relative to the
    // soil alone. With ac = 1, as = 3, ec = 100 and es = 10 it is (100 + 30) / 4 / 10 = 3.25, so a
    // factor of 4 is cut to 3.25.
    f[9] = ((ac * ec + as * es) / (ac + as)) / es;
    if (f[9] < f[8]) f[8] = f[9];
    const float factor = f[8];
    const float es_load = column_values::soil_modulus(a, r, 1);
    const float es_unload = column_values::soil_modulus(a, r, 2);
    // Division by 1000 turns kN/m² into the MN/m² of the task. With af = 4, ac = 1, as = 3, a soil
    // modulus of 10000 and factor 2 the column gets (80000 - 30000) / 1 / 1000 = 50; the check is
    // (50000 + 3 * 10000) / 4 = 20000, twice the soil.
    column_modulus_cell(a, r, 1) = (af * es_load * factor - es_load * as) / ac / 1000.0f;
    column_modulus_cell(a, r, 2) = (af * es_unload * factor - es_unload * as) / ac / 1000.0f;
  }
}

// Kind 1: the entered modulus of the improved ground becomes the column
// modulus whose area-weighted mean with the soil gives it back.
void equivalent_moduli_of_improved_ground(std::int32_t a) {
  const std::int32_t layers = task_model.layer_count;
  const std::int32_t n = a > 0 ? a : -a;
  float af = 0.0f;
  compute_column_field_area(a, af);
  Table<std::int32_t, layer_rows> crossed{};
  mark_layers_crossed_by_columns(a > 0 ? 1 : 2, a, std::span<std::int32_t>(crossed).first(layers + 1));
  for (std::int32_t r = 0; r <= layers; ++r) {
    auto& f = column_values::priebe_factors(a, r);
    // Set for each row, crossed or not, since the entered modulus already contains the improvement
    // and no further factor may act.
    f[6] = 1.0f;
    f[9] = 1.0f;
    if (crossed[r] != 1) continue;
    float ac = 0.0f;
    float as = 0.0f;
    compute_column_and_soil_area(a, r, ac, as);
    if (!(ac > 0.0f)) continue;  // rejected by the check; nothing to scale
    float& load = column_modulus_cell(a, r, 1);
    float& unload = column_modulus_cell(a, r, 2);
    // Both values are read before the cells are overwritten, as load and unload refer to the same
    // cells the results go to.
    const float e_load = load * 1000.0f;
    const float e_unload = unload * 1000.0f;
    const float es_load = column_values::soil_modulus(a, r, 1);
    const float es_unload = column_values::soil_modulus(a, r, 2);
    load = (af * e_load - es_load * as) / ac / 1000.0f;
    unload = (af * e_unload - es_unload * as) / ac / 1000.0f;
    // Happens when the entered modulus is too low for the soil between the columns. With af = 4,
    // ac = 1, as = 3 and soil of 10 MN/m², an entered 5 gives (20 - 30) / 1 = -10; the limit is
    // 7.5.
    if (load <= 0.0f || unload <= 0.0f) {
      if (a > 0)
        show_error_message_value(5230, n);
      else
        show_error_message_value(5231, n);
    }
  }
}

}  // namespace

// Does not stop at the first bad Poisson ratio, so one run lists all layers and areas concerned;
// the caller looks at the error state afterwards.
void convert_moduli_to_oedometric() {
  TaskModel& m = task_model;
  for (std::int32_t l = 1; l <= m.layer_count; ++l) {
    if (m.layer_stiffness_kind[l] == 3)
      convert_pair(m.layer_modulus_load[l], m.layer_modulus_unload[l], m.layer_poisson[l], l);
  }
  if (m.soil_improvement != 2) return;
  for (std::int32_t i = 1; i <= calc_work.rect_area_count_with_strips; ++i) convert_area_moduli(i);
  for (std::int32_t i = 1; i <= m.circ_area_count; ++i) convert_area_moduli(-i);
}

// Handles kind 2 columns only, strips included, and unlike the conversion stops at the first area
// that fails.
void compute_priebe_improvement() {
  const TaskModel& m = task_model;
  if (m.soil_improvement != 2) return;
  for (std::int32_t i = 1; i <= calc_work.rect_area_count_with_strips; ++i) {
    if (!rect_columns_in_use(i) || m.rect_column_kind[i] != 2) continue;
    improve_plastic_columns(i);
    if (program_state.error_state == 1) return;
  }
  for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
    if (!circ_columns_in_use(i) || m.circ_column_kind[i] != 2) continue;
    improve_plastic_columns(-i);
    if (program_state.error_state == 1) return;
  }
}

void prepare_column_improvement(std::int32_t& mode) {
  TaskModel& m = task_model;
  if (mode == 2) {
    if (saved_column_moduli.moduli_replaced == 1) restore_moduli();
    return;
  }
  if (mode != 1 || m.method != 1) return;
  if (saved_column_moduli.moduli_replaced == 1) restore_moduli();  // a run left unfinished
  // The flag is set directly after the save and before any modulus changes, so each later way out
  // can restore.
  save_moduli();
  saved_column_moduli.moduli_replaced = 1;
  convert_moduli_to_oedometric();
  if (program_state.error_state != 1) compute_priebe_improvement();
  // Handing back mode 2 tells the caller that nothing is prepared and the task holds the entered
  // values again.
  if (program_state.error_state == 1) {
    restore_moduli();
    mode = 2;
    return;
  }
  if (m.soil_improvement == 2) {
    for (std::int32_t i = 1; i <= m.rect_area_count; ++i) {
      if (m.rect_improved[i] == 2 && m.rect_column_count[i] > 0 && m.rect_column_kind[i] == 1)
        equivalent_moduli_of_improved_ground(i);
    }
    for (std::int32_t i = 1; i <= m.circ_area_count; ++i) {
      if (m.circ_improved[i] == 2 && m.circ_column_count[i] > 0 && m.circ_column_kind[i] == 1)
        equivalent_moduli_of_improved_ground(-i);
    }
  }
  if (program_state.error_state == 1) {
    restore_moduli();
    mode = 2;
  }
}
