// The reference for the shell's benchmarks: a bare WebKitGTK window with nothing of ours.
//   bare_webview page <file>        shows the file's HTML in an 880 x 600 window, centred
//   bare_webview round-trip <n>     times n script-message round trips in the page, prints JSON
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

gboolean echo(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  webkit_script_message_reply_return_value(reply, value);
  return TRUE;
}

void done(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  std::printf("%s\n", text);
  std::fflush(stdout);
  g_free(text);
  gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  gtk_init(&argc, &argv);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 880, 600);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  std::string html;
  if (std::strcmp(argv[1], "page") == 0) {
    std::ifstream in(argv[2], std::ios::binary);
    html.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bench", nullptr);
    g_signal_connect(content, "script-message-with-reply-received::bench", G_CALLBACK(echo), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "done");
    g_signal_connect(content, "script-message-received::done", G_CALLBACK(done), nullptr);
    html = "<!doctype html><script>const n=" + std::string(argv[2]) + R"(;
      addEventListener('load', async () => {
        const post = (m) => window.webkit.messageHandlers.bench.postMessage(m);
        for (let i = 0; i < 200; ++i) await post('{"cmd":"warm"}');
        const times = [];
        for (let b = 0; b < n / 100; ++b) {
          const t = performance.now();
          for (let i = 0; i < 100; ++i) await post('{"cmd":"show_cases","args":{}}').then((text) => JSON.parse(text));
          times.push((performance.now() - t) / 100);
        }
        window.webkit.messageHandlers.done.postMessage(JSON.stringify(times));
      });</script>)";
  }
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), html.c_str(), "http://localhost/");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
