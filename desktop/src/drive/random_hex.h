#pragma once

#include <cstddef>
#include <string>

namespace qv {

// `digits` lower-case hexadecimal digits from the system's random source, for names of our
// own files that no other file has.
[[nodiscard]] std::string random_hex(std::size_t digits);

}  // namespace qv
