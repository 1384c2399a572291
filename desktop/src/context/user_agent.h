#pragma once

#include <string>

namespace qv {

// "Quorvane-Desktop/<version> (<platform>)": how every request of the program, the service's
// and the updater's alike, names itself.
[[nodiscard]] std::string user_agent();

}  // namespace qv
