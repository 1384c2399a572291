#include "shell/application.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "context/asset_scope.h"
#include "shell/gobject_ptr.h"
#include "shell/internals_script.h"
#include "shell/main_queue.h"
#include "shell/page_protocol.h"

namespace qv::shell {
namespace {

constexpr std::string_view kPageOrigin = "quorvane://localhost/";
constexpr const char* kMessageHandler = "quorvane";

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

}  // namespace

struct Window {
  std::string label;
  std::uint64_t serial = 0;
  std::string token;
  GtkWidget* widget = nullptr;      // owned by GTK as a toplevel
  WebKitWebView* view = nullptr;    // owned by the window
  Application::Impl* owner = nullptr;
};

struct Application::Impl {
  Application* self = nullptr;
  const AppContext& context;
  AssetScope& scope;
  ShellOptions options;
  Handlers handlers;
  MainQueue queue;
  GObjectPtr<WebKitWebContext> web_context;
  std::map<std::string, std::unique_ptr<Window>, std::less<>> windows;
  std::uint64_t next_serial = 1;
  int exit_status = 0;
  bool quitting = false;

  Impl(const AppContext& c, AssetScope& s, ShellOptions o) : context(c), scope(s), options(o) {}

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
  void on_message(Window* window, JSCValue* value, WebKitScriptMessageReply* reply);
  void answer(std::uint64_t serial, GObjectPtr<JSCContext> js, WebKitScriptMessageReply* reply, const Answer& answer);
  void quit(int status) {
    exit_status = status;
    if (!quitting) {
      quitting = true;
      gtk_main_quit();
    }
  }

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data);
  static void on_destroy(GtkWidget*, gpointer data);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer data);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer data);
};

Application::Application(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->self = this; }

Application::~Application() {
  auto windows = std::move(impl_->windows);
  for (auto& [label, window] : windows) {
    g_signal_handlers_disconnect_by_data(window->widget, window.get());
    gtk_widget_destroy(window->widget);
  }
}

std::expected<std::unique_ptr<Application>, std::string> Application::create(const AppContext& context,
                                                                              AssetScope& scope,
                                                                              ShellOptions options) {
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected("cannot open the display");
  auto impl = std::make_unique<Impl>(context, scope, options);
  impl->web_context = GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new());
  WebKitWebContext* web_context = impl->web_context.get();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "quorvane");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "quorvane");
  register_page_protocol(web_context, *context.assets, context.config.content_security_policy);
  if (options.automation) {
    webkit_web_context_set_automation_allowed(web_context, TRUE);
    g_signal_connect(web_context, "automation-started", G_CALLBACK(&Impl::on_automation_started), impl.get());
  }
  return std::unique_ptr<Application>(new Application(std::move(impl)));
}

void Application::set_handlers(Handlers handlers) { impl_->handlers = std::move(handlers); }

int Application::run() {
  if (auto built = impl_->build_window(impl_->context.config.main_window); !built) {
    std::fprintf(stderr, "error while running Quorvane: %s\n", built.error().c_str());
    return 1;
  }
  if (impl_->handlers.setup) impl_->handlers.setup();
  if (!impl_->quitting) gtk_main();
  if (impl_->handlers.run_event) impl_->handlers.run_event(RunEvent::exit);
  return impl_->exit_status;
}

std::expected<void, std::string> Application::Impl::build_window(const WindowDefinition& definition) {
  if (find(definition.label) != nullptr) return std::unexpected("a window labelled " + definition.label + " already exists");
  auto window = std::make_unique<Window>();
  window->label = definition.label;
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

  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  window->widget = widget;
  gtk_window_set_title(GTK_WINDOW(widget), definition.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(widget), definition.width, definition.height);
  if (definition.min_width > 0 || definition.min_height > 0) {
    gtk_widget_set_size_request(view_widget, definition.min_width, definition.min_height);
  }
  if (definition.center) gtk_window_set_position(GTK_WINDOW(widget), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(widget), view_widget);
  g_signal_connect(widget, "delete-event", G_CALLBACK(&Impl::on_delete), window.get());
  g_signal_connect(widget, "destroy", G_CALLBACK(&Impl::on_destroy), window.get());

  webkit_web_view_load_uri(window->view, (std::string(kPageOrigin) + definition.url).c_str());
  gtk_widget_show_all(widget);
  windows.emplace(window->label, std::move(window));
  return {};
}

gboolean Application::Impl::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* window = static_cast<Window*>(data);
  Impl* impl = window->owner;
  if (impl->handlers.window_event &&
      impl->handlers.window_event(window->label, WindowEvent::close_requested) == CloseDecision::prevent) {
    return TRUE;
  }
  return FALSE;  // GTK destroys the window
}

void Application::Impl::on_destroy(GtkWidget*, gpointer data) {
  auto* window = static_cast<Window*>(data);
  Impl* impl = window->owner;
  std::string label = window->label;
  auto it = impl->windows.find(label);
  if (it == impl->windows.end() || it->second.get() != window) return;
  auto keep = std::move(it->second);  // freed at the end of this handler
  impl->windows.erase(it);
  if (impl->handlers.window_event) impl->handlers.window_event(label, WindowEvent::destroyed);
  if (impl->windows.empty()) impl->quit(impl->exit_status);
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
  // The top frame only ever shows our own page.
  if (uri == nullptr || !std::string_view(uri).starts_with(kPageOrigin)) {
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
  bool trusted = uri != nullptr && std::string_view(uri).starts_with(kPageOrigin) && message.is_object() &&
                 message.value("token", std::string()) == window->token && message.contains("cmd") &&
                 message["cmd"].is_string();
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
    queue.post([this, serial, js, reply, result = std::move(result)]() mutable {
      answer(serial, std::move(*js), reply, result);
    });
  };
  Invocation call{command, std::move(payload), window->label, std::move(respond)};
  if (handlers.command && handlers.command(std::move(call))) return;
  // Not one of ours; the platform's own calls come later.
  answer(serial, GObjectPtr<JSCContext>::retain(jsc_value_get_context(value)), reply,
         std::unexpected(Json(command_not_found_text(command))));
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
  auto* impl = static_cast<Impl*>(data);
  if (Window* main = impl->find("main")) return main->view;
  return impl->windows.empty() ? nullptr : impl->windows.begin()->second->view;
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
  std::string script = "window.__QUORVANE_DELIVER__&&window.__QUORVANE_DELIVER__(" + Json(std::string(event)).dump() +
                       "," + payload.dump(-1, ' ', false, Json::error_handler_t::replace) + ")";
  impl_->queue.post([impl = impl_.get(), script = std::move(script)]() {
    for (const auto& [label, window] : impl->windows) {
      webkit_web_view_evaluate_javascript(window->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
    }
  });
}

void Application::exit(int status) {
  impl_->queue.post([impl = impl_.get(), status]() { impl->quit(status); });
}

}  // namespace qv::shell
