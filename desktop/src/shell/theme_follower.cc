/*
 * Reports a theme only when it differs from the stored copy; any name other than "dark" means
 * light.
 */
#include "shell/theme_follower.h"

namespace qv::shell {

ThemeFollower::Change ThemeFollower::follow(std::optional<std::string_view> theme) {
  if (theme == applied_) return Change::none;
  applied_ = theme ? std::optional<std::string>(*theme) : std::nullopt;
  if (!theme) return Change::follow_desktop;
  return *theme == "dark" ? Change::dark : Change::light;
}

}  // namespace qv::shell
