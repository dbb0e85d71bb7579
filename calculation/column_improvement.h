#pragma once
// Preparation of soil improvement for a run and its undoing: constrained
// moduli, the improvement factors of plastic columns and the equivalent
// column moduli, which stand in the task data for the run.
#include <cstdint>

#include "task/task_data/limits.h"

// Column moduli (MN/m², rows 0..20) saved by the preparation, and which
// values it saved. After the run the copies hold the values the
// calculation used, which the moduli chapter of the report prints.
struct SavedColumnModuli {
  Table2<float, rect_slots, layer_rows> saved_rect_col_modulus_load;
  Table2<float, rect_slots, layer_rows> saved_rect_col_modulus_unload;
  Table2<float, circ_slots, layer_rows> saved_circ_col_modulus_load;
  Table2<float, circ_slots, layer_rows> saved_circ_col_modulus_unload;
  // 1 where the fill or the column moduli of an area were saved
  Table<std::int32_t, rect_slots> rect_fill_saved;
  Table<std::int32_t, rect_slots> rect_columns_saved;
  Table<std::int32_t, circ_slots> circ_fill_saved;
  Table<std::int32_t, circ_slots> circ_columns_saved;
  // 1 while the task data hold the run's moduli instead of the user's
  std::int32_t moduli_replaced;
};

inline SavedColumnModuli saved_column_moduli;

// Mode 1 prepares the moduli and improvement factors for the run (on
// failure it restores and sets mode to 2); mode 2 puts the user's values
// back. Only with method 1. Mode 2 restores only what mode 1 replaced, so
// calling it again, or without a preparation, changes nothing.
void prepare_column_improvement(std::int32_t& mode);

// Steps of mode 1: E to Es by the Poisson ratio for layers, fills and
// columns; factors and equivalent column moduli of plastic columns.
void convert_moduli_to_oedometric();
void compute_priebe_improvement();

// Restores the user's moduli when the object goes out of scope, on every
// way out of a run (mode 2 once more is harmless).
class ColumnImprovementRestore {
 public:
  ColumnImprovementRestore() = default;
  ColumnImprovementRestore(const ColumnImprovementRestore&) = delete;
  ColumnImprovementRestore& operator=(const ColumnImprovementRestore&) = delete;
  ~ColumnImprovementRestore() {
    std::int32_t mode = 2;
    prepare_column_improvement(mode);
  }
};
