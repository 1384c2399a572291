#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The folders of desktop/src in their order: a folder is a build target, and it includes the
// headers and links the libraries of its own folder and of the folders below it, never of a
// folder beside or above it. Only the platform folder reaches GTK and WebKit. The include check
// and the link check both read it from here.
namespace qv::folder_order {

// The files at the top of the source folder (main.cc) count as this folder.
inline constexpr std::string_view kTopFolder = "(top)";

// Only this folder includes GTK or WebKit headers and links their libraries.
inline constexpr std::string_view kPlatformFolder = "shell";

// Each folder and the folders it may reach besides its own.
[[nodiscard]] const std::map<std::string, std::vector<std::string>, std::less<>>& allowed_folders();

// Whether a header folder ("gtk" of <gtk/gtk.h>) is GTK's or WebKit's.
[[nodiscard]] bool is_platform_header_folder(std::string_view folder);

// Whether a pkg-config module ("gtk+-3.0", "webkit2gtk-4.1") or a library's name ("gtk-3") is
// GTK's or WebKit's.
[[nodiscard]] bool is_platform_library(std::string_view name);

// Why `folder` may not reach `target` (a folder of the source), or nothing when it may; `verb`
// says how ("include", "link").
[[nodiscard]] std::optional<std::string> refusal(std::string_view folder, std::string_view target,
                                                 std::string_view verb);

// Why `folder` may not reach GTK or WebKit, or nothing when it may.
[[nodiscard]] std::optional<std::string> platform_refusal(std::string_view folder, std::string_view verb);

// One include or link that the order refuses.
struct Breach {
  std::string file;  // relative to the folder that was checked: "lib/startup.cc", "src/lib/CMakeLists.txt"
  int line = 0;
  std::string named;  // the header as written between the quotes or brackets, or the library as linked
  std::string reason;

  friend bool operator==(const Breach&, const Breach&) = default;
};

// "lib/startup.cc:23: \"shell/application.h\": lib may include context", for a failure message.
[[nodiscard]] std::string describe(const Breach& breach);

}  // namespace qv::folder_order
