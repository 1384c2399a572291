#pragma once

// The application shell's private state, shared by the files that implement it by role:
// application.cc (the facade and the loop), window_host.cc (building, closing and navigating
// windows), page_bridge.cc (messages from the pages and events to them), file_drops.cc,
// dialogs.cc and shell_glue.cc (automation, updater, restart). Only those files include it.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "context/asset_scope.h"
#include "shell/application.h"
#include "shell/gobject_ptr.h"
#include "shell/main_queue.h"
#include "shell/menu_bar.h"
#include "shell/notifications.h"
#include "shell/page_loss.h"
#include "shell/plugin_calls.h"
#include "updater/updater.h"

namespace qv::shell {

inline constexpr std::string_view kPageOrigin = "quorvane://localhost/";
inline constexpr std::string_view kAssetOrigin = "asset://localhost/";
inline constexpr const char* kMessageHandler = "quorvane";
inline constexpr std::string_view kCloseRequested = "window-close-requested";

struct PendingChooser;

struct Window {
  std::string label;
  std::uint64_t serial = 0;
  std::string token;
  WindowDefinition definition;
  GtkWidget* widget = nullptr;     // owned by GTK as a toplevel
  GtkWidget* box = nullptr;        // the menu bar above the view
  GtkWidget* menu_bar = nullptr;
  WebKitWebView* view = nullptr;   // owned by the window
  // The view's content manager, whose message signal carries this record.
  GObjectPtr<WebKitUserContentManager> content;
  GObjectPtr<GtkAccelGroup> accelerators;
  Application::Impl* owner = nullptr;

  // The events the page listens to, by listener id; emptied when a new document loads.
  std::map<std::string, std::set<long long>, std::less<>> listeners;
  bool close_pending = false;
  guint close_timer = 0;

  // An external drag of files over the view.
  bool dragging = false;
  bool dropping = false;
  std::vector<std::string> drag_paths;
  guint drag_leave_idle = 0;

  std::vector<std::unique_ptr<PendingChooser>> choosers;
  std::vector<GtkWidget*> messages;

  // The page's web process ended: when the page was last loaded again for that, whether the
  // load under way is such a reload (the page is told, in its metadata), and the question put
  // to the user when it ended again soon after.
  std::optional<std::chrono::steady_clock::time_point> reloaded_at;
  bool reloading = false;
  GtkWidget* lost_page_question = nullptr;

  [[nodiscard]] bool listens(std::string_view event) const {
    auto it = listeners.find(event);
    return it != listeners.end() && !it->second.empty();
  }
};

struct PendingChooser {
  GObjectPtr<GtkFileChooserNative> chooser;
  PathsReply reply;
  Window* window = nullptr;
};

struct Application::Impl final : PluginHost {
  Application* self = nullptr;
  const AppContext& context;
  AssetScope& scope;
  const PermissionTable& permissions;
  ShellOptions options;
  Handlers handlers;
  MainQueue queue;
  GObjectPtr<WebKitWebContext> web_context;
  std::map<std::string, std::unique_ptr<Window>, std::less<>> windows;
  std::span<const Submenu> menu;
  bool has_menu = false;
  std::function<void(std::string_view)> menu_handler;
  DesktopNotifications notifications;
  std::uint64_t next_serial = 1;
  int automation_views = 0;
  // Whether the driver's session under way has been handed the cases window to start on.
  bool automation_main_handed = false;
  int exit_status = 0;
  bool quitting = false;
  // Updates found by the page's checks, by the handle the page installs them with.
  std::map<int, updater::UpdateInfo> checked_updates;
  int next_update_id = 1;
  bool restart_requested = false;
  // Event scripts not yet handed to their pages, by window serial (page_bridge.cc).
  std::map<std::uint64_t, std::string> pending_scripts;
  bool flush_posted = false;

  Impl(const AppContext& c, AssetScope& s, const PermissionTable& p, ShellOptions o)
      : context(c), scope(s), permissions(p), options(o), notifications(c.config.product_name) {}

  Window* find(std::string_view label) const {
    auto it = windows.find(label);
    return it == windows.end() ? nullptr : it->second.get();
  }

  Window* find_serial(std::uint64_t serial) const {
    for (const auto& [label, window] : windows) {
      if (window->serial == serial) return window.get();
    }
    return nullptr;
  }

  [[nodiscard]] std::expected<void, std::string> build_window(const WindowDefinition& definition);
  // Puts the page's door (internals.js) into the window's next documents; a reloaded page's
  // metadata says it was loaded again after its predecessor was lost.
  void install_internals(Window* window, PageStart start);
  // What the window's native side held for its page (listeners, events on their way, a close
  // handed to it, a drag over it), dropped when a new document starts or the page is lost.
  void reset_page_state(Window* window);
  // The window's web process ended (page_loss.cc).
  void page_lost(std::uint64_t serial, PageEnd end);
  void reload_page(Window* window);
  void ask_about_lost_page(Window* window);
  void answer_lost_page(std::uint64_t serial, LostPageAnswer answer);
  void add_menu_bar(Window* window);
  // Sets `handed_off` once the reply is answered or belongs to the call.
  void on_message(Window* window, JSCValue* value, WebKitScriptMessageReply* reply, bool& handed_off);
  void answer(std::uint64_t serial, GObjectPtr<JSCContext> js, WebKitScriptMessageReply* reply, const Answer& answer);
  void deliver(Window* window, std::string_view event, const Json& payload);
  // Hands the events gathered since the last time to their pages, one script per page.
  void flush_deliveries();
  void deliver_to_listeners(std::string_view event, const Json& payload);
  // True when the close does not go ahead now: refused by the window rules, or handed to the page.
  bool hold_close(Window* window);
  void forget_window(Window* window);
  // Disconnects every handler that holds the window's record, before the record goes.
  void detach_window(Window* window);
  void quit(int status) {
    exit_status = status;
    if (!quitting) {
      quitting = true;
      gtk_main_quit();
    }
  }

  // PluginHost
  std::string app_name() const override { return context.config.product_name; }
  std::string app_version() const override { return context.config.version_text; }
  std::string app_identifier() const override { return context.config.identifier; }
  std::string window_title(std::string_view label) const override {
    Window* window = find(label);
    const char* title = window != nullptr ? gtk_window_get_title(GTK_WINDOW(window->widget)) : nullptr;
    return title != nullptr ? title : "";
  }
  void set_window_title(std::string_view label, const std::string& title) override {
    if (Window* window = find(label)) gtk_window_set_title(GTK_WINDOW(window->widget), title.c_str());
  }
  void close_window(std::string_view label) override {
    Window* window = find(label);
    if (window != nullptr && !hold_close(window)) gtk_widget_destroy(window->widget);
  }
  void destroy_window(std::string_view label) override { self->destroy_window(label); }
  void hide_window(std::string_view label) override { self->hide_window(label); }
  void show_window(std::string_view label) override { self->show_window(label); }
  void focus_window(std::string_view label) override { self->focus_window(label); }
  void unminimize_window(std::string_view label) override { self->unminimize_window(label); }
  void toggle_maximize_window(std::string_view label) override {
    Window* window = find(label);
    if (window == nullptr) return;
    if (gtk_window_is_maximized(GTK_WINDOW(window->widget))) {
      gtk_window_unmaximize(GTK_WINDOW(window->widget));
    } else {
      gtk_window_maximize(GTK_WINDOW(window->widget));
    }
  }
  void start_dragging_window(std::string_view label) override;
  void request_user_attention(std::string_view label, bool wanted) override {
    if (Window* window = find(label)) gtk_window_set_urgency_hint(GTK_WINDOW(window->widget), wanted ? TRUE : FALSE);
  }
  void set_theme(std::optional<std::string> theme) override { follow_page_theme(theme); }
  void listen(std::string_view label, const std::string& event, long long id) override {
    if (Window* window = find(label)) window->listeners[event].insert(id);
  }
  void unlisten(std::string_view label, const std::string& event, long long id) override {
    Window* window = find(label);
    if (window == nullptr) return;
    auto it = window->listeners.find(event);
    if (it == window->listeners.end()) return;
    it->second.erase(id);
    if (it->second.empty()) window->listeners.erase(it);
  }
  void emit_to_all(const std::string& event, const Json& payload) override { deliver_to_listeners(event, payload); }
  void emit_to_window(const std::string& target, const std::string& event, const Json& payload) override {
    Window* window = find(target);
    if (window != nullptr && window->listens(event)) deliver(window, event, payload);
  }
  std::optional<std::string> base_directory(std::string_view name) const override;
  std::string current_directory() const override {
    std::error_code error;
    std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string("/") : cwd.string();
  }
  void open_dialog(std::string_view label, const OpenDialogOptions& options, PathsReply reply) override;
  void save_dialog(std::string_view label, const SaveDialogOptions& options, PathsReply reply) override;
  void run_chooser(Window* window, GtkFileChooserNative* chooser, PathsReply reply);
  static void answer_chooser(GtkNativeDialog* dialog, gint response, gpointer data);
  void message_dialog(std::string_view label, const MessageOptions& options, std::function<void()> done) override;
  void notification_service_present(std::function<void(bool)> reply) override {
    notifications.service_present(std::move(reply));
  }
  void notify(const std::string& title, const std::string& body,
              std::function<void(std::optional<std::string>)> done) override {
    notifications.notify(title, body, std::move(done));
  }
  void updater_check(Reply reply) override;
  void updater_download_and_install(std::string_view label, const Json& rid, Reply reply) override;
  void restart() override;

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data);
  static void on_destroy(GtkWidget*, gpointer data);
  static gboolean on_close_timeout(gpointer data);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer data);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer);
  static gboolean on_drag_motion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer data);
  static void on_drag_leave(GtkWidget*, GdkDragContext*, guint time, gpointer data);
  static gboolean on_drag_drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer data);
  static void on_drag_data(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData*, guint info, guint time,
                           gpointer data);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer data);
};

}  // namespace qv::shell
