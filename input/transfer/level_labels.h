#pragma once
// The row labels of the 50 profile level tables: "GOK|GW vor|GW nach",
// then one label per layer slot 1..20, the bottom of that layer.
#include "common/fixed_text.h"

inline constexpr std::size_t level_labels_length = 255;

// A slot's label is its name up to its last character, or a blank for a
// slot without a name (with by_count: for a slot beyond the layer count).
// Long names are cut to a common length so that all 23 labels fit.
FixedText<level_labels_length> level_row_labels(bool by_count = false);
