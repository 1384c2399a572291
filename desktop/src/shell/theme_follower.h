#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::shell {

// What GTK must be told so that the native parts follow the page's theme. Telling GTK anything
// makes it load its theme again and restyle every widget, tens of milliseconds on the main
// thread; every page asks for its theme as it starts, nearly always the one already in force,
// so only a change of theme reaches GTK.
class ThemeFollower {
 public:
  enum class Change { none, follow_desktop, light, dark };

  // `theme`: "light", "dark", or nullopt for what the desktop's settings say (as GTK starts).
  [[nodiscard]] Change follow(std::optional<std::string_view> theme);

 private:
  std::optional<std::string> applied_;
};

}  // namespace qv::shell
