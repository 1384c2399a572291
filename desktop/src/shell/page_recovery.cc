// A window whose web process ends (a crash, its memory limit, or an end asked for) keeps its
// last picture and answers nothing: its page is loaded again, and the page tells the user. A
// page lost again soon after is not reloaded in a loop; the user chooses.

#include <cstdio>

#include "shell/application_internal.h"
#include "shell/callback_guard.h"

namespace qv::shell {
namespace {

enum : gint { kAnswerReload = 1, kAnswerClose = 2 };

PageEnd page_end(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED: return PageEnd::crashed;
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return PageEnd::exceeded_memory_limit;
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API: return PageEnd::terminated_by_api;
  }
  return PageEnd::crashed;
}

struct LostPageQuestion {
  Application::Impl* impl;
  std::uint64_t serial;
};

}  // namespace

void Application::Impl::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                                   gpointer data) {
  guarded("web-process-terminated", [&] {
    auto* window = static_cast<Window*>(data);
    std::fprintf(stderr, "Quorvane: the page of window \"%s\" %s\n", window->label.c_str(),
                 std::string(page_end_text(page_end(reason))).c_str());
    std::fflush(stderr);
    // Outside WebKit's own report of the end, which goes on after this handler.
    Impl* impl = window->owner;
    impl->queue.post([impl, serial = window->serial, end = page_end(reason)] { impl->page_lost(serial, end); });
  });
}

void Application::Impl::page_lost(std::uint64_t serial, PageEnd) {
  Window* window = find_serial(serial);
  if (window == nullptr) return;
  bool was_closing = window->close_pending;
  // Nothing the lost page asked for holds the window any more: its listeners, the close handed
  // to it (its pending saves went with it) and its drag are gone, as for a new document.
  reset_page_state(window);
  if (was_closing) {
    // The user had asked to close it; the page that was to finish first is gone.
    std::fprintf(stderr, "Quorvane: window \"%s\" was closing; it closes\n", window->label.c_str());
    gtk_widget_destroy(window->widget);
    return;
  }
  if (window->lost_page_question != nullptr) return;
  if (after_page_loss(window->reloaded_at, std::chrono::steady_clock::now()) == AfterPageLoss::ask) {
    std::fprintf(stderr, "Quorvane: window \"%s\" lost its page again within a minute; asking the user\n",
                 window->label.c_str());
    ask_about_lost_page(window);
    return;
  }
  std::fprintf(stderr, "Quorvane: loading the page of window \"%s\" again\n", window->label.c_str());
  reload_page(window);
}

void Application::Impl::reload_page(Window* window) {
  window->reloaded_at = std::chrono::steady_clock::now();
  window->reloading = true;
  install_internals(window, PageStart::reloaded);
  // The window's address never changes: it is the one it was built with.
  webkit_web_view_load_uri(window->view, (std::string(kPageOrigin) + window->definition.url).c_str());
}

void Application::Impl::ask_about_lost_page(Window* window) {
  GtkWidget* dialog =
      gtk_message_dialog_new(GTK_WINDOW(window->widget), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", "This window stopped working again.");
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(dialog), "%s",
      "It stopped twice within a minute. Reload it to try again, or close it. Changes it had not saved are lost.");
  gtk_window_set_title(GTK_WINDOW(dialog), "Window Stopped Working");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Close", kAnswerClose, "_Reload", kAnswerReload, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), kAnswerReload);
  window->lost_page_question = dialog;
  // Destroyed with the window (forget_window) like every message of it.
  window->messages.push_back(dialog);
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
        guarded("lost page question", [&] {
          auto question = *static_cast<LostPageQuestion*>(data);
          gtk_widget_destroy(GTK_WIDGET(d));
          question.impl->answer_lost_page(
              question.serial, response == kAnswerReload ? LostPageAnswer::reload : LostPageAnswer::close);
        });
      }),
      new LostPageQuestion{this, window->serial},
      [](gpointer data, GClosure*) { delete static_cast<LostPageQuestion*>(data); }, GConnectFlags{});
  g_signal_connect_data(
      dialog, "destroy", G_CALLBACK(+[](GtkWidget* d, gpointer data) {
        guarded("lost page question destroyed", [&] {
          auto* question = static_cast<LostPageQuestion*>(data);
          if (Window* owner = question->impl->find_serial(question->serial)) {
            std::erase(owner->messages, d);
            if (owner->lost_page_question == d) owner->lost_page_question = nullptr;
          }
        });
      }),
      new LostPageQuestion{this, window->serial},
      [](gpointer data, GClosure*) { delete static_cast<LostPageQuestion*>(data); }, GConnectFlags{});
  gtk_widget_show_all(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
}

void Application::Impl::answer_lost_page(std::uint64_t serial, LostPageAnswer answer) {
  Window* window = find_serial(serial);
  if (window == nullptr) return;
  if (answer == LostPageAnswer::reload) {
    std::fprintf(stderr, "Quorvane: loading the page of window \"%s\" again, as the user asked\n",
                 window->label.c_str());
    return reload_page(window);
  }
  // A close as any other goes through the window rules, but no page is left to hand it to. The
  // cases window that the rules keep while cases are open is hidden (by the rules) with a live
  // page in it again, for when it is shown.
  if (handlers.window_event &&
      handlers.window_event(window->label, WindowEvent::close_requested) == CloseDecision::prevent) {
    std::fprintf(stderr, "Quorvane: window \"%s\" is kept hidden, as the user closed it; loading its page again\n",
                 window->label.c_str());
    return reload_page(window);
  }
  std::fprintf(stderr, "Quorvane: closing window \"%s\", as the user asked\n", window->label.c_str());
  gtk_widget_destroy(window->widget);
}

}  // namespace qv::shell
