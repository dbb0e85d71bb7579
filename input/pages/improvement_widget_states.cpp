#include "input/pages/improvement_widget_states.h"

// The dialogs keep the states they were built with until they are filled.
void set_improvement_widget_states(std::int32_t&) {}
void mark_improved_layers(std::int32_t&, std::int32_t&, Table<float, 26>&) {}
