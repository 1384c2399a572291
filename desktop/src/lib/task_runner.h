#pragma once

#include <functional>

namespace qv {

// Starts a detached task. Each task has a thread of its own: a task may block on the network
// or the disk for minutes (an event stream, a sign-in) without holding up any other. A task
// that throws ends the process.
void spawn_task(std::function<void()> task);

}  // namespace qv
