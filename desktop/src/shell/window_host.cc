// The window host: building each window with its view and menu bar, its close request and its
// end, and what the views may navigate to.

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>

#include "shell/application_internal.h"
#include "shell/callback_guard.h"
#include "shell/internals_script.h"

namespace qv::shell {
namespace {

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

// Whether the machine has a graphics processor to draw with: a DRM render node. Without one,
// Mesa's software rasterizer (llvmpipe) does WebKit's compositing, and that costs more than it
// saves: in a window with a long composer document, the processor time of a typed key nearly
// doubles and a held key falls behind, where drawing without compositing keeps up.
bool has_render_node() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

void Application::Impl::add_menu_bar(Window* window) {
  if (!has_menu || window->menu_bar != nullptr) return;
  std::uint64_t serial = window->serial;
  MenuActions actions{
      .command =
          [this](std::string_view id) {
            guarded("menu item", [&] {
              if (menu_handler) menu_handler(id);
            });
          },
      .platform =
          [this, serial](PlatformItem item) {
            // Called from GTK's activation; nothing below throws.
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
  // Carries the window's record: disconnected when the window goes (detach_window), as the
  // content manager may outlive it.
  g_signal_connect(content.get(), "script-message-with-reply-received::quorvane", G_CALLBACK(&Impl::on_script_message),
                   window.get());
  window->content = GObjectPtr<WebKitUserContentManager>::retain(content.get());
  install_internals(window.get(), PageStart::first);

  GtkWidget* view_widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context.get(),
                                                   "user-content-manager", content.get(),
                                                   "is-controlled-by-automation", options.automation ? TRUE : FALSE,
                                                   nullptr));
  window->view = WEBKIT_WEB_VIEW(view_widget);
  WebKitSettings* settings = webkit_web_view_get_settings(window->view);
  webkit_settings_set_enable_developer_extras(settings, options.automation ? TRUE : FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  if (!has_render_node()) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  g_signal_connect(window->view, "decide-policy", G_CALLBACK(&Impl::on_decide_policy), nullptr);
  g_signal_connect(window->view, "load-changed", G_CALLBACK(&Impl::on_load_changed), window.get());
  g_signal_connect(window->view, "web-process-terminated", G_CALLBACK(&Impl::on_web_process_terminated),
                   window.get());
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

void Application::Impl::install_internals(Window* window, PageStart start) {
  std::string source = replace_all(std::string(internals_script()), "__WINDOW_TOKEN__", window->token);
  source = replace_all(std::move(source), "__WINDOW_LABEL__", window->label);
  source = replace_all(std::move(source), "__PAGE_RELOADED__", start == PageStart::reloaded ? "yes" : "no");
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_remove_all_scripts(window->content.get());
  webkit_user_content_manager_add_script(window->content.get(), script);
  webkit_user_script_unref(script);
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
  guarded("close timeout", [&] {
    auto& [impl, serial] = *static_cast<std::pair<Impl*, std::uint64_t>*>(data);
    if (Window* window = impl->find_serial(serial)) {
      window->close_timer = 0;
      if (window->close_pending) gtk_widget_destroy(window->widget);
    }
  });
  return G_SOURCE_REMOVE;
}

gboolean Application::Impl::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* window = static_cast<Window*>(data);
  // When the rules cannot be asked, the window stays: a close is easier to repeat than undo.
  return guarded("delete-event", true, [&] { return window->owner->hold_close(window); }) ? TRUE
                                                                                         : FALSE;  // FALSE: GTK destroys it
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

void Application::Impl::detach_window(Window* window) {
  g_signal_handlers_disconnect_by_data(window->widget, window);
  g_signal_handlers_disconnect_by_data(window->view, window);
  if (window->content) g_signal_handlers_disconnect_by_data(window->content.get(), window);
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
  impl->detach_window(window);
  guarded("window destroyed", [&] {
    if (impl->handlers.window_event) impl->handlers.window_event(label, WindowEvent::destroyed);
  });
  if (impl->windows.empty()) impl->quit(impl->exit_status);
}

void Application::Impl::reset_page_state(Window* window) {
  window->listeners.clear();
  // Events gathered for the page that went would reach the new one's listeners of the same name.
  pending_scripts.erase(window->serial);
  window->close_pending = false;
  if (window->close_timer != 0) g_source_remove(std::exchange(window->close_timer, 0));
  window->dragging = false;
  window->dropping = false;
  window->drag_paths.clear();
  if (window->drag_leave_idle != 0) g_source_remove(std::exchange(window->drag_leave_idle, 0));
}

void Application::Impl::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  guarded("load-changed", [&] {
    auto* window = static_cast<Window*>(data);
    // A new document starts with no listeners; its close requests and drags are its own.
    if (event == WEBKIT_LOAD_STARTED) window->owner->reset_page_state(window);
    // The reload after a lost page has its document (the script went in at its start): later
    // documents are the window's own again.
    if (event == WEBKIT_LOAD_FINISHED && window->reloading) {
      window->reloading = false;
      window->owner->install_internals(window, PageStart::first);
    }
  });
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

}  // namespace qv::shell
