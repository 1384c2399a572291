#include "lib/task_runner.h"

#include <thread>

namespace qv {

void spawn_task(std::function<void()> task) {
  std::thread(std::move(task)).detach();
}

}  // namespace qv
