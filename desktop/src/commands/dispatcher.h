#pragma once

#include <functional>
#include <string>

#include "lib/services.h"

namespace qv {

// A page's call as the bridge hands it over. `reply` may be called from any thread, once.
struct Invocation {
  std::string command;
  Payload payload;
  std::string window_label;
  std::function<void(Answer)> reply;
};

// Answers one of the program's own commands: quick commands at once on the calling (main)
// thread, the others on a task of their own. Returns false, without answering, for a name that
// is not one of them.
[[nodiscard]] bool dispatch_command(Services& services, Invocation&& call);

}  // namespace qv
