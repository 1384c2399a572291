/*
 * Implements the public face of the webview shell over Impl, which holds the windows, handlers,
 * menu and job queue. create sets up GTK and the web context, and run then builds the main window,
 * calls setup, enters the main loop and finally returns a status or replaces the process with a
 * fresh one. Calls that address a window look it up by label and quietly do nothing when it is
 * gone, except print_window, which reports an error. Posted jobs and events go through the queue
 * and do not touch windows in the caller's stack.
 */
#include "shell/application.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "shell/application_internal.h"
#include "shell/asset_protocol.h"
#include "shell/callback_guard.h"
#include "shell/page_protocol.h"

namespace qv::shell {
namespace {

// The kernel ends each argument with a NUL, so "app\0--x\0" gives two entries and the final NUL
// adds no empty third. Empty arguments in between are kept.
std::vector<std::string> own_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    out.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

// Impl is built first and its window calls forward through `self`, so the link has to be made
// here.
Application::Application(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->self = this; }

Application::~Application() {
  // The records move to a local map so that changes to impl_->windows cannot disturb the loop.
  // They stay alive until the destructor body ends, after their widgets are destroyed, and
  // handlers are detached before each destroy.
  auto windows = std::move(impl_->windows);
  for (auto& [label, window] : windows) {
    impl_->forget_window(window.get());
    impl_->detach_window(window.get());
    gtk_widget_destroy(window->widget);
  }
}

// Impl keeps references to `context`, `scope` and `permissions`, so all three must outlive the
// application.
std::expected<std::unique_ptr<Application>, std::string> Application::create(const AppContext& context,
                                                                              AssetScope& scope,
                                                                              const PermissionTable& permissions,
                                                                              ShellOptions options) {
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected("cannot open the display");
  auto impl = std::make_unique<Impl>(context, scope, permissions, options);
  impl->web_context = GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new());
  WebKitWebContext* web_context = impl->web_context.get();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "quorvane");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "quorvane");
  register_page_protocol(web_context, *context.assets, context.config.content_security_policy);
  if (context.config.asset_protocol_enabled) register_asset_protocol(web_context, scope);
  if (options.automation) {
    webkit_web_context_set_automation_allowed(web_context, TRUE);
    // The raw pointer stays valid because the move below transfers ownership without moving the
    // Impl object itself.
    g_signal_connect(web_context, "automation-started", G_CALLBACK(&Impl::on_automation_started), impl.get());
  }
  return std::unique_ptr<Application>(new Application(std::move(impl)));
}

void Application::set_handlers(Handlers handlers) { impl_->handlers = std::move(handlers); }

std::expected<void, std::string> Application::set_menu(std::span<const Submenu> menu) {
  if (menu.empty()) return std::unexpected("the application menu is empty");
  // add_menu_bar is given only the window, so the menu must be stored before the loop. An empty
  // menu is refused earlier and leaves the previous one in place.
  impl_->menu = menu;
  impl_->has_menu = true;
  for (const auto& [label, window] : impl_->windows) impl_->add_menu_bar(window.get());
  return {};
}

void Application::set_menu_handler(std::function<void(std::string_view id)> handler) {
  impl_->menu_handler = std::move(handler);
}

// Setup runs after the main window is built, so it can already address it. A failure in either
// step returns 1 without sending the exit event.
int Application::run() {
  if (auto built = impl_->build_window(impl_->context.config.main_window); !built) {
    std::fprintf(stderr, "error while running Quorvane: %s\n", built.error().c_str());
    return 1;
  }
  if (impl_->handlers.setup) {
    if (auto ready = impl_->handlers.setup(); !ready) {
      std::fprintf(stderr, "error while running Quorvane: setup failed: %s\n", ready.error().c_str());
      return 1;
    }
  }
  // If quit() has already run, gtk_main_quit had no loop to end, and quit() will not call it a
  // second time. Entering the loop now could leave it running for good.
  if (!impl_->quitting) gtk_main();
  if (impl_->handlers.run_event) impl_->handlers.run_event(RunEvent::exit);
  if (impl_->restart_requested) {
    std::vector<std::string> arguments = own_arguments();
    std::vector<char*> argv;
    // These pointers refer into `arguments`, which must stay alive and unchanged until execv.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A successful execv discards this process's memory, including unwritten stdio buffers, so
    // they are flushed first.
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    // Reached only when execv fails.
    std::fprintf(stderr, "Quorvane could not start again\n");
    return 1;
  }
  return impl_->exit_status;
}


bool Application::has_window(std::string_view label) const { return impl_->find(label) != nullptr; }

// Returns copies in label order, so the caller may open or destroy windows while walking the list.
std::vector<std::string> Application::window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, window] : impl_->windows) labels.push_back(label);
  return labels;
}

std::expected<void, std::string> Application::create_window(const WindowDefinition& definition) {
  return impl_->build_window(definition);
}

void Application::unminimize_window(std::string_view label) {
  if (Window* window = impl_->find(label)) gtk_window_deiconify(GTK_WINDOW(window->widget));
}

void Application::show_window(std::string_view label) {
  if (Window* window = impl_->find(label)) gtk_widget_show(window->widget);
}

void Application::focus_window(std::string_view label) {
  Window* window = impl_->find(label);
  if (window == nullptr) return;
  // A window the user already has in front is left alone: presenting it asks the X server
  // about the window manager's hints on every call, a blocking round trip for nothing.
  GdkWindow* shown = gtk_widget_get_window(window->widget);
  bool in_front = gtk_widget_get_visible(window->widget) && gtk_window_is_active(GTK_WINDOW(window->widget)) &&
                  shown != nullptr && (gdk_window_get_state(shown) & GDK_WINDOW_STATE_ICONIFIED) == 0;
  if (!in_front) gtk_window_present(GTK_WINDOW(window->widget));
}

void Application::hide_window(std::string_view label) {
  if (Window* window = impl_->find(label)) gtk_widget_hide(window->widget);
}

// Destroys the widget without asking hold_close, unlike Impl::close_window, so neither the window
// rules nor the page can hold it back.
void Application::destroy_window(std::string_view label) {
  if (Window* window = impl_->find(label)) gtk_widget_destroy(window->widget);
}

std::expected<void, std::string> Application::print_window(std::string_view label) {
  Window* window = impl_->find(label);
  if (window == nullptr) return std::unexpected("the calling window is gone");
  auto operation = GObjectPtr<WebKitPrintOperation>::adopt(webkit_print_operation_new(window->view));
  webkit_print_operation_run_dialog(operation.get(), GTK_WINDOW(window->widget));
  return {};
}

void Application::post(std::function<void()> job) { impl_->queue.post(std::move(job)); }

void Application::emit(std::string_view event, Json payload) {
  // The event name is copied because the caller's view may be gone by the time the job runs.
  impl_->queue.post([impl = impl_.get(), event = std::string(event), payload = std::move(payload)]() {
    impl->deliver_to_listeners(event, payload);
  });
}

// Flushing first hands the gathered event scripts to their pages, and only then is the job queued
// to follow those deliveries. The lambda is mutable so that `job` can be moved out.
void Application::post_after_delivery(std::function<void()> job) {
  impl_->queue.post([impl = impl_.get(), job = std::move(job)]() mutable {
    impl->flush_deliveries();
    impl->queue.after_deliveries(std::move(job));
  });
}

// quit() stores the status even when quitting is already under way, so if several calls are
// handled before run returns, the last one sets the result.
void Application::exit(int status) {
  impl_->queue.post([impl = impl_.get(), status]() { impl->quit(status); });
}

}  // namespace qv::shell
