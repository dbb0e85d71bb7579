#pragma once
// Numbered messages: the number selects title, kind and text in the
// installed message file; the message is shown once per run and listed in
// the error list, which also sets error_state.
#include <cstdint>

void show_error_message(std::int32_t code);
void show_error_message_value(std::int32_t code, std::int32_t value);
