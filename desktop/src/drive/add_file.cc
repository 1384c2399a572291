#include "drive/add_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "drive/case_path.h"
#include "drive/regular_file.h"
#include "drive/sha256_file.h"
#include "lib/unique_fd.h"
#include "lib/utf8.h"
#include "lib/written_record.h"
#include "lib/expected_try.h"
#include "lib/os_error.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

ApiError drive_error(int error_number) { return api_error_from_display(codes::drive, os_error_text(error_number)); }
ApiError file_error(int error_number) { return api_error_from_display(codes::file, os_error_text(error_number)); }

std::expected<fs::path, int> canonical(std::string_view path) {
  std::error_code error;
  fs::path out = fs::canonical(fs::path(path), error);
  if (error) return std::unexpected(error.value());
  return out;
}

// The names of a path without "." and the empty name a trailing separator leaves.
std::vector<std::string> names_of(const fs::path& path) {
  std::vector<std::string> out;
  for (const fs::path& part : path) {
    std::string name = part.string();
    if (!name.empty() && name != ".") out.push_back(std::move(name));
  }
  return out;
}

// The names of `path` after those of `root`, when `root`'s names begin it, compared whole.
std::optional<std::vector<std::string>> names_below(const fs::path& root, const fs::path& path) {
  std::vector<std::string> root_names = names_of(root);
  std::vector<std::string> names = names_of(path);
  if (names.size() < root_names.size()) return std::nullopt;
  for (std::size_t i = 0; i < root_names.size(); ++i) {
    if (names[i] != root_names[i]) return std::nullopt;
  }
  return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(root_names.size()), names.end());
}

Result<void> copy_contents(int from, int to) {
  // The kernel copies within one file system without the data passing through here.
  for (;;) {
    ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (n > 0) continue;
    if (n == 0) return {};
    if (errno == EINTR) continue;
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
    return std::unexpected(drive_error(errno));
  }
  std::vector<char> buffer(1024 * 1024);
  for (;;) {
    ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(drive_error(errno));
    if (n == 0) return {};
    for (ssize_t written = 0; written < n;) {
      ssize_t w = ::write(to, buffer.data() + written, static_cast<std::size_t>(n - written));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return std::unexpected(drive_error(errno));
      written += w;
    }
  }
}

// Creates the first free name in `folder` exclusively and without following a link, so two
// adds of one name at once, or a link planted at a name, each move on to the next number.
Result<std::pair<fs::path, UniqueFd>> create_free_name(const fs::path& folder, const std::string& name,
                                                       mode_t mode) {
  for (std::uint64_t n = 1;; ++n) {
    fs::path candidate = folder / (n == 1 ? name : numbered_name(name, n));
    UniqueFd fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.valid()) return std::pair{std::move(candidate), std::move(fd)};
    if (errno != EEXIST) return std::unexpected(drive_error(errno));
  }
}

Result<fs::path> copy_into(const fs::path& folder, const fs::path& source, const std::string& name) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return std::unexpected(api_error_from_display(codes::drive, os_error_text(error)));

  auto from = open_regular_file(source);
  if (!from) return std::unexpected(file_failure_error(codes::drive, from.error()));
  struct stat info {};
  if (::fstat(from->get(), &info) != 0) return std::unexpected(drive_error(errno));

  QV_TRY(created, create_free_name(folder, name, info.st_mode & 0777));
  auto& [destination, to] = created;
  auto copied = copy_contents(from->get(), to.get());
  if (copied && to.close() != 0) copied = std::unexpected(drive_error(errno));
  if (!copied) {
    // The half-made copy is ours alone: the exclusive create guarantees no one else's file
    // lies at this name.
    to.reset();
    ::unlink(destination.c_str());
    return std::unexpected(copied.error());
  }
  return destination;
}

}  // namespace

void to_json(Json& out, const AddedFile& added) {
  out = written_record({{"relativePath", added.relativePath},
                        {"filename", added.filename},
                        {"size", added.size},
                        {"sha256", added.sha256},
                        {"inPlace", added.inPlace}});
}

std::string numbered_name(std::string_view name, std::uint64_t n) {
  std::size_t dot = name.rfind('.');
  bool has_extension = dot != std::string_view::npos && dot > 0;
  std::string_view stem = has_extension ? name.substr(0, dot) : name;
  std::string_view ext = has_extension ? name.substr(dot) : std::string_view{};
  std::string out(stem.empty() ? std::string_view("file") : stem);
  out += " (" + std::to_string(n) + ")";
  out += ext;
  return out;
}

Result<AddedFile> add_file_to_case_folder(std::string_view root, std::string_view subfolder, std::string_view file) {
  auto canonical_root = canonical(root);
  if (!canonical_root) return std::unexpected(errors::folder_unreachable());
  auto source = canonical(file);
  if (!source) return std::unexpected(file_error(source.error()));
  struct stat info {};
  if (::stat(source->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::unexpected(errors::not_a_file());
  std::string name = utf8::decode_lossy(source->filename().string());

  fs::path destination;
  bool in_place = names_below(*canonical_root, *source).has_value();
  if (in_place) {
    destination = *source;
  } else {
    QV_TRY(folder, resolve_in_case_folder(canonical_root->string(), subfolder));
    QV_TRY(copy, copy_into(folder, *source, name));
    destination = std::move(copy);
  }

  struct stat placed {};
  if (::stat(destination.c_str(), &placed) != 0) return std::unexpected(file_error(errno));
  auto sha256 = sha256_file_hex(destination);
  if (!sha256) return std::unexpected(file_failure_error(codes::file, sha256.error()));

  auto below = names_below(*canonical_root, destination);
  if (!below) return std::unexpected(errors::case_path_refused());
  std::string relative;
  for (const std::string& part : *below) {
    if (!relative.empty()) relative.push_back('/');
    relative += utf8::decode_lossy(part);
  }
  return AddedFile{
      .relativePath = std::move(relative),
      .filename = utf8::decode_lossy(destination.filename().string()),
      .size = static_cast<std::uint64_t>(placed.st_size),
      .sha256 = std::move(sha256).value(),
      .inPlace = in_place,
  };
}

}  // namespace qv
