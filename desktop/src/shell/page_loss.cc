/*
 * Puts a page's end into words and decides whether a lost page is reloaded or the user asked.
 */
#include "shell/page_loss.h"

namespace qv::shell {

std::string_view page_end_text(PageEnd end) {
  switch (end) {
    case PageEnd::crashed: return "crashed";
    case PageEnd::exceeded_memory_limit: return "exceeded its memory limit";
    case PageEnd::terminated_by_api: return "was ended by the program";
  }
  return "ended";
}

AfterPageLoss after_page_loss(std::optional<std::chrono::steady_clock::time_point> last_reload,
                              std::chrono::steady_clock::time_point now) {
  // The limit itself is outside: 59 s after a reload asks, 60 s reloads.
  if (last_reload && now - *last_reload < kReloadAgainWithin) return AfterPageLoss::ask;
  return AfterPageLoss::reload;
}

}  // namespace qv::shell
