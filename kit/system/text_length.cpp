/*
 * Shortens fixed-length texts from the right end without copying or changing them.
 */
#include "kit/system/text_length.h"

std::int32_t GTRUELEN(const char* text, std::int32_t length) {
  while (length > 0 && text[length - 1] == ' ') --length;
  // A negative length gives 0.
  return length > 0 ? length : 0;
}

namespace kit {
std::string_view without_fill(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}
}  // namespace kit
