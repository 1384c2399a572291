#pragma once

#include "lib/services.h"

// The quick commands answered by the shell itself: windows, saving what a page made, and the
// pages' read grant on a case folder.
namespace qv {

Answer open_case(Services& services, const CommandCall& call);
Answer open_item(Services& services, const CommandCall& call);
Answer show_cases(Services& services, const CommandCall& call);
Answer open_new_case(Services& services, const CommandCall& call);
Answer open_prefs(Services& services, const CommandCall& call);
Answer print_window(Services& services, const CommandCall& call);
Answer save_text_file(Services& services, const CommandCall& call);
Answer save_bytes_file(Services& services, const CommandCall& call);
Answer drive_allow(Services& services, const CommandCall& call);

// The bodies, for callers that already have their arguments.
[[nodiscard]] Result<void> write_whole_file(const std::string& dest, std::string_view bytes);
[[nodiscard]] std::expected<void, std::string> open_new_case_window(AppHandle& app);
[[nodiscard]] std::expected<void, std::string> open_prefs_window(AppHandle& app, const std::optional<std::string>& pane,
                                                                 const std::optional<std::string>& matter);
[[nodiscard]] std::string prefs_address(const std::optional<std::string>& pane, const std::optional<std::string>& matter);

}  // namespace qv
