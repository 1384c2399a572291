#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "commands/dispatcher.h"
#include "context/app_context.h"
#include "context/permission_table.h"
#include "lib/app_handle.h"
#include "lib/menu_table.h"
#include "lib/window_events.h"

namespace qv {
class AssetScope;
}

namespace qv::shell {

enum class RunEvent { exit };

struct ShellOptions {
  // Lets WebKitWebDriver drive every window's web view.
  bool automation = false;
};

// The webview application shell: windows addressed by label, each showing the embedded page
// over the "quorvane" scheme under the application menu, with the command bridge and its
// permission check, the page's plugin calls, events to the pages, local files over the "asset"
// scheme, and the main loop. Everything but `post`, `emit`, `post_after_delivery` and `exit` is
// called on the main thread.
class Application final : public AppHandle {
 public:
  struct Handlers {
    // Answers one of the program's own commands; false when the name is not one.
    std::function<bool(Invocation&&)> command;
    std::function<CloseDecision(std::string_view label, WindowEvent event)> window_event;
    // Called once the cases window exists; a failure ends the program.
    std::function<std::expected<void, std::string>()> setup;
    std::function<void(RunEvent)> run_event;
  };

  // Initialises GTK; fails when there is no display.
  [[nodiscard]] static std::expected<std::unique_ptr<Application>, std::string> create(
      const AppContext& context, AssetScope& scope, const PermissionTable& permissions, ShellOptions options);
  ~Application() override;

  void set_handlers(Handlers handlers);
  // The menu bar of every window, those open now and those built later; `menu` must outlive the
  // application.
  [[nodiscard]] std::expected<void, std::string> set_menu(std::span<const Submenu> menu);
  // Receives the id of every menu item chosen, in any window.
  void set_menu_handler(std::function<void(std::string_view id)> handler);
  // Creates the configured window, calls setup and runs the loop until exit; returns the status.
  int run();

  // AppHandle
  [[nodiscard]] bool has_window(std::string_view label) const override;
  [[nodiscard]] std::vector<std::string> window_labels() const override;
  [[nodiscard]] std::expected<void, std::string> create_window(const WindowDefinition& definition) override;
  void unminimize_window(std::string_view label) override;
  void show_window(std::string_view label) override;
  void focus_window(std::string_view label) override;
  void hide_window(std::string_view label) override;
  void destroy_window(std::string_view label) override;
  [[nodiscard]] std::expected<void, std::string> print_window(std::string_view label) override;
  void post(std::function<void()> job) override;
  void emit(std::string_view event, Json payload) override;
  void post_after_delivery(std::function<void()> job) override;
  void exit(int status) override;

  struct Impl;

 private:
  explicit Application(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv::shell
