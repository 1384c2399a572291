#include "commands/dispatcher.h"

#include <exception>

#include "commands/command_table.h"
#include "lib/task_runner.h"

namespace qv {
namespace {

// Library code below may throw; the page still gets exactly one answer.
Answer run_guarded(const CommandEntry& entry, Services& services, const Invocation& call) {
  try {
    return entry.handler(services, CommandCall{Args(entry.name, call.payload), call.window_label});
  } catch (const std::exception& failure) {
    return std::unexpected(Json("command " + std::string(entry.name) + " failed: " + failure.what()));
  }
}

}  // namespace

bool dispatch_command(Services& services, Invocation&& call) {
  const CommandEntry* entry = match_command(call.command);
  if (entry == nullptr) return false;
  if (entry->kind == CommandKind::quick) {
    call.reply(run_guarded(*entry, services, call));
    return true;
  }
  TaskRunner& tasks = services.tasks != nullptr ? *services.tasks : task_runtime();
  // The task owns the call; when it cannot start, it is dropped unrun and this copy answers.
  std::function<void(Answer)> reply = call.reply;
  auto started = tasks.spawn([entry, &services, call = std::move(call)]() { call.reply(run_guarded(*entry, services, call)); });
  if (!started) {
    reply(std::unexpected(Json("command " + std::string(entry->name) + " failed: " + started.error())));
  }
  return true;
}

}  // namespace qv
