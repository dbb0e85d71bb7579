#include "calculation/run_lock.h"

#include <cstdio>

#include "calculation/calc_progress.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/main_window_widgets.h"

namespace {

constexpr const char* waiting_text = "Berechnung wartet auf eine andere Berechnung ...";

void show_run_state(const std::string& cp1252_text) {
  GMSETSTATUSBARTEXT(main_window_widgets.status_bar, 0, cp1252_text);
}

}  // namespace

RunLockOutcome take_run_lock(kit::DataFolderLock& lock, std::int32_t cancel_callback, const char* state_after_wait) {
  bool waited = false;
  const kit::LockResult result = lock.take(run_lock_wait_milliseconds, [&] {
    if (!waited) {
      waited = true;
      show_run_state(waiting_text);
      if (program_state.batch_mode > 0) {
        std::fprintf(stderr, "%s\n", waiting_text);
        std::fflush(stderr);
      }
    }
    return !poll_calculation_cancel(cancel_callback);
  });
  if (waited) show_run_state(cp1252(state_after_wait));
  if (result == kit::LockResult::taken) return RunLockOutcome::taken;
  if (result == kit::LockResult::cancelled) return RunLockOutcome::cancelled;
  // The message is a box, whatever device the run left selected before.
  const std::int32_t device = program_state.output_device;
  program_state.output_device = 0;
  if (result == kit::LockResult::held) {
    show_error_message(5280);
  } else {
    show_error_message(5281);
  }
  program_state.output_device = device;
  return RunLockOutcome::failed;
}

bool run_holding_data_folder_lock(const std::function<void()>& remove) {
  kit::DataFolderLock lock;
  if (lock.try_take() != kit::LockResult::taken) return false;
  remove();
  return true;
}

bool write_holding_data_folder_lock(std::int32_t cancel_callback, const std::function<void()>& write) {
  // A write that gives up says so each time, also where the messages were
  // shown before or switched off; the messages shown stay as they were.
  const ReportedMessages shown = reported_messages;
  clear_reported_messages(1);
  kit::DataFolderLock lock;
  const std::int32_t state = program_state.error_state;
  const RunLockOutcome outcome = take_run_lock(lock, cancel_callback, "Bereit");
  reported_messages = shown;
  // A wait the user cancelled is no cancelled calculation: nothing ran.
  if (outcome == RunLockOutcome::cancelled) program_state.error_state = state;
  if (outcome != RunLockOutcome::taken) return false;
  write();
  return true;
}
