/*
 * Starts the desktop program and runs it to its end. It reads the command line, builds the context
 * on its own thread, creates the application over that context and the asset scope, connects the
 * handlers and enters the event loop. Both the failure paths and the normal end leave through
 * _Exit, so destructors and atexit handlers do not run.
 */
#include "lib/startup.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unistd.h>

#include "context/app_context.h"
#include "context/asset_scope.h"
#include "lib/dispatcher.h"
#include "lib/temp_folder.h"
#include "lib/window_events.h"
#include "shell/application.h"
#include "shell/desktop_opener.h"

namespace qv {
namespace {

// The failure message in build_context spells this size out, so the two must change together.
constexpr std::size_t kContextStack = 8 * 1024 * 1024;

[[noreturn]] void fail(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  // _Exit need not flush stdio buffers, so the message is flushed by hand.
  std::fflush(stderr);
  std::_Exit(1);
}

// The context is built on a thread with a large stack, and joined at once.
AppContext build_context() {
  struct Job {
    std::optional<AppContext> context;
  } job;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextStack);
  pthread_t thread;
  auto body = [](void* raw) -> void* {
    static_cast<Job*>(raw)->context = generated_context();
    return nullptr;
  };
  if (pthread_create(&thread, &attributes, body, &job) != 0) fail("unable to create thread with 8MiB stack");
  pthread_attr_destroy(&attributes);
  // job lives on this stack frame, so the thread must be finished before the function returns. The
  // join also makes its result visible here.
  pthread_join(thread, nullptr);
  return std::move(*job.context);
}

void setup(AppHandle&) {}

void on_run_event(shell::RunEvent event) {
  // Cleanup hangs on the exit event because no destructor runs after the loop.
  if (event == shell::RunEvent::exit) remove_temp_folder();
}

}  // namespace

void run(int argc, char** argv) {
  shell::ShellOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  }
  const AppContext context = build_context();
  AssetScope scope(context.config.asset_scope_allow);
  auto created = shell::Application::create(context, scope, options);
  if (!created) {
    std::fprintf(stderr, "error while running Quorvane: %s\n", created.error().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  shell::Application& app = **created;
  shell::DesktopOpener opener;
  // The handlers below keep references to these locals, which stay alive because run never
  // returns. With tasks left null, the process's own runtime is used.
  Services services{.app = app, .asset_scope = scope, .service = nullptr, .opener = &opener};
  app.set_handlers(shell::Application::Handlers{
      .command = [&services](Invocation&& call) { return dispatch_command(services, std::move(call)); },
      .window_event = [&app](std::string_view label, WindowEvent event) { return handle_window_event(app, label, event); },
      .setup = [&app]() { setup(app); },
      .run_event = &on_run_event,
  });
  int status = app.run();
  // Detached tasks may still be running; the process ends here without unwinding under them.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace qv
