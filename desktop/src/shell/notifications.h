#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qv::shell {

// Desktop notifications through the session's org.freedesktop.Notifications service. Without a
// session bus or a service every call answers at once or within a few seconds: nothing waits
// for ever, and no bus is started on our behalf. Main thread only.
class DesktopNotifications {
 public:
  explicit DesktopNotifications(std::string app_name);
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;
  ~DesktopNotifications();

  void service_present(std::function<void(bool)> reply);
  // The failure's text, or nothing once the service took the notification.
  void notify(const std::string& title, const std::string& body,
              std::function<void(std::optional<std::string>)> done);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace qv::shell
