#pragma once
// Windows of the two soil-improvement dialogs, built hidden at start-up.
#include <cstdint>

struct RectImprovementDialogWidgets {
  std::int32_t rect_improvement_window;
};

struct CircImprovementDialogWidgets {
  std::int32_t circ_improvement_window;
};

inline RectImprovementDialogWidgets rect_improvement_dialog_widgets;
inline CircImprovementDialogWidgets circ_improvement_dialog_widgets;
