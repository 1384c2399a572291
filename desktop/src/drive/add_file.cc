#include "drive/add_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "drive/beneath.h"
#include "drive/case_path.h"
#include "drive/free_name.h"
#include "drive/regular_file.h"
#include "drive/sha256_file.h"
#include "drive/temporary_file.h"
#include "lib/unique_fd.h"
#include "lib/utf8.h"
#include "lib/written_record.h"
#include "lib/expected_try.h"
#include "lib/os_error.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The copy goes in pieces of this size, each one call of the kernel's copy.
constexpr std::size_t kPieceBytes = 8 * 1024 * 1024;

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

void tell(const AddObserver& observe, AddStep step) {
  if (observe) observe(step);
}

Result<void> copy_contents(int from, int to, const AddObserver& observe) {
  // The kernel copies within one file system without the data passing through here.
  for (;;) {
    ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, kPieceBytes, 0);
    if (n > 0) {
      tell(observe, AddStep::piece_copied);
      continue;
    }
    if (n == 0) return {};
    if (errno == EINTR) continue;
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
    return std::unexpected(drive_error(errno));
  }
  std::vector<char> buffer(1024 * 1024);
  std::size_t in_piece = 0;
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
    in_piece += static_cast<std::size_t>(n);
    if (in_piece >= kPieceBytes) {
      in_piece = 0;
      tell(observe, AddStep::piece_copied);
    }
  }
}

// The copy in `folder`, written and flushed under a temporary name, then placed under the
// first free name of `name`.
struct Copy {
  std::string name;
  UniqueFd fd;  // the copy's, for reading it back
};

Result<Copy> copy_into(int folder, const fs::path& source, const std::string& name, const AddObserver& observe) {
  auto from = open_regular_file(source);
  if (!from) return std::unexpected(file_failure_error(codes::drive, from.error()));
  struct stat info {};
  if (::fstat(from->get(), &info) != 0) return std::unexpected(drive_error(errno));

  clear_left_behind_temporaries(folder);
  // Leaving here before it is placed removes the half-made copy.
  auto temporary = create_temporary(folder, info.st_mode & 0777);
  if (!temporary) return std::unexpected(file_failure_error(codes::drive, temporary.error()));
  tell(observe, AddStep::copy_started);
  QV_TRY_VOID(copy_contents(from->get(), temporary->fd(), observe));
  // Nothing takes the evidence's name before all of it is on the disk.
  if (::fsync(temporary->fd()) != 0) return std::unexpected(drive_error(errno));
  tell(observe, AddStep::copy_flushed);
  auto free = place_under_free_name(folder, temporary->name(), name);
  if (!free) return std::unexpected(file_failure_error(codes::drive, free.error()));
  tell(observe, AddStep::placed);
  return Copy{std::move(free).value(), std::move(*temporary).placed()};
}

}  // namespace

void to_json(Json& out, const AddedFile& added) {
  out = written_record({{"relativePath", added.relativePath},
                        {"filename", added.filename},
                        {"size", added.size},
                        {"sha256", added.sha256},
                        {"inPlace", added.inPlace}});
}

Result<AddedFile> add_file_to_case_folder(std::string_view root, std::string_view subfolder, std::string_view file,
                                          const AddObserver& observe) {
  auto canonical_root = canonical(root);
  if (!canonical_root) return std::unexpected(errors::folder_unreachable());
  auto source = canonical(file);
  if (!source) return std::unexpected(file_error(source.error()));
  struct stat info {};
  if (::stat(source->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::unexpected(errors::not_a_file());

  fs::path destination;
  UniqueFd placed;
  bool in_place = names_below(*canonical_root, *source).has_value();
  if (in_place) {
    destination = *source;
    auto opened = open_regular_file(destination);
    if (!opened) return std::unexpected(file_failure_error(codes::file, opened.error()));
    placed = std::move(opened).value();
  } else {
    QV_TRY(folder_path, resolve_in_case_folder(canonical_root->string(), subfolder));
    auto folder = enter_case_folder(*canonical_root, case_path_names(subfolder), MissingFolders::create);
    if (!folder) return std::unexpected(file_failure_error(codes::drive, folder.error()));
    // A name the other commands reach by the path answered, short enough for the folder even
    // where an invalid byte of the source's name grew into a three-byte replacement character.
    std::string name = fitted_name(name_the_guard_reads_whole(utf8::decode_lossy(source->filename().string())));
    QV_TRY(copy, copy_into(folder->get(), *source, name, observe));
    destination = folder_path / copy.name;
    placed = std::move(copy.fd);
  }

  // The size and the hash are the copy's own, read back from the file that took the name.
  struct stat placed_info {};
  if (::fstat(placed.get(), &placed_info) != 0) return std::unexpected(file_error(errno));
  if (::lseek(placed.get(), 0, SEEK_SET) != 0) return std::unexpected(file_error(errno));
  auto sha256 = sha256_fd_hex(placed.get());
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
      .size = static_cast<std::uint64_t>(placed_info.st_size),
      .sha256 = std::move(sha256).value(),
      .inPlace = in_place,
  };
}

}  // namespace qv
