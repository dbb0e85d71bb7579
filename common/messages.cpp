// Placeholder until the message file reader lands.
#include "common/messages.h"

void show_error_message(std::int32_t) {}
void show_error_message_value(std::int32_t, std::int32_t) {}
