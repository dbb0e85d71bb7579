#pragma once
// What the undo of the items without a widget of their own shares with
// their recorders (the restoring routine itself is in input_transfer.h).
#include <cstdint>

// While an improvement dialog is open for `area` (rectangles above 0,
// circles below 0), it is filled again from the data, so that its next read
// does not carry its former values back into the area.
void refill_improvement_dialog_on_view(std::int32_t area);
