#include "shell/application.h"

#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "context/asset_scope.h"
#include "shell/asset_protocol.h"
#include "shell/gobject_ptr.h"
#include "shell/internals_script.h"
#include "shell/main_queue.h"
#include "shell/menu_bar.h"
#include "shell/notifications.h"
#include "shell/page_protocol.h"
#include "shell/plugin_calls.h"
#include "shell/updater.h"
#include "lib/task_runner.h"

namespace qv::shell {
namespace {

constexpr std::string_view kPageOrigin = "quorvane://localhost/";
constexpr std::string_view kAssetOrigin = "asset://localhost/";
constexpr const char* kMessageHandler = "quorvane";
constexpr std::string_view kCloseRequested = "window-close-requested";
constexpr std::string_view kDragEnter = "window-drag-enter";
constexpr std::string_view kDragOver = "window-drag-over";
constexpr std::string_view kDragDrop = "window-drag-drop";
constexpr std::string_view kDragLeave = "window-drag-leave";
// A page gets 5 s to finish its saves after a close request; a page that has not destroyed its
// window a little after that (hung, crashed, or never meaning to) loses it.
constexpr guint kCloseAnswerMs = 6000;

std::string random_window_token() {
  std::random_device device;
  std::array<unsigned, 4> words{};
  for (auto& word : words) word = device();
  char text[40];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
  return text;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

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

bool has_uri_list(GdkDragContext* context) {
  GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
  for (GList* target = gdk_drag_context_list_targets(context); target != nullptr; target = target->next) {
    if (GDK_POINTER_TO_ATOM(target->data) == uri_list) return true;
  }
  return false;
}

std::vector<std::string> dropped_paths(GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
    GCharPtr path(g_filename_from_uri(*uri, nullptr, nullptr));
    if (path.get() != nullptr) paths.emplace_back(path.get());
  }
  g_strfreev(uris);
  return paths;
}

}  // namespace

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
  int exit_status = 0;
  bool quitting = false;
  // Updates found by the page's checks, by the handle the page installs them with.
  std::map<int, updater::UpdateInfo> checked_updates;
  int next_update_id = 1;
  bool restart_requested = false;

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

  std::expected<void, std::string> build_window(const WindowDefinition& definition);
  void add_menu_bar(Window* window);
  void on_message(Window* window, JSCValue* value, WebKitScriptMessageReply* reply);
  void answer(std::uint64_t serial, GObjectPtr<JSCContext> js, WebKitScriptMessageReply* reply, const Answer& answer);
  void deliver(Window* window, std::string_view event, const Json& payload);
  void deliver_to_listeners(std::string_view event, const Json& payload);
  // True when the close does not go ahead now: refused by the window rules, or handed to the page.
  bool hold_close(Window* window);
  void forget_window(Window* window);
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
  void message_dialog(std::string_view label, const MessageOptions& options, std::function<void()> done) override;
  void notification_service_present(std::function<void(bool)> reply) override {
    notifications.service_present(std::move(reply));
  }
  void notify(const std::string& title, const std::string& body,
              std::function<void(std::optional<std::string>)> done) override {
    notifications.notify(title, body, std::move(done));
  }
  void updater_check(Reply reply) override {
    spawn_task([this, reply = std::move(reply)] {
      auto found = updater::check_for_update(updater::effective_updater_settings(context.config.updater),
                                             context.config.version_text);
      queue.post([this, reply, found = std::move(found)]() mutable {
        if (!found) return reply(std::unexpected(Json(found.error())));
        if (!*found) return reply(Json(nullptr));
        int rid = next_update_id++;
        Json answer = updater::check_answer_json(*found);
        answer["rid"] = rid;
        checked_updates.insert_or_assign(rid, std::move(**found));
        reply(std::move(answer));
      });
    });
  }
  void updater_download_and_install(std::string_view label, const Json& rid, Reply reply) override {
    auto it = rid.is_number_integer() ? checked_updates.find(rid.get<int>()) : checked_updates.end();
    if (it == checked_updates.end()) return reply(std::unexpected(Json("That update is no longer available.")));
    spawn_task([this, update = it->second, target = std::string(label), reply = std::move(reply)] {
      auto installed = updater::download_and_install(update, [this, &target](const updater::DownloadProgress& progress) {
        Json payload = updater::progress_json(progress);
        queue.post([this, target, payload] { emit_to_window(target, "updater-download", payload); });
      });
      queue.post([reply, installed = std::move(installed)] {
        if (!installed) return reply(std::unexpected(Json(installed.error())));
        reply(Json(nullptr));
      });
    });
  }
  void restart() override {
    // After the answer has gone out: the loop ends with its exit event, then the program starts
    // again in place.
    queue.post([this] {
      restart_requested = true;
      quit(0);
    });
  }

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data);
  static void on_destroy(GtkWidget*, gpointer data);
  static gboolean on_close_timeout(gpointer data);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data);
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

Application::Application(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->self = this; }

Application::~Application() {
  auto windows = std::move(impl_->windows);
  for (auto& [label, window] : windows) {
    impl_->forget_window(window.get());
    g_signal_handlers_disconnect_by_data(window->widget, window.get());
    g_signal_handlers_disconnect_by_data(window->view, window.get());
    gtk_widget_destroy(window->widget);
  }
}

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
    g_signal_connect(web_context, "automation-started", G_CALLBACK(&Impl::on_automation_started), impl.get());
  }
  return std::unique_ptr<Application>(new Application(std::move(impl)));
}

void Application::set_handlers(Handlers handlers) { impl_->handlers = std::move(handlers); }

std::expected<void, std::string> Application::set_menu(std::span<const Submenu> menu) {
  if (menu.empty()) return std::unexpected("the application menu is empty");
  impl_->menu = menu;
  impl_->has_menu = true;
  for (const auto& [label, window] : impl_->windows) impl_->add_menu_bar(window.get());
  return {};
}

void Application::set_menu_handler(std::function<void(std::string_view id)> handler) {
  impl_->menu_handler = std::move(handler);
}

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
  if (!impl_->quitting) gtk_main();
  if (impl_->handlers.run_event) impl_->handlers.run_event(RunEvent::exit);
  if (impl_->restart_requested) {
    std::vector<std::string> arguments = own_arguments();
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "Quorvane could not start again\n");
    return 1;
  }
  return impl_->exit_status;
}

void Application::Impl::add_menu_bar(Window* window) {
  if (!has_menu || window->menu_bar != nullptr) return;
  std::uint64_t serial = window->serial;
  MenuActions actions{
      .command =
          [this](std::string_view id) {
            if (menu_handler) menu_handler(id);
          },
      .platform =
          [this, serial](PlatformItem item) {
            Window* target = find_serial(serial);
            if (target == nullptr) return;
            auto edit = [&](const char* command) { webkit_web_view_execute_editing_command(target->view, command); };
            switch (item) {
              case PlatformItem::cut: edit(WEBKIT_EDITING_COMMAND_CUT); break;
              case PlatformItem::copy: edit(WEBKIT_EDITING_COMMAND_COPY); break;
              case PlatformItem::paste: edit(WEBKIT_EDITING_COMMAND_PASTE); break;
              case PlatformItem::select_all: edit(WEBKIT_EDITING_COMMAND_SELECT_ALL); break;
              case PlatformItem::minimize: gtk_window_iconify(GTK_WINDOW(target->widget)); break;
              case PlatformItem::maximize: toggle_maximize_window(target->label); break;
              case PlatformItem::none: break;
            }
          },
  };
  window->menu_bar = build_menu_bar(window->widget, menu, window->accelerators.get(), actions);
  gtk_box_pack_start(GTK_BOX(window->box), window->menu_bar, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(window->box), window->menu_bar, 0);
  gtk_widget_show_all(window->menu_bar);
  // The menu bar sits inside the window here, so the window grows by its height: the page keeps
  // the inner size it was given.
  int menu_height = 0;
  gtk_widget_get_preferred_height(window->menu_bar, nullptr, &menu_height);
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(window->widget), &width, &height);
  gtk_window_resize(GTK_WINDOW(window->widget), width, height + menu_height);
}

std::expected<void, std::string> Application::Impl::build_window(const WindowDefinition& definition) {
  if (find(definition.label) != nullptr) return std::unexpected("a window labelled " + definition.label + " already exists");
  auto window = std::make_unique<Window>();
  window->label = definition.label;
  window->definition = definition;
  window->serial = next_serial++;
  window->token = random_window_token();
  window->owner = this;

  auto content = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kMessageHandler,
                                                                              nullptr)) {
    return std::unexpected("the command bridge could not be set up");
  }
  g_signal_connect(content.get(), "script-message-with-reply-received::quorvane", G_CALLBACK(&Impl::on_script_message),
                   window.get());
  std::string source = replace_all(std::string(internals_script()), "__WINDOW_TOKEN__", window->token);
  source = replace_all(std::move(source), "__WINDOW_LABEL__", window->label);
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content.get(), script);
  webkit_user_script_unref(script);

  GtkWidget* view_widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                                                   "user-content-manager", content.get(),
                                                   "is-controlled-by-automation", options.automation ? TRUE : FALSE,
                                                   nullptr));
  window->view = WEBKIT_WEB_VIEW(view_widget);
  WebKitSettings* settings = webkit_web_view_get_settings(window->view);
  webkit_settings_set_enable_developer_extras(settings, options.automation ? TRUE : FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  g_signal_connect(window->view, "decide-policy", G_CALLBACK(&Impl::on_decide_policy), nullptr);
  g_signal_connect(window->view, "load-changed", G_CALLBACK(&Impl::on_load_changed), window.get());
  if (definition.file_drops) {
    g_signal_connect(window->view, "drag-motion", G_CALLBACK(&Impl::on_drag_motion), window.get());
    g_signal_connect(window->view, "drag-leave", G_CALLBACK(&Impl::on_drag_leave), window.get());
    g_signal_connect(window->view, "drag-drop", G_CALLBACK(&Impl::on_drag_drop), window.get());
    g_signal_connect(window->view, "drag-data-received", G_CALLBACK(&Impl::on_drag_data), window.get());
  }

  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  window->widget = widget;
  window->accelerators = GObjectPtr<GtkAccelGroup>::adopt(gtk_accel_group_new());
  gtk_window_add_accel_group(GTK_WINDOW(widget), window->accelerators.get());
  gtk_window_set_title(GTK_WINDOW(widget), definition.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(widget), definition.width, definition.height);
  if (definition.min_width > 0 || definition.min_height > 0) {
    gtk_widget_set_size_request(view_widget, definition.min_width, definition.min_height);
  }
  if (definition.center) gtk_window_set_position(GTK_WINDOW(widget), GTK_WIN_POS_CENTER);
  window->box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_end(GTK_BOX(window->box), view_widget, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(widget), window->box);
  g_signal_connect(widget, "delete-event", G_CALLBACK(&Impl::on_delete), window.get());
  g_signal_connect(widget, "destroy", G_CALLBACK(&Impl::on_destroy), window.get());
  add_menu_bar(window.get());

  webkit_web_view_load_uri(window->view, (std::string(kPageOrigin) + definition.url).c_str());
  gtk_widget_show_all(widget);
  windows.emplace(window->label, std::move(window));
  return {};
}

bool Application::Impl::hold_close(Window* window) {
  if (handlers.window_event &&
      handlers.window_event(window->label, WindowEvent::close_requested) == CloseDecision::prevent) {
    return true;
  }
  if (!window->listens(kCloseRequested)) return false;
  if (window->close_pending) return true;  // the page is already finishing up
  window->close_pending = true;
  window->close_timer = g_timeout_add_full(
      G_PRIORITY_DEFAULT, kCloseAnswerMs, &Impl::on_close_timeout,
      new std::pair<Impl*, std::uint64_t>(this, window->serial),
      [](gpointer data) { delete static_cast<std::pair<Impl*, std::uint64_t>*>(data); });
  deliver(window, kCloseRequested, nullptr);
  return true;
}

gboolean Application::Impl::on_close_timeout(gpointer data) {
  auto& [impl, serial] = *static_cast<std::pair<Impl*, std::uint64_t>*>(data);
  if (Window* window = impl->find_serial(serial)) {
    window->close_timer = 0;
    if (window->close_pending) gtk_widget_destroy(window->widget);
  }
  return G_SOURCE_REMOVE;
}

gboolean Application::Impl::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* window = static_cast<Window*>(data);
  return window->owner->hold_close(window) ? TRUE : FALSE;  // FALSE: GTK destroys the window
}

void Application::Impl::forget_window(Window* window) {
  if (window->close_timer != 0) g_source_remove(std::exchange(window->close_timer, 0));
  if (window->drag_leave_idle != 0) g_source_remove(std::exchange(window->drag_leave_idle, 0));
  // Dialogs of a window that goes end with it; their callers are gone too.
  auto choosers = std::move(window->choosers);
  for (auto& pending : choosers) {
    g_signal_handlers_disconnect_by_data(pending->chooser.get(), pending.get());
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(pending->chooser.get()));
    pending->reply(std::nullopt);
  }
  auto messages = std::move(window->messages);
  for (GtkWidget* message : messages) gtk_widget_destroy(message);
}

void Application::Impl::on_destroy(GtkWidget*, gpointer data) {
  auto* window = static_cast<Window*>(data);
  Impl* impl = window->owner;
  std::string label = window->label;
  auto it = impl->windows.find(label);
  if (it == impl->windows.end() || it->second.get() != window) return;
  auto keep = std::move(it->second);  // freed at the end of this handler
  impl->windows.erase(it);
  impl->forget_window(window);
  g_signal_handlers_disconnect_by_data(window->view, window);
  if (impl->handlers.window_event) impl->handlers.window_event(label, WindowEvent::destroyed);
  if (impl->windows.empty()) impl->quit(impl->exit_status);
}

void Application::Impl::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  // A new document starts with no listeners; its close requests are its own.
  if (event != WEBKIT_LOAD_STARTED) return;
  auto* window = static_cast<Window*>(data);
  window->listeners.clear();
}

gboolean Application::Impl::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                             WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Views only ever show our own page, and frames in it local files through the asset
  // protocol (the decision does not say which frame navigates; an asset document in the top
  // frame would get neither the internals script nor the bridge).
  std::string_view target = uri != nullptr ? uri : "";
  if (!target.starts_with(kPageOrigin) && !target.starts_with(kAssetOrigin)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

gboolean Application::Impl::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                              WebKitScriptMessageReply* reply, gpointer data) {
  auto* window = static_cast<Window*>(data);
  window->owner->on_message(window, value, reply);
  return TRUE;
}

void Application::Impl::on_message(Window* window, JSCValue* value, WebKitScriptMessageReply* reply) {
  // Only the top frame of our own page holds the window's token.
  const char* uri = webkit_web_view_get_uri(window->view);
  Json message;
  if (jsc_value_is_string(value)) {
    GCharPtr text(jsc_value_to_string(value));
    message = Json::parse(text.get(), nullptr, false);
  }
  bool local = uri != nullptr && std::string_view(uri).starts_with(kPageOrigin);
  bool trusted = local && message.is_object() && message.value("token", std::string()) == window->token &&
                 message.contains("cmd") && message["cmd"].is_string();
  if (!trusted) {
    webkit_script_message_reply_return_error_message(reply, "refused");
    return;
  }
  auto js = GObjectPtr<JSCContext>::retain(jsc_value_get_context(value));
  std::string command = message["cmd"].get<std::string>();
  Payload payload = Json::object();
  if (auto bytes = message.find("bytes"); bytes != message.end() && bytes->is_array()) {
    std::vector<std::uint8_t> raw;
    raw.reserve(bytes->size());
    for (const Json& b : *bytes) raw.push_back(static_cast<std::uint8_t>(b.is_number_unsigned() ? b.get<unsigned>() : 0));
    payload = std::move(raw);
  } else if (auto args = message.find("args"); args != message.end()) {
    payload = std::move(*args);
  }

  webkit_script_message_reply_ref(reply);
  std::uint64_t serial = window->serial;
  auto respond = [this, serial, js = std::make_shared<GObjectPtr<JSCContext>>(std::move(js)), reply](Answer result) mutable {
    // On the main thread with nothing queued ahead (a quick command), answer at once: the hop
    // through the queue would only add latency. Otherwise the queue keeps answers behind the
    // events sent before them.
    if (g_main_context_is_owner(g_main_context_default()) && queue.idle()) {
      answer(serial, std::move(*js), reply, result);
      return;
    }
    queue.post([this, serial, js, reply, result = std::move(result)]() mutable {
      answer(serial, std::move(*js), reply, result);
    });
  };
  if (command.starts_with("plugin:")) {
    answer_plugin_call(*this, permissions,
                       PluginCall{command, std::move(payload), window->label,
                                  local ? PageOrigin::local : PageOrigin::remote, std::move(respond)});
    return;
  }
  // The program's own commands are not in the permission table: every window may call them.
  Invocation call{command, std::move(payload), window->label, respond};
  if (handlers.command && handlers.command(std::move(call))) return;
  respond(std::unexpected(Json(command_not_found_text(command))));
}

void Application::Impl::answer(std::uint64_t serial, GObjectPtr<JSCContext> js, WebKitScriptMessageReply* reply,
                               const Answer& result) {
  // A reply to a window that has gone is dropped.
  if (js && find_serial(serial) != nullptr) {
    Json envelope = result ? Json{{"ok", true}, {"value", *result}} : Json{{"ok", false}, {"value", result.error()}};
    std::string text = envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
    JSCValue* value = jsc_value_new_string(js.get(), text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  }
  webkit_script_message_reply_unref(reply);
}

void Application::Impl::deliver(Window* window, std::string_view event, const Json& payload) {
  std::string script = "window.__QUORVANE_DELIVER__&&window.__QUORVANE_DELIVER__(" + Json(std::string(event)).dump() +
                       "," + payload.dump(-1, ' ', false, Json::error_handler_t::replace) + ")";
  webkit_web_view_evaluate_javascript(window->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

void Application::Impl::deliver_to_listeners(std::string_view event, const Json& payload) {
  for (const auto& [label, window] : windows) {
    if (window->listens(event)) deliver(window.get(), event, payload);
  }
}

void Application::Impl::start_dragging_window(std::string_view label) {
  Window* window = find(label);
  if (window == nullptr) return;
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window->widget));
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (pointer == nullptr) return;
  gint x = 0;
  gint y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(GTK_WINDOW(window->widget), 1, x, y, gtk_get_current_event_time());
}

std::optional<std::string> Application::Impl::base_directory(std::string_view name) const {
  auto text = [](const char* value) -> std::optional<std::string> {
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  };
  auto special = [&](GUserDirectory which) { return text(g_get_user_special_dir(which)); };
  auto app = [&](const char* base) -> std::optional<std::string> {
    return std::string(base) + "/" + context.config.identifier;
  };
  if (name == "home") return text(g_get_home_dir());
  if (name == "temp") return text(g_get_tmp_dir());
  if (name == "config") return text(g_get_user_config_dir());
  if (name == "data" || name == "local_data") return text(g_get_user_data_dir());
  if (name == "cache") return text(g_get_user_cache_dir());
  if (name == "app_config") return app(g_get_user_config_dir());
  if (name == "app_data" || name == "app_local_data") return app(g_get_user_data_dir());
  if (name == "app_cache") return app(g_get_user_cache_dir());
  if (name == "desktop") return special(G_USER_DIRECTORY_DESKTOP);
  if (name == "document") return special(G_USER_DIRECTORY_DOCUMENTS);
  if (name == "download") return special(G_USER_DIRECTORY_DOWNLOAD);
  if (name == "picture") return special(G_USER_DIRECTORY_PICTURES);
  if (name == "audio") return special(G_USER_DIRECTORY_MUSIC);
  if (name == "video") return special(G_USER_DIRECTORY_VIDEOS);
  return std::nullopt;
}

namespace {

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& filter : filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      if (extension == "*") {
        gtk_file_filter_add_pattern(gtk_filter, "*");
        continue;
      }
      // The patterns are case-sensitive; offer both spellings that people use.
      std::string lower = extension;
      std::string upper = extension;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
      gtk_file_filter_add_pattern(gtk_filter, ("*." + lower).c_str());
      if (upper != lower) gtk_file_filter_add_pattern(gtk_filter, ("*." + upper).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
  }
}

}  // namespace

void Application::Impl::open_dialog(std::string_view label, const OpenDialogOptions& options, PathsReply reply) {
  Window* window = find(label);
  if (window == nullptr) return reply(std::nullopt);
  GtkFileChooserAction action = options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title = !options.title.empty() ? options.title : options.directory ? "Choose a Folder" : "Open";
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title.c_str(), GTK_WINDOW(window->widget), action, nullptr, nullptr);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), options.multiple ? TRUE : FALSE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  if (!options.directory) add_filters(GTK_FILE_CHOOSER(chooser), options.filters);
  if (!options.default_path.empty()) {
    std::error_code error;
    if (std::filesystem::is_directory(options.default_path, error)) {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), options.default_path.c_str());
    } else {
      gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(chooser), options.default_path.c_str());
    }
  }
  run_chooser(window, chooser, std::move(reply));
}

void Application::Impl::save_dialog(std::string_view label, const SaveDialogOptions& options, PathsReply reply) {
  Window* window = find(label);
  if (window == nullptr) return reply(std::nullopt);
  std::string title = options.title.empty() ? "Save" : options.title;
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(title.c_str(), GTK_WINDOW(window->widget),
                                                              GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  add_filters(GTK_FILE_CHOOSER(chooser), options.filters);
  if (!options.default_path.empty()) {
    std::filesystem::path path(options.default_path);
    std::error_code error;
    if (path.has_parent_path() && std::filesystem::is_directory(path.parent_path(), error)) {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), path.parent_path().c_str());
    }
    if (path.has_filename()) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), path.filename().c_str());
  }
  run_chooser(window, chooser, std::move(reply));
}

void Application::Impl::run_chooser(Window* window, GtkFileChooserNative* chooser, PathsReply reply) {
  auto pending = std::make_unique<PendingChooser>();
  pending->chooser = GObjectPtr<GtkFileChooserNative>::adopt(chooser);
  pending->reply = std::move(reply);
  pending->window = window;
  PendingChooser* raw = pending.get();
  window->choosers.push_back(std::move(pending));
  g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                     auto* pending = static_cast<PendingChooser*>(data);
                     Window* window = pending->window;
                     auto it = std::find_if(window->choosers.begin(), window->choosers.end(),
                                            [&](const auto& p) { return p.get() == pending; });
                     if (it == window->choosers.end()) return;
                     std::unique_ptr<PendingChooser> done = std::move(*it);
                     window->choosers.erase(it);
                     g_signal_handlers_disconnect_by_data(dialog, pending);
                     std::optional<std::vector<std::string>> paths;
                     if (response == GTK_RESPONSE_ACCEPT) {
                       paths.emplace();
                       GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
                       for (GSList* name = names; name != nullptr; name = name->next) {
                         paths->emplace_back(static_cast<const char*>(name->data));
                       }
                       g_slist_free_full(names, g_free);
                     }
                     done->reply(std::move(paths));
                   }),
                   raw);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void Application::Impl::message_dialog(std::string_view label, const MessageOptions& options, std::function<void()> done) {
  Window* window = find(label);
  if (window == nullptr) return done();
  GtkMessageType type = options.kind == MessageKind::error     ? GTK_MESSAGE_ERROR
                        : options.kind == MessageKind::warning ? GTK_MESSAGE_WARNING
                                                               : GTK_MESSAGE_INFO;
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(window->widget), GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK,
                                             "%s", options.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
  window->messages.push_back(dialog);
  struct Pending {
    Impl* impl;
    std::uint64_t serial;
    std::function<void()> done;
  };
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(d)); }),
                   nullptr);
  // However it ends (answered, or its window gone), the caller hears once.
  g_signal_connect_data(
      dialog, "destroy", G_CALLBACK(+[](GtkWidget* d, gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        if (Window* owner = pending->impl->find_serial(pending->serial)) {
          std::erase(owner->messages, d);
        }
        if (pending->done) std::exchange(pending->done, nullptr)();
      }),
      new Pending{this, window->serial, std::move(done)},
      [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); }, GConnectFlags{});
  gtk_widget_show_all(dialog);
}

gboolean Application::Impl::on_drag_motion(GtkWidget* widget, GdkDragContext* drag, gint x, gint y, guint time,
                                           gpointer data) {
  auto* window = static_cast<Window*>(data);
  // Drags inside the page (and drags that carry no files) stay the page's own HTML drags.
  if (!window->dragging && (gtk_drag_get_source_widget(drag) != nullptr || !has_uri_list(drag))) return FALSE;
  gdk_drag_status(drag, GDK_ACTION_COPY, time);
  if (window->drag_leave_idle != 0) g_source_remove(std::exchange(window->drag_leave_idle, 0));
  if (!window->dragging) {
    window->dragging = true;
    window->dropping = false;
    window->drag_paths.clear();
    gtk_drag_get_data(widget, drag, gdk_atom_intern_static_string("text/uri-list"), time);
  } else {
    window->owner->emit_to_window(window->label, std::string(kDragOver),
                                  Json{{"paths", window->drag_paths}, {"position", {{"x", x}, {"y", y}}}});
  }
  return TRUE;
}

void Application::Impl::on_drag_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
  auto* window = static_cast<Window*>(data);
  if (!window->dragging) return;
  g_signal_stop_emission_by_name(widget, "drag-leave");
  // GTK also leaves just before a drop; only a leave that no drop follows is one.
  if (window->drag_leave_idle != 0) return;
  window->drag_leave_idle = g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        auto& [impl, serial] = *static_cast<std::pair<Impl*, std::uint64_t>*>(data);
        if (Window* window = impl->find_serial(serial)) {
          window->drag_leave_idle = 0;
          if (!window->dropping) {
            window->dragging = false;
            window->drag_paths.clear();
            impl->emit_to_window(window->label, std::string(kDragLeave), nullptr);
          }
        }
        return G_SOURCE_REMOVE;
      },
      new std::pair<Impl*, std::uint64_t>(window->owner, window->serial),
      [](gpointer data) { delete static_cast<std::pair<Impl*, std::uint64_t>*>(data); });
}

gboolean Application::Impl::on_drag_drop(GtkWidget* widget, GdkDragContext* drag, gint, gint, guint time,
                                         gpointer data) {
  auto* window = static_cast<Window*>(data);
  if (!window->dragging) return FALSE;
  if (window->drag_leave_idle != 0) g_source_remove(std::exchange(window->drag_leave_idle, 0));
  window->dropping = true;
  gtk_drag_get_data(widget, drag, gdk_atom_intern_static_string("text/uri-list"), time);
  return TRUE;
}

void Application::Impl::on_drag_data(GtkWidget* widget, GdkDragContext* drag, gint x, gint y,
                                     GtkSelectionData* selection, guint, guint time, gpointer data) {
  auto* window = static_cast<Window*>(data);
  if (!window->dragging) return;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  std::vector<std::string> paths = dropped_paths(selection);
  Json position = {{"x", x}, {"y", y}};
  Impl* impl = window->owner;
  if (window->dropping) {
    window->dragging = false;
    window->dropping = false;
    window->drag_paths.clear();
    gtk_drag_finish(drag, TRUE, FALSE, time);
    impl->emit_to_window(window->label, std::string(kDragDrop), Json{{"paths", paths}, {"position", position}});
    return;
  }
  window->drag_paths = paths;
  impl->emit_to_window(window->label, std::string(kDragEnter), Json{{"paths", paths}, {"position", position}});
}

void Application::Impl::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Quorvane");
  webkit_application_info_set_version(info, 0, 1, 29);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&Impl::on_automation_create_view), data);
}

WebKitWebView* Application::Impl::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  // Every window's view is already under automation; the session starts on the cases window.
  // A further window that the driver asks for is one the program never opens itself, under a
  // label that no permission covers.
  auto* impl = static_cast<Impl*>(data);
  if (impl->automation_views++ == 0) {
    if (Window* main = impl->find("main")) return main->view;
  }
  std::string label = "automation-" + std::to_string(impl->automation_views);
  if (!impl->build_window(WindowDefinition{.label = label, .url = "index.html", .title = "Quorvane"})) return nullptr;
  return impl->find(label)->view;
}

bool Application::has_window(std::string_view label) const { return impl_->find(label) != nullptr; }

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
  if (Window* window = impl_->find(label)) gtk_window_present(GTK_WINDOW(window->widget));
}

void Application::hide_window(std::string_view label) {
  if (Window* window = impl_->find(label)) gtk_widget_hide(window->widget);
}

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
  impl_->queue.post([impl = impl_.get(), event = std::string(event), payload = std::move(payload)]() {
    impl->deliver_to_listeners(event, payload);
  });
}

void Application::exit(int status) {
  impl_->queue.post([impl = impl_.get(), status]() { impl->quit(status); });
}

}  // namespace qv::shell
