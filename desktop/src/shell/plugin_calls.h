#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/permission_table.h"
#include "lib/command_args.h"

// The shell's own page calls, "plugin:<plugin>|<command>": checked against the permission table,
// then answered through a `PluginHost`. Nothing here touches GTK, so it runs in headless tests.
namespace qv::shell {

using Reply = std::function<void(Answer)>;

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

struct OpenDialogOptions {
  std::string title;
  std::string default_path;
  bool multiple = false;
  bool directory = false;
  std::vector<FileFilter> filters;
};

struct SaveDialogOptions {
  std::string title;
  std::string default_path;
  std::vector<FileFilter> filters;
};

enum class MessageKind { info, warning, error };

struct MessageOptions {
  std::string message;
  std::string title;
  MessageKind kind = MessageKind::info;
};

// The chosen paths, or nothing when the user cancelled.
using PathsReply = std::function<void(std::optional<std::vector<std::string>>)>;

// What the GTK shell does for the calls; every method runs on the main thread and acts on the
// calling window `label` unless it says otherwise.
class PluginHost {
 public:
  virtual ~PluginHost() = default;

  [[nodiscard]] virtual std::string app_name() const = 0;
  [[nodiscard]] virtual std::string app_version() const = 0;
  [[nodiscard]] virtual std::string app_identifier() const = 0;

  [[nodiscard]] virtual std::string window_title(std::string_view label) const = 0;
  virtual void set_window_title(std::string_view label, const std::string& title) = 0;
  // As the window's close button: the window rules, then the page's close request.
  virtual void close_window(std::string_view label) = 0;
  virtual void destroy_window(std::string_view label) = 0;
  virtual void hide_window(std::string_view label) = 0;
  virtual void show_window(std::string_view label) = 0;
  virtual void focus_window(std::string_view label) = 0;
  virtual void unminimize_window(std::string_view label) = 0;
  virtual void toggle_maximize_window(std::string_view label) = 0;
  virtual void start_dragging_window(std::string_view label) = 0;
  virtual void request_user_attention(std::string_view label, bool wanted) = 0;
  // The page's effective theme ("light", "dark", or nullopt for the system's) for the native
  // parts the page cannot style, such as the menu bar. One theme serves every window.
  virtual void set_theme(std::optional<std::string> theme) = 0;

  virtual void listen(std::string_view label, const std::string& event, long long id) = 0;
  virtual void unlisten(std::string_view label, const std::string& event, long long id) = 0;
  // To every page that listens; to one window's page.
  virtual void emit_to_all(const std::string& event, const Json& payload) = 0;
  virtual void emit_to_window(const std::string& target, const std::string& event, const Json& payload) = 0;

  // A base folder by name ("home", "temp", "desktop", "document", "download", ...).
  [[nodiscard]] virtual std::optional<std::string> base_directory(std::string_view name) const = 0;
  [[nodiscard]] virtual std::string current_directory() const = 0;

  virtual void open_dialog(std::string_view label, const OpenDialogOptions& options, PathsReply reply) = 0;
  virtual void save_dialog(std::string_view label, const SaveDialogOptions& options, PathsReply reply) = 0;
  virtual void message_dialog(std::string_view label, const MessageOptions& options, std::function<void()> done) = 0;

  // Whether a desktop notification service answers.
  virtual void notification_service_present(std::function<void(bool)> reply) = 0;
  virtual void notify(const std::string& title, const std::string& body,
                      std::function<void(std::optional<std::string> failure)> done) = 0;

  // Ends the program the ordinary way and starts it again with the same arguments.
  virtual void restart() = 0;

  // The updater's check (null, or the update with a handle "rid") and the install of a checked
  // update, whose download progress goes to the calling page as "updater-download" events.
  virtual void updater_check(Reply reply) { reply(std::unexpected(Json("The updater is not available in this build."))); }
  virtual void updater_download_and_install(std::string_view /*label*/, const Json& /*rid*/, Reply reply) {
    reply(std::unexpected(Json("The updater is not available in this build.")));
  }
};

struct PluginCall {
  std::string key;  // "plugin:window|set_title"
  Payload payload;
  std::string window_label;
  PageOrigin origin = PageOrigin::local;
  Reply reply;
};

// Event names: letters, digits, '-', '/', ':' and '_'.
[[nodiscard]] bool valid_event_name(std::string_view name);

[[nodiscard]] std::expected<OpenDialogOptions, Json> parse_open_options(const Args& args);
[[nodiscard]] std::expected<SaveDialogOptions, Json> parse_save_options(const Args& args);

// Checks the call against the table and answers it, at once or (dialogs, notifications) later.
// The reply is called exactly once.
void answer_plugin_call(PluginHost& host, const PermissionTable& table, PluginCall&& call);

}  // namespace qv::shell
