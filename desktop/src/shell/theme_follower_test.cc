#include "shell/theme_follower.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::shell {
namespace {

using Change = ThemeFollower::Change;

// Each page asks for its theme as it starts: only a change of theme is passed on.
TEST(ThemeFollower, PassesOnOnlyAChangeOfTheme) {
  struct Step {
    std::optional<std::string_view> asked;
    Change change;
  };
  const std::vector<Step> steps = {
      {std::nullopt, Change::none},  // the desktop's, which GTK already follows
      {std::nullopt, Change::none},  {"dark", Change::dark},           {"dark", Change::none},
      {"light", Change::light},      {"light", Change::none},          {std::nullopt, Change::follow_desktop},
      {std::nullopt, Change::none},  {"light", Change::light},         {"dark", Change::dark},
      {std::nullopt, Change::follow_desktop},
  };
  ThemeFollower follower;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(follower.follow(steps[i].asked), steps[i].change) << "step " << i << ": " << steps[i].asked.value_or("system");
  }
}

}  // namespace
}  // namespace qv::shell
