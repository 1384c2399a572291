#pragma once

#include <string_view>

namespace qv::shell {

// The page-side internals object (internals.js), compiled into the program.
[[nodiscard]] std::string_view internals_script();

}  // namespace qv::shell
