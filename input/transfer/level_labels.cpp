/*
 * Builds the label string in two passes: the first collects the labels and their total length, the
 * second joins them, shortened to the common length found in between.
 */
#include "input/transfer/level_labels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "task/task_data/limits.h"
#include "task/task_data/task_model.h"

FixedText<level_labels_length> level_row_labels(bool by_count) {
  constexpr std::string_view head = "GOK|GW vor|GW nach";
  std::array<std::string, max_layers + 1> names;
  std::size_t total = head.size();
  for (std::int32_t k = 1; k <= max_layers; ++k) {
    const auto& name = task_model.layer_name[static_cast<std::size_t>(k)];
    const bool labelled = by_count ? k <= task_model.layer_count : name.length() > 0;
    std::string& label = names[static_cast<std::size_t>(k)];
    label = labelled ? std::string(name.data(), static_cast<std::size_t>(name.length())) : " ";
    // The 1 is the separator before each label.
    total += 1 + label.size();
  }
  // Cut the longest names first, to the longest common length that fits.
  std::size_t cut = name_length;
  // Twenty names of 15 characters need 18 + 20 * 16 = 338; the loop stops at cut = 10 with 238, as
  // 11 would give 258. Shorter names stay whole.
  while (total > level_labels_length && cut > 1) {
    --cut;
    total = head.size();
    for (std::int32_t k = 1; k <= max_layers; ++k)
      total += 1 + std::min(names[static_cast<std::size_t>(k)].size(), cut);
  }
  std::string text(head);
  for (std::int32_t k = 1; k <= max_layers; ++k) {
    const std::string& label = names[static_cast<std::size_t>(k)];
    text += '|';
    text += label.substr(0, std::min(label.size(), cut));
  }
  FixedText<level_labels_length> out;
  out.assign(text);
  return out;
}
