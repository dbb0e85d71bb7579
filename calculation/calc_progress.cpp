#include "calculation/calc_progress.h"

#include "common/program_state/program_state.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/calculation_page_widgets.h"

bool poll_calculation_cancel(std::int32_t cancel_callback) {
  const kit::PacedRedraw paced;
  if (GMCHECKCALLBACK(cancel_callback) == 1) {
    const std::int32_t next = GMACTION(program_state.current_action);
    if (next == cancel_callback) {
      program_state.error_state = 1000;
      return true;
    }
    // A cancel queued behind another callback goes with it.
    GMFLUSHCALLBACKQUEUE();
    return false;
  }
  // A cancel that comes in while the queue is flushed stays for the next look.
  kit::flush_callback_queue_keeping(cancel_callback);
  return false;
}

void show_point_total(std::int32_t total) {
  GMSETVALUESETTING_INTEGER(calculation_page_widgets.point_total_entry, total);
  GMDRAWWIDGET(calculation_page_widgets.point_total_entry);
}

void show_point_progress(std::int32_t i, std::int32_t total, std::int32_t cancel_callback) {
  const kit::PacedRedraw paced;
  // 64-bit product: a large task must not wrap the percentage
  const std::int64_t percent = total > 0 ? static_cast<std::int64_t>(i) * 100 / total : 0;
  show_calculation_progress(static_cast<std::int32_t>(percent));
  kit::flush_callback_queue_keeping(cancel_callback);
  GMSETVALUESETTING_INTEGER(calculation_page_widgets.point_number_entry, i);
  GMDRAWWIDGET(calculation_page_widgets.point_number_entry);
}

void show_calculation_progress(std::int32_t percent) {
  GMSETPROGRESSVALUE(calculation_page_widgets.progress_bar, percent);
  GMDRAWWIDGET(calculation_page_widgets.progress_bar);
}
