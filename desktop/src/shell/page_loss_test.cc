/*
 * Checks the choice between reloading and asking on both sides of the time limit, and the log
 * words for each way a page can end.
 */
#include "shell/page_loss.h"

#include <gtest/gtest.h>

namespace qv::shell {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(PageLoss, ALossSoonAfterTheLastReloadAsksInsteadOfReloadingAgain) {
  // One reading of the clock serves every case, so the ages are exact and the 59 s and 60 s cases
  // cannot drift over the limit while the test runs.
  const Clock::time_point now = Clock::now();
  struct Case {
    const char* name;
    std::optional<Clock::time_point> last_reload;
    AfterPageLoss expected;
  };
  const Case cases[] = {
      {"never reloaded", std::nullopt, AfterPageLoss::reload},
      {"reloaded just now", now, AfterPageLoss::ask},
      {"reloaded 59 s ago", now - 59s, AfterPageLoss::ask},
      {"reloaded a minute ago", now - 60s, AfterPageLoss::reload},
      {"reloaded an hour ago", now - 1h, AfterPageLoss::reload},
  };
  for (const Case& c : cases) EXPECT_EQ(after_page_loss(c.last_reload, now), c.expected) << c.name;
}

TEST(PageLoss, EachEndHasItsOwnWords) {
  EXPECT_EQ(page_end_text(PageEnd::crashed), "crashed");
  EXPECT_EQ(page_end_text(PageEnd::exceeded_memory_limit), "exceeded its memory limit");
  EXPECT_EQ(page_end_text(PageEnd::terminated_by_api), "was ended by the program");
}

}  // namespace
}  // namespace qv::shell
