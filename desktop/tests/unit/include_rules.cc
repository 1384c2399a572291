/*
 * Walks a source folder and checks each #include line of its files against the folder order.
 * scan() lists and sorts the files, include_directive() picks the name out of a line, and
 * include_refusal() decides whether that name may be used. To decide, it looks for the header on
 * disk through find_header(), so an include is judged by the folder its file lies in and not just
 * by its spelling. Nothing is preprocessed: lines are read one by one, and conditions around them
 * play no part.
 */
#include "tests/unit/include_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace qv::include_rules {
namespace {

namespace fs = std::filesystem;

using folder_order::is_platform_header_folder;
using folder_order::platform_refusal;
using folder_order::refusal;

// Only the last extension is compared, so a template such as "version.h.in" is covered by ".in".
constexpr std::array kSourceExtensions = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".in"};

bool is_source(const fs::path& path) {
  return std::ranges::find(kSourceExtensions, path.extension().string()) != kSourceExtensions.end();
}

// "lib/startup.cc" gives "lib", and "main.cc", which has no slash, gives the top folder's name.
// The path must be relative to the source folder and use forward slashes.
std::string folder_of_file(std::string_view relative) {
  auto slash = relative.find('/');
  return slash == std::string_view::npos ? std::string(kTopFolder) : std::string(relative.substr(0, slash));
}

// One #include line: the name between its quotes or brackets, or the text of a macro include.
struct Directive {
  enum class Form { quoted, angled, macro } form;
  std::string name;
};

std::optional<Directive> include_directive(std::string_view line) {
  auto skip_blanks = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_blanks();
  // An include behind "//" does not start with "#" and is passed over here.
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skip_blanks();
  // "include_next" reaches the same files.
  if (line.starts_with("include_next")) {
    // Tested before "include", which is the start of this word; in the other order the underscore
    // check below would drop the line.
    line.remove_prefix(12);
  } else if (line.starts_with("include")) {
    line.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  if (!line.empty() && (std::isalnum(static_cast<unsigned char>(line.front())) || line.front() == '_')) {
    return std::nullopt;  // "#includes", "#include_guard": another word
  }
  skip_blanks();
  const char opening = line.empty() ? '\0' : line.front();
  if (opening == '"' || opening == '<') {
    auto end = line.find(opening == '"' ? '"' : '>', 1);
    if (end != std::string_view::npos) {
      return Directive{opening == '"' ? Directive::Form::quoted : Directive::Form::angled,
                       std::string(line.substr(1, end - 1))};
    }
  }
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  // Whatever is not a closed quoted or angled name ends up here, including a name with its closing
  // mark missing, and is later refused as a macro include.
  return Directive{Directive::Form::macro, std::string(line)};
}

// Matches ".." only as a whole part of the path: "server/../shell/menu_bar.h" climbs, while a file
// name that merely contains two dots does not.
bool climbs(std::string_view name) {
  return name == ".." || name.starts_with("../") || name.ends_with("/..") || name.find("/../") != std::string_view::npos;
}

// Where the file an include names was found: in the source folder (`relative` to it), elsewhere
// in the project, or nowhere here (a system header, or one the build writes).
struct Found {
  enum class Where { source, project, nowhere } where = Where::nowhere;
  std::string relative;
};

// Works on the text of the paths alone, so both must be normalized first. With the folder "p/src",
// "p/src/lib/a.h" becomes "lib/a.h" and is inside, while "p/tests/a.h" becomes "../tests/a.h" and
// is not.
bool inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Takes the first candidate that exists: beside the including file for the quoted form, then the
// source folder, then the project folder, which is taken to be the source folder's parent. The
// last one lets <src/shell/menu_bar.h> be recognized as a header of shell and <tests/helper.h> as
// a file outside the source.
Found find_header(const fs::path& source_root, const fs::path& including_folder, const Directive& directive) {
  const fs::path name(directive.name);
  std::vector<fs::path> candidates;
  if (name.is_absolute()) {
    candidates.push_back(name);
  } else {
    if (directive.form == Directive::Form::quoted) candidates.push_back(including_folder / name);
    candidates.push_back(source_root / name);
    candidates.push_back(source_root.parent_path() / name);
  }
  std::error_code error;
  for (const fs::path& candidate : candidates) {
    if (!fs::is_regular_file(candidate, error)) continue;
    const fs::path file = candidate.lexically_normal();
    if (inside(file, source_root)) return Found{Found::Where::source, file.lexically_relative(source_root).generic_string()};
    if (inside(file, source_root.parent_path())) return Found{Found::Where::project, {}};
    return Found{};
  }
  return Found{};
}

// A folder that is on disk but not in the table counts too, so that refusal() can report that it
// has no place in the order.
bool is_source_folder(const fs::path& source_root, const std::string& name) {
  std::error_code error;
  return allowed_folders().contains(name) || fs::is_directory(source_root / name, error);
}

// Why a file of `folder` may not have this include, or nothing when it may.
std::optional<std::string> include_refusal(const fs::path& source_root, const std::string& file,
                                           const Directive& directive) {
  if (directive.form == Directive::Form::macro) {
    return "an include through a macro, which the check cannot follow: name the header";
  }
  const std::string& name = directive.name;
  // Refused by its spelling before any lookup, even if the path would lead back to an allowed
  // folder.
  if (climbs(name)) return "an include names its file from the source folder, never by climbing out of one";
  const std::string folder = folder_of_file(file);
  const auto slash = name.find('/');
  const std::string first = slash == std::string::npos ? std::string() : name.substr(0, slash);
  // Decided by the name before the disk is searched, so the answer is the same whether or not the
  // platform's headers are installed.
  if (is_platform_header_folder(first)) return platform_refusal(folder, "include");

  const Found found = find_header(source_root, (source_root / file).parent_path(), directive);
  std::string target;
  switch (found.where) {
    case Found::Where::source:
      target = folder_of_file(found.relative);
      break;
    case Found::Where::project:
      return "a file of the project outside the source folder";
    case Found::Where::nowhere:
      if (!first.empty() && is_source_folder(source_root, first)) {
        target = first;  // a header still to be written, or one the build writes
      } else if (!first.empty() && directive.form == Directive::Form::quoted) {
        // The quoted form is held to the source's own folders, so "vendor/thing.h" is refused when
        // no such file or folder is found, while an angled name like <sys/types.h> passes as a
        // system header.
        return first + " is not a folder of the source";
      } else {
        return std::nullopt;  // a system header, or one beside the file that the build writes
      }
      break;
  }
  return refusal(folder, target, "include");
}

}  // namespace

std::expected<Scan, std::string> scan(const fs::path& source_root) {
  std::error_code error;
  if (!fs::is_directory(source_root, error)) return std::unexpected(source_root.string() + " is not a folder");
  fs::path root = fs::absolute(source_root, error).lexically_normal();
  // A trailing slash leaves an empty last part, and parent_path() would then give the source
  // folder itself. find_header() relies on it giving the project folder.
  if (root.filename().empty()) root = root.parent_path();  // "src/" as "src"
  Scan result;
  // The overloads that take an error code keep a folder that cannot be listed from throwing; the
  // loop stops and the failure is returned below.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && is_source(it->path())) {
      result.files.push_back(it->path().lexically_relative(root).generic_string());
    }
  }
  if (error) return std::unexpected("cannot list " + source_root.string() + ": " + error.message());
  // The order of a directory walk is unspecified, so sorting keeps the list of breaches the same
  // from run to run.
  std::ranges::sort(result.files);

  for (const std::string& file : result.files) {
    std::ifstream in(root / file);
    // A file that cannot be opened fails the whole scan, so it cannot pass for one without
    // breaches.
    if (!in) return std::unexpected("cannot read " + file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      auto directive = include_directive(text);
      if (!directive) continue;
      // An include gives at most one breach, with the first reason found.
      if (auto why = include_refusal(root, file, *directive)) {
        result.breaches.push_back(Breach{file, number, directive->name, *why});
      }
    }
  }
  return result;
}

}  // namespace qv::include_rules
