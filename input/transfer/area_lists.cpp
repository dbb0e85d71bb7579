#include "input/transfer/area_lists.h"

void format_area_list(std::int32_t&, std::int32_t&, const AreaNumberList&, char*, std::int32_t&) {}
void parse_area_list(std::int32_t&, const char*, std::int32_t& count, AreaNumberList& numbers,
                     std::int32_t&) {
  count = 0;
  numbers.fill(0);
}
AreaNumberList isoline_area_list(std::int32_t, std::int32_t, std::int32_t& count) {
  count = 0;
  return {};
}
