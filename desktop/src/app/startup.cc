#include "app/startup.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unistd.h>

#include "commands/dispatcher.h"
#include "context/app_context.h"
#include "context/asset_scope.h"
#include "context/permission_table.h"
#include "lib/menu_events.h"
#include "lib/menu_table.h"
#include "lib/task_runner.h"
#include "lib/temp_folder.h"
#include "lib/window_events.h"
#include "server/clock.h"
#include "server/service_access.h"
#include "shell/application.h"
#include "shell/credential_store.h"
#include "shell/desktop_opener.h"
#include "updater/install.h"
#include "updater/self_test.h"

namespace qv {
namespace {

constexpr std::size_t kContextStack = 8 * 1024 * 1024;

[[noreturn]] void fail(const char* message) {
  std::fprintf(stderr, "%s\n", message);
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
  pthread_join(thread, nullptr);
  return std::move(*job.context);
}

// Runs once the cases window exists. The menu is built and set before its handler is
// registered, so that no click can arrive before the handler is there to take it.
std::expected<void, std::string> setup(shell::Application& app, const AppContext& context) {
  maybe_start_update_self_test(app, context.config.updater, context.config.version_text);
  if (auto menu = app.set_menu(application_menu()); !menu) return menu;
  app.set_menu_handler([&app](std::string_view id) { handle_menu_event(app, id); });
  return {};
}

void on_run_event(shell::RunEvent event) {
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
  auto created = shell::Application::create(context, scope, resolved_permissions(), options);
  if (!created) {
    std::fprintf(stderr, "error while running Quorvane: %s\n", created.error().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  shell::Application& app = **created;
  // An update download that a kill cut short left its hidden file beside the program; nothing
  // else ever removes it. Off the main thread; without a thread to spare it waits for next time.
  static_cast<void>(spawn_task(&updater::remove_stale_update_files));
  shell::DesktopOpener opener;
  shell::SecretServiceStore credentials;
  SystemClock clock;
  ServiceAccess service{.credentials = credentials, .identifier = context.config.identifier, .clock = clock};
  Services services{.app = app, .asset_scope = scope, .service = &service, .opener = &opener};
  app.set_handlers(shell::Application::Handlers{
      .command = [&services](Invocation&& call) { return dispatch_command(services, std::move(call)); },
      .window_event = [&app](std::string_view label, WindowEvent event) { return handle_window_event(app, label, event); },
      .setup = [&app, &context]() { return setup(app, context); },
      .run_event = &on_run_event,
  });
  int status = app.run();
  // Detached tasks may still be running; the process ends here without unwinding under them.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace qv
