#pragma once

#include <string>

namespace qv {

// How a window is built: logical inner sizes, centred on the screen. The configuration names the
// main window this way, and the commands build the others the same way.
struct WindowDefinition {
  std::string label;
  std::string url;  // relative to the page origin, "index.html?view=..."
  std::string title;
  int width = 800;
  int height = 600;
  int min_width = 0;
  int min_height = 0;
  bool center = true;
  bool file_drops = true;  // native file drop events to the page
};

}  // namespace qv
