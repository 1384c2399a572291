#pragma once

#include <string>

namespace qv::testing {

// Runs `node -e <script>` with `input` on its standard input; its standard output.
[[nodiscard]] std::string run_node(const std::string& script, const std::string& input);

}  // namespace qv::testing
