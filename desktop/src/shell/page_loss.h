#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace qv::shell {

// How a window's web process ended, as WebKit reports it.
enum class PageEnd { crashed, exceeded_memory_limit, terminated_by_api };

// The words for the log: "the page of window \"prefs\" <text>".
[[nodiscard]] std::string_view page_end_text(PageEnd end);

// A window's page is loaded again once on its own; ended again this soon after that reload, it
// is not reloaded in a loop but the user is asked.
inline constexpr std::chrono::seconds kReloadAgainWithin{60};

enum class AfterPageLoss { reload, ask };

[[nodiscard]] AfterPageLoss after_page_loss(std::optional<std::chrono::steady_clock::time_point> last_reload,
                                            std::chrono::steady_clock::time_point now);

// What the next documents of a window are: its first page, or the page loaded again after one lost.
enum class PageStart { first, reloaded };

// The user's answer to the question after a second loss; a question closed without one counts
// as "Close", as its Escape key does.
enum class LostPageAnswer { reload, close };

}  // namespace qv::shell
