#pragma once

#include <string_view>

#include "lib/command_args.h"

namespace qv {

// The answer of a command whose body this build does not have.
[[nodiscard]] inline Answer not_built(std::string_view command) {
  return std::unexpected(Json("command " + std::string(command) + " is not available in this build"));
}

}  // namespace qv
