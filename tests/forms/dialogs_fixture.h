#pragma once
// The dialogs built at start-up, on a bare master window, read and driven
// as a user meets them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/main_window_widgets.h"

namespace dialogs {

namespace gui = kit::gui;

// A master window on the screen, as the builders find it at start-up.
struct MasterWindow : ::testing::Test {
  void SetUp() override {
    GMINITIALIZEMENU();
    main_window_widgets.master_window = GMCREATEMASTERWINDOW(0, 0, 1200, 800, "Kolvane");
    GMMANAGE();
  }
};

// One field of a record of handles: the widget it must name.
struct Field {
  const char* name;
  std::int32_t handle;
  WidgetKind kind;
  std::int32_t parent;
};

// Every field names a live widget of its kind and parent, none twice, none
// 0; the list covers the whole record in its order, and the handles ascend,
// so the widgets were created in that order.
template <class Record>
void expect_fields(const Record& record, const std::vector<Field>& fields) {
  static_assert(std::is_trivially_copyable_v<Record>);
  ASSERT_EQ(sizeof(Record), fields.size() * sizeof(std::int32_t));
  std::vector<std::int32_t> slots(fields.size());
  std::memcpy(slots.data(), &record, sizeof(Record));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(slots[i], f.handle);
    ASSERT_GT(f.handle, 0);
    EXPECT_LT(f.handle, select_id_offset);
    if (i > 0) {
      EXPECT_LT(fields[i - 1].handle, f.handle);
    }
    const gui::Widget* w = gui::find_widget(f.handle);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, f.kind);
    EXPECT_EQ(w->parent, f.parent);
  }
}

// The identifiers the user's actions queued, taken from the queue.
inline std::vector<std::int32_t> take_queue() {
  std::vector<std::int32_t> ids = gui::pending_callbacks();
  GMFLUSHCALLBACKQUEUE();
  return ids;
}

// What an input queues: its identifier when it was taken, nothing when refused.
inline std::vector<std::int32_t> queued_if(bool taken, std::int32_t identifier) {
  return taken ? std::vector<std::int32_t>{identifier} : std::vector<std::int32_t>{};
}

}  // namespace dialogs
