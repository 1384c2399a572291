// The shell's glue to WebDriver automation, the updater and the restart.

#include <utility>

#include "lib/task_runner.h"
#include "shell/application_internal.h"
#include "shell/callback_guard.h"

namespace qv::shell {

void Application::Impl::updater_check(Reply reply) {
  // The task owns the reply; should it never start, this copy rejects the call.
  Reply refuse = reply;
  auto started = spawn_task([this, reply = std::move(reply)] {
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
  if (!started) refuse(std::unexpected(Json("The update check could not start: " + started.error())));
}

void Application::Impl::updater_download_and_install(std::string_view label, const Json& rid, Reply reply) {
  auto it = rid.is_number_integer() ? checked_updates.find(rid.get<int>()) : checked_updates.end();
  if (it == checked_updates.end()) return reply(std::unexpected(Json("That update is no longer available.")));
  Reply refuse = reply;
  auto started = spawn_task([this, update = it->second, target = std::string(label), reply = std::move(reply)] {
    auto installed = updater::download_and_install(update, [this, &target](const updater::DownloadProgress& progress) {
      Json payload = updater::progress_json(progress);
      queue.post([this, target, payload] { emit_to_window(target, "updater-download", payload); });
    });
    queue.post([reply, installed = std::move(installed)] {
      if (!installed) return reply(std::unexpected(Json(installed.error())));
      reply(Json(nullptr));
    });
  });
  if (!started) refuse(std::unexpected(Json("The update could not start: " + started.error())));
}

void Application::Impl::restart() {
  // After the answer has gone out: the loop ends with its exit event, then the program starts
  // again in place.
  queue.post([this] {
    restart_requested = true;
    quit(0);
  });
}

void Application::Impl::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  guarded("automation-started", [&] {
    auto* impl = static_cast<Impl*>(data);
    // The driver sees the product as the configuration names it.
    const AppConfig& config = impl->context.config;
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, config.product_name.c_str());
    webkit_application_info_set_version(info, static_cast<guint64>(config.version.major),
                                        static_cast<guint64>(config.version.minor),
                                        static_cast<guint64>(config.version.patch));
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&Impl::on_automation_create_view), data);
    // A session that follows one that ended (the driver loses its session when a page's web
    // process ends) starts on the cases window again, as the first did.
    impl->automation_main_handed = false;
  });
}

WebKitWebView* Application::Impl::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  return guarded<WebKitWebView*>("automation create-web-view", nullptr, [&]() -> WebKitWebView* {
    // Every window's view is already under automation; the session starts on the cases window.
    // A further window that the driver asks for is one the program never opens itself, under a
    // label that no permission covers.
    auto* impl = static_cast<Impl*>(data);
    ++impl->automation_views;
    if (!std::exchange(impl->automation_main_handed, true)) {
      if (Window* main = impl->find("main")) return main->view;
    }
    std::string label = "automation-" + std::to_string(impl->automation_views);
    if (!impl->build_window(WindowDefinition{.label = label, .url = "index.html", .title = impl->context.config.product_name})) {
      return nullptr;
    }
    return impl->find(label)->view;
  });
}

}  // namespace qv::shell
