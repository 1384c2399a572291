/*
 * Hands addresses to GIO's default handlers and shows a path in the file manager. Revealing turns
 * the path into a file URI and asks the file manager over the session bus to select it; if that
 * fails, it launches the containing folder instead. These calls are synchronous, so the calling
 * thread waits for them.
 */
#include "shell/desktop_opener.h"

#include <gio/gio.h>

#include <string>

namespace qv::shell {
namespace {

std::expected<void, std::string> launch(const std::string& uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return {};
  std::string text = error != nullptr ? error->message : "the address could not be opened";
  g_clear_error(&error);
  return std::unexpected(text);
}

// The file manager's own interface selects the file in its folder.
bool show_in_file_manager(const std::string& file_uri) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  const gchar* uris[] = {file_uri.c_str(), nullptr};
  // With NO_AUTO_START the call does not start a file manager service that is not running. That
  // case, an error reply or 5000 ms without an answer all give a null reply, which sends reveal to
  // its folder fallback.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
      "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr, &error);
  g_object_unref(bus);
  if (reply == nullptr) {
    g_clear_error(&error);
    return false;
  }
  g_variant_unref(reply);
  return true;
}

// An empty string means failure: GLib gives null for a path that is not absolute, for example.
std::string file_uri(const std::filesystem::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string out = uri != nullptr ? uri : "";
  g_free(uri);
  return out;
}

}  // namespace

std::expected<void, std::string> DesktopOpener::open_uri(std::string_view uri) { return launch(std::string(uri)); }

std::expected<void, std::string> DesktopOpener::reveal(const std::filesystem::path& path) {
  std::string uri = file_uri(path);
  if (uri.empty()) return std::unexpected("the path cannot be shown");
  if (show_in_file_manager(uri)) return {};
  std::error_code ignored;
  // For /tmp/a.txt this is /tmp, while /tmp itself stays /tmp. A failed check counts as "not a
  // directory".
  std::filesystem::path folder = std::filesystem::is_directory(path, ignored) ? path : path.parent_path();
  return launch(file_uri(folder));
}

}  // namespace qv::shell
