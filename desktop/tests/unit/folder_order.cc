/*
 * Holds the table of which source folder may reach which, and turns a forbidden reach into a
 * sentence that says why. refusal() judges one source folder against another by the table, while
 * platform_refusal() judges GTK and WebKit, which are not in it. Both return nothing when the
 * reach is allowed. The two is_platform functions let a caller decide which of the refusals
 * applies, and describe() formats a finished breach.
 */
#include "tests/unit/folder_order.h"

#include <algorithm>
#include <array>

namespace qv::folder_order {
namespace {

// The headers of the GTK and WebKit families, by their folder.
constexpr std::array kPlatformHeaderFolders = {"gtk", "gdk", "webkit", "webkit2", "jsc", "JavaScriptCore"};

std::string joined(const std::vector<std::string>& folders) {
  if (folders.empty()) return "nothing";
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder;
  return text;
}

}  // namespace

// Each list is complete in itself, since nothing is followed from one entry to the next: a new
// folder has to be added to every folder above it. The std::less<> comparison lets refusal()
// search with a string_view.
const std::map<std::string, std::vector<std::string>, std::less<>>& allowed_folders() {
  // Lowest first. drive, server and updater stand side by side and never reach one another;
  // the program's entry point sees nothing but its start.
  static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
      {"context", {}},
      {"lib", {"context"}},
      {"drive", {"context", "lib"}},
      {"server", {"context", "lib"}},
      {"updater", {"context", "lib"}},
      {"transfer", {"context", "lib", "drive", "server", "updater"}},
      {"commands", {"context", "lib", "drive", "server", "updater", "transfer"}},
      {"shell", {"context", "lib", "drive", "server", "updater", "transfer", "commands"}},
      {"app", {"context", "lib", "drive", "server", "updater", "transfer", "commands", "shell"}},
      {std::string(kTopFolder), {"app"}},
  };
  return table;
}

bool is_platform_header_folder(std::string_view folder) {
  return std::ranges::find(kPlatformHeaderFolders, folder) != kPlatformHeaderFolders.end();
}

bool is_platform_library(std::string_view name) {
  // "-lgtk-3", "/usr/lib/libgtk-3.so" and "gtk-3" name one library.
  if (name.starts_with("-l")) name.remove_prefix(2);
  // The path goes before the "lib" prefix: "/usr/lib/libgtk-3.so" becomes "libgtk-3.so" and then
  // "gtk-3.so". Only the start of the name is compared afterwards, so versions and extensions do
  // not matter.
  if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (name.starts_with("lib")) name.remove_prefix(3);
  // GDK's image loader is a library of its own, not the toolkit.
  if (name.starts_with("gdk-pixbuf") || name.starts_with("gdk_pixbuf")) return false;
  return name.starts_with("gtk") || name.starts_with("gdk") || name.starts_with("webkit") ||
         name.starts_with("javascriptcore");
}

std::optional<std::string> refusal(std::string_view folder, std::string_view target, std::string_view verb) {
  const auto& table = allowed_folders();
  auto rule = table.find(folder);
  // Asked before the same-folder case, so a folder missing from the table is refused even when it
  // reaches only itself.
  if (rule == table.end()) return std::string(folder) + " has no place in the folder order";
  if (target == folder) return std::nullopt;
  if (!table.contains(target)) return std::string(target) + " has no place in the folder order";
  const std::vector<std::string>& allowed = rule->second;
  if (std::ranges::find(allowed, target) != allowed.end()) return std::nullopt;
  // The reason lists what is allowed: lib reaching shell by "include" gives "lib may include
  // context", and context, whose list is empty, gives "context may include nothing".
  return std::string(folder) + " may " + std::string(verb) + " " + joined(allowed);
}

std::optional<std::string> platform_refusal(std::string_view folder, std::string_view verb) {
  if (folder == kPlatformFolder) return std::nullopt;
  if (verb == "include") return "only " + std::string(kPlatformFolder) + " includes GTK or WebKit headers";
  return "only " + std::string(kPlatformFolder) + " may " + std::string(verb) + " GTK or WebKit";
}

std::string describe(const Breach& breach) {
  return breach.file + ":" + std::to_string(breach.line) + ": \"" + breach.named + "\": " + breach.reason;
}

}  // namespace qv::folder_order
