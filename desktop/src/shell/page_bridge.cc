// The page bridge: messages from the pages over the script-message handler, their answers, and
// events to the pages that listen.

#include <atomic>
#include <memory>
#include <utility>

#include "shell/application_internal.h"
#include "shell/callback_guard.h"
#include "shell/page_message.h"
#include "lib/written_record.h"

namespace qv::shell {

gboolean Application::Impl::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                              WebKitScriptMessageReply* reply, gpointer data) {
  auto* window = static_cast<Window*>(data);
  bool handed_off = false;
  guarded("script message", [&] { window->owner->on_message(window, value, reply, handed_off); });
  // Something failed before the call was under way: the sender still hears once.
  if (!handed_off) webkit_script_message_reply_return_error_message(reply, "refused");
  return TRUE;
}

void Application::Impl::on_message(Window* window, JSCValue* value, WebKitScriptMessageReply* reply,
                                   bool& handed_off) {
  std::string text;
  if (jsc_value_is_string(value)) {
    GCharPtr raw(jsc_value_to_string(value));
    if (raw.get() != nullptr) text = raw.get();
  }
  // Only the top frame of our own page holds the window's token.
  const char* uri = webkit_web_view_get_uri(window->view);
  bool local = uri != nullptr && std::string_view(uri).starts_with(kPageOrigin);
  auto read = read_page_message(text, local, window->token);
  if (!read && read.error().fault == MessageFault::refused) {
    handed_off = true;
    webkit_script_message_reply_return_error_message(reply, read.error().text.c_str());
    return;
  }

  webkit_script_message_reply_ref(reply);
  handed_off = true;
  auto js = GObjectPtr<JSCContext>::retain(jsc_value_get_context(value));
  std::uint64_t serial = window->serial;
  auto once = std::make_shared<std::atomic<bool>>(false);
  auto respond = [this, serial, js = std::make_shared<GObjectPtr<JSCContext>>(std::move(js)), reply,
                  once](Answer result) mutable {
    if (once->exchange(true)) return;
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
  if (!read) return respond(std::unexpected(Json(read.error().text)));
  PageCall call = std::move(read).value();
  // Whatever the handlers throw, the page gets its one answer.
  auto fallback = respond;
  try {
    if (call.command.starts_with("plugin:")) {
      answer_plugin_call(*this, permissions,
                         PluginCall{call.command, std::move(call.payload), window->label,
                                    local ? PageOrigin::local : PageOrigin::remote, std::move(respond)});
      return;
    }
    // The program's own commands are not in the permission table: every window may call them.
    Invocation invocation{call.command, std::move(call.payload), window->label, respond};
    if (handlers.command && handlers.command(std::move(invocation))) return;
    respond(std::unexpected(Json(command_not_found_text(call.command))));
  } catch (const std::exception& failure) {
    fallback(std::unexpected(Json("command " + call.command + " failed: " + failure.what())));
  }
}

void Application::Impl::answer(std::uint64_t serial, GObjectPtr<JSCContext> js, WebKitScriptMessageReply* reply,
                               const Answer& result) {
  // The events sent before the answer reach the page before it.
  flush_deliveries();
  // A reply to a window that has gone is dropped.
  if (js && find_serial(serial) != nullptr) {
    std::string text = std::string(result ? R"({"ok":true,"value":)" : R"({"ok":false,"value":)") +
                       page_text(result ? *result : result.error()) + "}";
    JSCValue* value = jsc_value_new_string(js.get(), text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  }
  webkit_script_message_reply_unref(reply);
}

namespace {

// The page has run an event's script (or its view has gone): the event is no longer on its way.
void on_delivered(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<MainQueue::Delivery> delivered(static_cast<MainQueue::Delivery*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value != nullptr) g_object_unref(value);
  if (error != nullptr) g_error_free(error);
}

}  // namespace

void Application::Impl::deliver(Window* window, std::string_view event, const Json& payload) {
  // Events sent close together go to a page as one script: a page runs one script far sooner
  // than many. They leave before anything else the page can see after them (an answer, a
  // sender's wait for the pages, the next turn of the main loop), so their order holds.
  std::string& script = pending_scripts[window->serial];
  script += "window.__QUORVANE_DELIVER__&&window.__QUORVANE_DELIVER__(" + Json(std::string(event)).dump() + "," +
            page_text(payload) + ");";
  if (!flush_posted) {
    flush_posted = true;
    queue.post([this] { flush_deliveries(); });
  }
}

void Application::Impl::flush_deliveries() {
  flush_posted = false;
  auto scripts = std::exchange(pending_scripts, {});
  for (const auto& [serial, script] : scripts) {
    Window* window = find_serial(serial);
    if (window == nullptr) continue;  // its page has gone, and the events with it
    // The script waits in the page's web process until the page gets to it: a sender that must
    // keep pace with the pages is held back until the run comes back (post_after_delivery).
    auto delivery = std::make_unique<MainQueue::Delivery>(queue.start_delivery());
    webkit_web_view_evaluate_javascript(window->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, &on_delivered, delivery.release());
  }
}

void Application::Impl::deliver_to_listeners(std::string_view event, const Json& payload) {
  for (const auto& [label, window] : windows) {
    if (window->listens(event)) deliver(window.get(), event, payload);
  }
}

}  // namespace qv::shell
