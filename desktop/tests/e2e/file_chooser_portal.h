#pragma once

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace qv::e2e {

// A file chooser on the test's session bus that the test answers. The program's GTK sends its
// open, save and folder dialogs to the desktop's file chooser portal when GTK_USE_PORTAL is set,
// as it does under Flatpak and on portal desktops; this stand-in takes that name, so a test picks
// the path by a call rather than by typing into a dialog window on a display with no window manager.
class FileChooserPortal {
 public:
  // What the program asked for.
  struct Request {
    std::string method;  // "OpenFile" or "SaveFile"
    std::string title;
    bool directory = false;
    bool multiple = false;
    std::string current_name;  // a save dialog's suggested name
    std::string sender;
    std::string handle;  // the request object the answer is sent on
  };

  // Owns the portal's name on the bus at `address`, answering calls on a thread of its own.
  // Null when the bus cannot be reached or the name is taken.
  static std::unique_ptr<FileChooserPortal> start(const std::string& address);
  ~FileChooserPortal();

  FileChooserPortal(const FileChooserPortal&) = delete;
  FileChooserPortal& operator=(const FileChooserPortal&) = delete;

  // Waits up to `limit` for a dialog titled `title`, then chooses `path` in it. The request is
  // handed back for the test to check what the dialog was asked to be; none when no such dialog
  // came in time.
  std::optional<Request> answer(const std::string& title, const std::filesystem::path& path,
                                std::chrono::milliseconds limit);

 private:
  FileChooserPortal() = default;
  static void on_call(GDBusConnection* connection, const gchar* sender, const gchar* path, const gchar* interface,
                      const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* on_property(GDBusConnection* connection, const gchar* sender, const gchar* path,
                               const gchar* interface, const gchar* property, GError** error, gpointer self);

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  guint registration_ = 0;
  std::thread thread_;

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Request> requests_;
};

}  // namespace qv::e2e
