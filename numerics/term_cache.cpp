#include "numerics/term_cache.h"

#include <algorithm>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "task/task_data/task_model.h"

namespace {

// Rows per area: four corner rectangles, each at the area level and at the
// column bottom; per circle: the sets and the column profile.
inline constexpr std::int32_t rect_rows = 4 * 2;
inline constexpr std::int32_t circle_rows = 2;

// A rectangle's row is one RectTermRow, a circle's row one slot per slice.
inline constexpr std::size_t rect_slots_per_area = rect_rows;
inline constexpr std::size_t circle_slots_per_area =
    static_cast<std::size_t>(circle_rows) * static_cast<std::size_t>(term_slices);

template <class Slot, std::size_t per_area>
struct SlotRows {
  std::vector<Slot> slots;
  std::int32_t areas = 0;

  // The first slot of the rows of area `index`, made room for first: up to
  // the run's count of such areas, and beyond it when asked for a higher one.
  // An index below 1 shares the rows of area 1, which only costs hits.
  Slot* rows_of(std::int32_t index, std::int32_t run_count) {
    const std::int32_t position = std::max(index, 1) - 1;
    if (position >= areas) {
      areas = std::max(position + 1, run_count);
      slots.resize(static_cast<std::size_t>(areas) * per_area);
    }
    return slots.data() + static_cast<std::size_t>(position) * per_area;
  }
};

struct TermCache {
  SlotRows<RectTermRow, rect_slots_per_area> rect;
  SlotRows<CircleTermSlot, circle_slots_per_area> circle;
};

thread_local TermCache term_cache;

}  // namespace

RectCornerSlots rect_term_slots(std::int32_t area, std::int32_t corner) {
  RectTermRow* rows = term_cache.rect.rows_of(area, calc_work.rect_area_count_with_strips);
  RectTermRow* level = rows + (std::clamp(corner, 1, 4) - 1) * 2;
  return {level, level + 1};
}

CircleSlots circle_term_slots(std::int32_t m) {
  CircleTermSlot* rows = term_cache.circle.rows_of(m, task_model.circ_area_count);
  return {rows, rows + term_slices};
}
