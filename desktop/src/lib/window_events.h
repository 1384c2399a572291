#pragma once

#include <string_view>

#include "lib/app_handle.h"

namespace qv {

enum class WindowEvent { close_requested, destroyed };
enum class CloseDecision { proceed, prevent };

// Windows whose label begins "case-".
[[nodiscard]] int count_case_windows(const AppHandle& app);

// The rules that keep the cases window alive while cases are open: a close of "main" while a
// case window exists only hides it; the last case window gone brings "main" back. A destroyed
// window is no longer among the application's windows when this runs.
CloseDecision handle_window_event(AppHandle& app, std::string_view label, WindowEvent event);

}  // namespace qv
