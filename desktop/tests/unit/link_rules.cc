#include "tests/unit/link_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include "tests/unit/cmake_commands.h"

namespace qv::link_rules {
namespace {

namespace fs = std::filesystem;

using cmake_commands::Argument;
using cmake_commands::Command;
using folder_order::is_platform_library;
using folder_order::kTopFolder;
using folder_order::platform_refusal;
using folder_order::refusal;

// Words of target_link_libraries, target_include_directories and friends that name no library
// or folder.
constexpr std::array kKeywords = {"PUBLIC",  "PRIVATE",   "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                                  "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general", "SYSTEM",
                                  "BEFORE",  "AFTER"};
// Whose link_libraries in the project's own file links: every target of every folder.
constexpr std::string_view kEveryFolder = "(every folder)";

// Words of add_library and add_executable before their sources.
constexpr std::array kTargetKinds = {"STATIC", "SHARED", "MODULE",           "OBJECT",       "INTERFACE", "UNKNOWN",
                                     "IMPORTED", "GLOBAL", "EXCLUDE_FROM_ALL", "MACOSX_BUNDLE", "WIN32"};
// Words of pkg_check_modules before and among its modules.
constexpr std::array kModuleOptions = {"REQUIRED", "QUIET", "NO_CMAKE_PATH", "NO_CMAKE_ENVIRONMENT_PATH",
                                       "IMPORTED_TARGET", "GLOBAL"};

template <std::size_t N>
bool one_of(const std::array<const char*, N>& words, std::string_view word) {
  return std::ranges::find(words, word) != words.end();
}

bool inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A name whose value only CMake knows: a variable or a generator expression.
bool unreadable(std::string_view text) { return text.find('$') != std::string_view::npos; }

struct CMakeFile {
  std::string relative;  // to the project folder: "src/drive/CMakeLists.txt"
  fs::path list_folder;  // where the file is
  fs::path source_folder;  // CMake's current source folder: the nearest one with a CMakeLists.txt
  std::optional<std::string> folder;  // the folder of src/ that it speaks for; not the project's file
  std::vector<Command> commands;  // function and macro bodies left out: they run only where called
};

struct Reader {
  fs::path project;
  fs::path source;
  std::vector<CMakeFile> files;
  std::map<std::string, std::string, std::less<>> targets;  // a target of the source and its folder
  std::map<std::string, std::string, std::less<>> aliases;
  std::set<std::string, std::less<>> platform_prefixes;  // pkg-config prefixes of GTK or WebKit
  std::vector<Breach> breaches;
  std::vector<Link> links;

  void refuse(const CMakeFile& file, int line, std::string named, std::string reason) {
    breaches.push_back(Breach{file.relative, line, std::move(named), std::move(reason)});
  }

  std::string expanded(std::string text, const CMakeFile& file) const {
    const std::array<std::pair<std::string_view, std::string>, 4> variables = {{
        {"${PROJECT_SOURCE_DIR}", project.string()},
        {"${CMAKE_SOURCE_DIR}", project.string()},
        {"${CMAKE_CURRENT_SOURCE_DIR}", file.source_folder.string()},
        {"${CMAKE_CURRENT_LIST_DIR}", file.list_folder.string()},
    }};
    for (const auto& [name, value] : variables) {
      for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
      }
    }
    return text;
  }

  // Where below src/ a path lies, if it lies there.
  std::optional<fs::path> below_source(const std::string& text, const CMakeFile& file) const {
    fs::path path(expanded(text, file));
    if (unreadable(path.string())) return std::nullopt;
    if (path.is_relative()) path = file.source_folder / path;
    path = path.lexically_normal();
    if (!inside(path, source)) return std::nullopt;
    return path.lexically_relative(source);
  }

  // The folder of src/ that a file lies in: a file right in src/ is the top folder's.
  std::optional<std::string> folder_of_file(const std::string& text, const CMakeFile& file) const {
    auto relative = below_source(text, file);
    if (!relative) return std::nullopt;
    if (std::next(relative->begin()) == relative->end()) return std::string(kTopFolder);
    return relative->begin()->string();
  }

  std::string resolved(std::string_view name) const {
    std::string at(name);
    for (int hops = 0; hops < 16; ++hops) {
      auto alias = aliases.find(at);
      if (alias == aliases.end()) break;
      at = alias->second;
    }
    return at;
  }

  // The targets, aliases and GTK or WebKit modules that the files make.
  void define(const CMakeFile& file, const Command& command) {
    const auto& arguments = command.arguments;
    if (arguments.empty()) return;
    const std::string& name = arguments[0].text;
    if (command.name == "pkg_check_modules" || command.name == "pkg_search_module") {
      for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& module = arguments[i].text;
        if (one_of(kModuleOptions, module)) continue;
        if (is_platform_library(module.substr(0, module.find_first_of("<>=")))) platform_prefixes.insert(name);
      }
      return;
    }
    if (command.name != "add_library" && command.name != "add_executable" && command.name != "qv_add_tests") return;
    if (arguments.size() >= 3 && arguments[1].text == "ALIAS") {
      aliases[name] = arguments[2].text;
      return;
    }
    std::optional<std::string> folder = file.folder;
    if (!folder) {
      // The project's own file makes the program from src/main.cc: such a target is the folder's
      // that its first source lies in.
      for (std::size_t i = 1; i < arguments.size() && !folder; ++i) {
        if (!one_of(kTargetKinds, arguments[i].text)) folder = folder_of_file(arguments[i].text, file);
      }
      if (!folder) return;
    }
    if (unreadable(name)) return refuse(file, command.line, name, "a target the check cannot read: write its name");
    targets[name] = *folder;
  }

  void check_library(const CMakeFile& file, const std::optional<std::string>& owner, const Argument& argument) {
    std::string_view list = argument.text;
    // CMake splits a list at ';', and a library list given in quotes is linked item by item too.
    for (std::size_t start = 0; start <= list.size();) {
      std::size_t end = std::min(list.find(';', start), list.size());
      std::string item(list.substr(start, end - start));
      start = end + 1;
      if (item.empty() || one_of(kKeywords, item)) continue;
      links.push_back(Link{owner.value_or(std::string(kEveryFolder)), item});
      // Without an owner the link reaches every target of the project, of every folder.
      auto reason = [&](const std::string& target_folder) -> std::optional<std::string> {
        if (!owner) return "links every target of the project: link " + target_folder + " where it is needed";
        return refusal(*owner, target_folder, "link");
      };
      auto platform = [&]() -> std::optional<std::string> {
        if (!owner) return "links every target of the project with GTK or WebKit";
        return platform_refusal(*owner, "link");
      };
      std::optional<std::string> why;
      if (unreadable(item)) {
        why = "a library the check cannot read: name it";
      } else if (auto target = targets.find(resolved(item)); target != targets.end()) {
        why = reason(target->second);
      } else if (auto scope = item.find("::"); scope != std::string::npos) {
        const std::string space = item.substr(0, scope);
        const std::string name = item.substr(scope + 2);
        const bool gtk = space == "PkgConfig" ? platform_prefixes.contains(name) || is_platform_library(lower(name))
                                              : is_platform_library(lower(space)) || is_platform_library(lower(name));
        if (gtk) why = platform();
      } else if (item.starts_with("qv_") || item.starts_with("quorvane")) {
        why = item + " is not a library of the source";
      } else if (is_platform_library(item)) {
        why = platform();
      }
      if (why) refuse(file, argument.line, item, *why);
    }
  }

  void check_include_folder(const CMakeFile& file, const Argument& argument) {
    if (one_of(kKeywords, argument.text)) return;
    // src/ itself is every folder's include folder; a folder inside it would let a header be
    // named without its folder, where the include check cannot tell whose it is.
    if (below_source(argument.text, file)) {
      refuse(file, argument.line, argument.text,
             "an include folder inside a folder of the source: a header is named from the source folder");
    }
  }

  // The owner of a target named in a command, or nothing (with a breach when the file speaks for
  // a folder of src/ and the target is not one of the source's).
  std::optional<std::string> owner_of(const CMakeFile& file, const Command& command) {
    const std::string& name = command.arguments[0].text;
    if (auto target = targets.find(resolved(name)); target != targets.end()) return target->second;
    if (file.folder) {
      refuse(file, command.line, name,
             unreadable(name) ? "a target the check cannot read: write its name" : name + " is not a target of the source");
    }
    return std::nullopt;
  }

  void check(const CMakeFile& file, const Command& command) {
    const auto& arguments = command.arguments;
    if (command.name == "target_link_libraries" && !arguments.empty()) {
      auto owner = owner_of(file, command);
      if (!owner) return;
      for (std::size_t i = 1; i < arguments.size(); ++i) check_library(file, owner, arguments[i]);
    } else if (command.name == "qv_add_tests" && !arguments.empty()) {
      auto owner = owner_of(file, command);
      if (!owner) return;
      bool libraries = false;
      for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i].text == "LIBS" || arguments[i].text == "SOURCES") {
          libraries = arguments[i].text == "LIBS";
        } else if (libraries) {
          check_library(file, owner, arguments[i]);
        }
      }
    } else if (command.name == "link_libraries") {
      for (const Argument& argument : arguments) check_library(file, file.folder, argument);
    } else if (command.name == "target_include_directories" && !arguments.empty()) {
      if (!file.folder && !targets.contains(resolved(arguments[0].text))) return;
      for (std::size_t i = 1; i < arguments.size(); ++i) check_include_folder(file, arguments[i]);
    } else if (command.name == "include_directories") {
      for (const Argument& argument : arguments) check_include_folder(file, argument);
    }
  }
};

std::expected<std::vector<Command>, std::string> read_commands(const fs::path& path, const std::string& relative) {
  std::ifstream in(path);
  if (!in) return std::unexpected("cannot read " + relative);
  std::stringstream text;
  text << in.rdbuf();
  auto commands = cmake_commands::parse(text.str());
  if (!commands) return std::unexpected(relative + ": " + commands.error());
  std::vector<Command> kept;
  int body = 0;
  for (Command& command : *commands) {
    if (command.name == "function" || command.name == "macro") {
      ++body;
    } else if (command.name == "endfunction" || command.name == "endmacro") {
      body = std::max(0, body - 1);
    } else if (body == 0) {
      kept.push_back(std::move(command));
    }
  }
  return kept;
}

}  // namespace

std::expected<Scan, std::string> scan(const fs::path& project_root) {
  std::error_code error;
  fs::path project = fs::absolute(project_root, error).lexically_normal();
  if (project.filename().empty()) project = project.parent_path();
  const fs::path source = project / "src";
  if (!fs::is_regular_file(project / "CMakeLists.txt", error)) {
    return std::unexpected(project_root.string() + " holds no CMakeLists.txt");
  }
  if (!fs::is_directory(source, error)) return std::unexpected(project_root.string() + " holds no src folder");

  Scan result;
  result.files.push_back("CMakeLists.txt");
  for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (it->is_regular_file(error) && (path.filename() == "CMakeLists.txt" || path.extension() == ".cmake")) {
      result.files.push_back(path.lexically_relative(project).generic_string());
    }
  }
  if (error) return std::unexpected("cannot list " + source.string() + ": " + error.message());
  std::ranges::sort(result.files);

  Reader reader{project, source, {}, {}, {}, {}, {}, {}};
  for (const std::string& relative : result.files) {
    CMakeFile file;
    file.relative = relative;
    file.list_folder = (project / relative).parent_path();
    file.source_folder = file.list_folder;
    while (file.source_folder != project && !fs::is_regular_file(file.source_folder / "CMakeLists.txt", error)) {
      file.source_folder = file.source_folder.parent_path();
    }
    if (relative != "CMakeLists.txt") {
      const fs::path below = fs::path(relative).lexically_relative("src");
      file.folder = std::next(below.begin()) == below.end() ? std::string(kTopFolder) : below.begin()->string();
    }
    auto commands = read_commands(project / relative, relative);
    if (!commands) return std::unexpected(commands.error());
    file.commands = std::move(*commands);
    reader.files.push_back(std::move(file));
  }
  for (const CMakeFile& file : reader.files) {
    for (const Command& command : file.commands) reader.define(file, command);
  }
  for (const CMakeFile& file : reader.files) {
    for (const Command& command : file.commands) reader.check(file, command);
  }

  // In the order of the files, then of lines.
  auto position = [&](const Breach& breach) {
    auto file = std::ranges::find(result.files, breach.file) - result.files.begin();
    return std::pair{file, breach.line};
  };
  std::ranges::stable_sort(reader.breaches, {}, position);
  result.breaches = std::move(reader.breaches);
  result.links = std::move(reader.links);
  return result;
}

}  // namespace qv::link_rules
