/*
 * Applies the rules that tie the main window to the case windows, counting them afresh from the
 * labels at each event.
 */
#include "lib/window_events.h"

#include <algorithm>

#include "lib/window_rules.h"

namespace qv {

int count_case_windows(const AppHandle& app) {
  auto labels = app.window_labels();
  return static_cast<int>(std::count_if(labels.begin(), labels.end(), [](const std::string& label) {
    return label.starts_with(kCaseWindowPrefix);
  }));
}

CloseDecision handle_window_event(AppHandle& app, std::string_view label, WindowEvent event) {
  if (event == WindowEvent::close_requested && label == kMainWindow && count_case_windows(app) > 0) {
    app.hide_window(kMainWindow);
    return CloseDecision::prevent;
  }
  // The count excludes the window just destroyed, so zero means it was the last one. Other kinds
  // of window never bring "main" back.
  if (event == WindowEvent::destroyed && label.starts_with(kCaseWindowPrefix) && count_case_windows(app) == 0) {
    focus_main_window(app);
  }
  return CloseDecision::proceed;
}

}  // namespace qv
