#pragma once
// What the undo of the items without a widget of their own shares with
// their recorders (the restoring routine itself is in input_transfer.h).
#include <cstdint>

// While an improvement dialog is open for `area` (rectangles above 0,
// circles below 0), it is filled again from the data, so that its next read
// does not carry its former values back into the area.
void refill_improvement_dialog_on_view(std::int32_t area);

// The element of a load area that an entry of kinds 27 to 87 restores:
// `row` the area, `column` the layer row (column values) or the step (loads
// and unloading flags), unused for the other items. Both null for another
// kind or for indices outside the item's table.
struct AreaElement {
  float* real = nullptr;
  std::int32_t* whole = nullptr;
};
AreaElement area_element(std::int32_t kind, std::int32_t column, std::int32_t row);

// True once after an undo gave back the layer count (the undo of a layer's
// insertion or deletion), for the reading of the widgets that follows it.
bool take_restored_layer_count();
