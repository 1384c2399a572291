#pragma once

#include <string>
#include <string_view>

namespace qv {

// The value of a hexadecimal digit; -1 for anything else.
[[nodiscard]] int hex_digit_value(char c);

// "%" and two upper-case hexadecimal digits.
void append_percent_encoded(std::string& out, unsigned char byte);

// Each "%" with two hexadecimal digits becomes its byte; everything else stays as it is.
[[nodiscard]] std::string percent_decode(std::string_view text);

// application/x-www-form-urlencoded decoding: "+" is a blank, then percent-decoding, then UTF-8
// with invalid sequences replaced.
[[nodiscard]] std::string form_decode(std::string_view text);

}  // namespace qv
