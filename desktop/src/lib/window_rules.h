#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "lib/app_handle.h"

namespace qv {

inline constexpr std::string_view kMainWindow = "main";
inline constexpr std::string_view kCaseWindowPrefix = "case-";

// Keeps ASCII letters, digits, '_' and '-'; drops everything else.
[[nodiscard]] std::string sanitize_label(std::string_view text);

// application/x-www-form-urlencoded serialisation of the UTF-8 bytes.
[[nodiscard]] std::string form_encode(std::string_view text);

// Focuses the window with `definition.label` if there is one (its address, title and size stay
// as they are), otherwise builds it.
[[nodiscard]] std::expected<void, std::string> open_or_focus_window(AppHandle& app, const WindowDefinition& definition);

// Un-minimises, shows and focuses the cases window, if it exists.
void focus_main_window(AppHandle& app);

[[nodiscard]] WindowDefinition case_window(std::string_view matter_id, std::string_view title);
[[nodiscard]] WindowDefinition item_window(std::string_view matter_id, std::string_view kind, std::string_view id,
                                           std::string_view title);

}  // namespace qv
