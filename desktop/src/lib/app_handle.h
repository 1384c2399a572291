#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "context/window_definition.h"
#include "lib/api_error.h"

namespace qv {

// The application as the commands see it. The shell implements it over GTK and WebKit; tests use
// a fake. Window calls are made on the main thread only; `post` and `emit` from any thread.
class AppHandle {
 public:
  virtual ~AppHandle() = default;

  [[nodiscard]] virtual bool has_window(std::string_view label) const = 0;
  [[nodiscard]] virtual std::vector<std::string> window_labels() const = 0;
  [[nodiscard]] virtual std::expected<void, std::string> create_window(const WindowDefinition& definition) = 0;
  virtual void unminimize_window(std::string_view label) = 0;
  virtual void show_window(std::string_view label) = 0;
  virtual void focus_window(std::string_view label) = 0;
  virtual void hide_window(std::string_view label) = 0;
  virtual void destroy_window(std::string_view label) = 0;
  [[nodiscard]] virtual std::expected<void, std::string> print_window(std::string_view label) = 0;

  // Runs `job` on the main thread; jobs run in the order they were posted.
  virtual void post(std::function<void()> job) = 0;
  // Sends an event to every page, in order with everything else posted to the main thread.
  virtual void emit(std::string_view event, Json payload) = 0;
  // Runs `job` on the main thread once the pages have taken every event emitted before it (their
  // page has run it, or has gone), so that a sender can keep pace with the pages; freed unrun
  // when the loop ends first. Without pages of its own, an application runs it as `post` does.
  virtual void post_after_delivery(std::function<void()> job) { post(std::move(job)); }
  // Ends the event loop with the exit event.
  virtual void exit(int status) = 0;
};

}  // namespace qv
