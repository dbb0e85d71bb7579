#pragma once
// Reading a number that a user typed or pasted.
#include <string_view>

namespace kit {
// A plain decimal or exponent number, with a decimal point or one decimal
// comma, blanks around it allowed. False (value untouched) for any other
// text; the same whatever the process's locale says.
bool parse_number(std::string_view text, double& value);
}  // namespace kit
