// The reference for the shell's benchmarks: a bare WebKitGTK window with nothing of ours. It
// serves one folder (the front end's build, or a reference page) through a custom scheme, as the
// program serves its embedded front end, and lets WebKitWebDriver drive it as the program does.
//   bare_webview <folder> [page]
// The first window loads `page` from the folder ("index.html" when not given; it may carry a
// query, such as the one that shows the front end's sign-in screen).
// The page may post to two script-message handlers:
//   "bench"  answers at once with a fixed reply, the least a native round trip can cost;
//   "open"   opens the page address it is given in a second window and hides the first, as the
//            program does when a case is opened from the cases window.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Bare {
  fs::path folder;
  WebKitWebContext* context = nullptr;
  WebKitUserContentManager* content = nullptr;
  GtkWidget* main_window = nullptr;
  WebKitWebView* main_view = nullptr;
  bool main_view_handed = false;
};

const char* content_type_of(const fs::path& path) {
  std::string extension = path.extension().string();
  if (extension == ".html") return "text/html";
  if (extension == ".js") return "text/javascript";
  if (extension == ".css") return "text/css";
  if (extension == ".svg") return "image/svg+xml";
  if (extension == ".png") return "image/png";
  if (extension == ".woff2") return "font/woff2";
  return "application/octet-stream";
}

// A path that names no file in the folder, or one that leaves it, gets the page.
void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto* bare = static_cast<Bare*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  fs::path relative = fs::path(path != nullptr ? path : "/").relative_path().lexically_normal();
  fs::path file = bare->folder / relative;
  bool inside = !relative.empty() && !relative.string().starts_with("..");
  if (!inside || !fs::is_regular_file(file)) file = bare->folder / "index.html";
  std::ifstream in(file, std::ios::binary);
  auto* bytes = new std::string((std::istreambuf_iterator<char>(in)), {});
  GBytes* body = g_bytes_new_with_free_func(bytes->data(), bytes->size(),
                                            [](gpointer p) { delete static_cast<std::string*>(p); }, bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_content_type(response, content_type_of(file));
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

WebKitWebView* new_view(Bare* bare) {
  GtkWidget* widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", bare->context, "user-content-manager",
                                              bare->content, "is-controlled-by-automation", TRUE, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(widget));
  webkit_settings_set_enable_developer_extras(settings, TRUE);
  return WEBKIT_WEB_VIEW(widget);
}

// The driver ends its session by closing the views: the window goes with its view, and the
// program ends with its main window, as the program does, so no process is left to be killed.
void close_window_of(WebKitWebView* view, gpointer) {
  if (GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view)); GTK_IS_WINDOW(window)) gtk_widget_destroy(window);
}

GtkWidget* new_window(WebKitWebView* view, int width, int height) {
  g_signal_connect(view, "close", G_CALLBACK(close_window_of), nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  return window;
}

gboolean answer_bench(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), R"({"ok":true,"value":"0.1.29"})");
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

gboolean open_second(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* bare = static_cast<Bare*>(data);
  gchar* address = jsc_value_to_string(value);
  WebKitWebView* view = new_view(bare);
  GtkWidget* window = new_window(view, 1440, 900);
  webkit_web_view_load_uri(view, address);
  gtk_widget_show_all(window);
  g_free(address);
  gtk_widget_hide(bare->main_window);
  JSCValue* answer = jsc_value_new_null(jsc_value_get_context(value));
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

// The session starts on the main window; any further window the driver asks for is a blank one.
WebKitWebView* create_view_for_driver(WebKitAutomationSession*, gpointer data) {
  auto* bare = static_cast<Bare*>(data);
  if (!bare->main_view_handed) {
    bare->main_view_handed = true;
    return bare->main_view;
  }
  WebKitWebView* view = new_view(bare);
  gtk_widget_show_all(new_window(view, 880, 600));
  return view;
}

void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(create_view_for_driver), data);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  // WebKitWebDriver passes its own options; the folder and the page are the arguments that
  // are not options.
  Bare bare;
  std::string page = "index.html";
  int plain = 0;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    if (plain++ == 0) bare.folder = argv[i];
    else page = argv[i];
  }
  if (bare.folder.empty() || !fs::is_directory(bare.folder)) {
    std::fprintf(stderr, "usage: bare_webview <folder> [page]\n");
    return 2;
  }
  bare.context = webkit_web_context_new();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(bare.context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");
  webkit_web_context_register_uri_scheme(bare.context, "bare", &serve, &bare, nullptr);
  webkit_web_context_set_automation_allowed(bare.context, TRUE);
  g_signal_connect(bare.context, "automation-started", G_CALLBACK(automation_started), &bare);

  bare.content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(bare.content, "bench", nullptr);
  g_signal_connect(bare.content, "script-message-with-reply-received::bench", G_CALLBACK(answer_bench), &bare);
  webkit_user_content_manager_register_script_message_handler_with_reply(bare.content, "open", nullptr);
  g_signal_connect(bare.content, "script-message-with-reply-received::open", G_CALLBACK(open_second), &bare);

  bare.main_view = new_view(&bare);
  bare.main_window = new_window(bare.main_view, 880, 600);
  g_signal_connect(bare.main_window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // Loading starts before the window shows, as in the program.
  webkit_web_view_load_uri(bare.main_view, ("bare://localhost/" + page).c_str());
  gtk_widget_show_all(bare.main_window);
  gtk_main();
  return 0;
}
