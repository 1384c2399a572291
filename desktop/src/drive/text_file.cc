#include "drive/text_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <cerrno>
#include <functional>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "drive/regular_file.h"
#include "lib/unique_fd.h"
#include "lib/utf8.h"
#include "lib/os_error.h"

namespace qv {
namespace {

ApiError text_file_too_large() {
  return api_error(0, codes::too_large,
                   "Files over " + std::to_string(kLargestTextFile / (1024 * 1024)) + " MB can't be read.");
}

ApiError drive_error(int error_number) { return api_error_from_display(codes::drive, os_error_text(error_number)); }

// Writes that share a temporary sibling must not interleave; a fixed set of locks chosen by
// the sibling's name keeps that without a table that grows.
std::mutex& lock_for(const std::filesystem::path& sibling) {
  static std::array<std::mutex, 64> locks;
  std::size_t slot = std::hash<std::string>{}(sibling.lexically_normal().string()) % locks.size();
  return locks[slot];
}

Result<void> write_all(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(drive_error(errno));
    written += static_cast<std::size_t>(n);
  }
  return {};
}

// A name no other file has: a few random bytes in hexadecimal.
std::string random_suffix() {
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t fallback = (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter;
    std::memcpy(bytes, &fallback, sizeof bytes);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : bytes) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
  }
  return out;
}

// A new file of our own beside `target`, created exclusively so that nothing already there is
// opened, truncated or removed: the usual sibling when that name is free and is not the
// target itself (a target named "notes.partial" is its own sibling), else the sibling's stem
// with a random part, still ending in ".partial".
Result<std::pair<std::filesystem::path, UniqueFd>> create_fresh_sibling(const std::filesystem::path& target) {
  std::filesystem::path usual = temporary_sibling(target);
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::filesystem::path candidate = usual;
    if (attempt > 0 || usual.filename() == target.filename()) {
      std::string stem = usual.filename().string();
      stem.resize(stem.size() - std::string_view(".partial").size());
      candidate = usual.parent_path() / (stem + "-" + random_suffix() + ".partial");
    }
    UniqueFd fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.valid()) return std::pair{std::move(candidate), std::move(fd)};
    if (errno != EEXIST) return std::unexpected(drive_error(errno));
  }
  return std::unexpected(drive_error(EEXIST));
}

// Creates the folders of `folder` that are missing, one by one, and notes which this call made,
// so that a write that fails can take them away again.
Result<void> create_folders(const std::filesystem::path& folder, std::vector<std::filesystem::path>& made) {
  std::filesystem::path prefix;
  for (const auto& component : folder) {
    prefix /= component;
    if (::mkdir(prefix.c_str(), 0777) == 0) {
      made.push_back(prefix);
    } else if (errno != EEXIST) {
      return std::unexpected(drive_error(errno));
    }
  }
  return {};
}

// Removes what a failed write made: its temporary file when it lies in a folder the write
// created (where it would otherwise keep that folder), then those folders, deepest first.
// rmdir leaves any folder that something else has put a file in since.
std::filesystem::path normal_folder(const std::filesystem::path& folder) {
  std::filesystem::path normal = folder.lexically_normal();
  // "a/b/." normalises to "a/b/"; the folder is "a/b" all the same.
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

void undo_folders(const std::vector<std::filesystem::path>& made, const std::filesystem::path& sibling) {
  if (made.empty()) return;
  if (!sibling.empty()) {
    for (const auto& folder : made) {
      if (normal_folder(sibling.parent_path()) == normal_folder(folder)) ::unlink(sibling.c_str());
    }
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
}

}  // namespace

std::filesystem::path temporary_sibling(const std::filesystem::path& target) {
  std::string name = target.filename().string();
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  name += ".partial";
  return target.parent_path() / name;
}

Result<void> write_text_atomically(const std::filesystem::path& target, std::string_view text) {
  std::vector<std::filesystem::path> made;
  std::filesystem::path sibling;
  auto written = [&]() -> Result<void> {
    if (target.has_parent_path()) {
      if (auto folders = create_folders(target.parent_path(), made); !folders) return folders;
    }
    std::lock_guard serialised(lock_for(temporary_sibling(target)));
    auto fresh = create_fresh_sibling(target);
    if (!fresh) return std::unexpected(fresh.error());
    sibling = fresh->first;
    UniqueFd& fd = fresh->second;
    if (auto all = write_all(fd.get(), text); !all) return all;
    // The rename must never expose a file whose blocks have not reached the disk.
    if (::fsync(fd.get()) != 0) return std::unexpected(drive_error(errno));
    if (fd.close() != 0) return std::unexpected(drive_error(errno));
    if (::rename(sibling.c_str(), target.c_str()) != 0) return std::unexpected(drive_error(errno));
    return {};
  }();
  if (!written) undo_folders(made, sibling);
  return written;
}

Result<std::optional<std::string>> read_text_file(const std::filesystem::path& path) {
  auto fd = open_regular_file(path);
  if (!fd) {
    if (fd.error().not_found()) return std::optional<std::string>{};
    return std::unexpected(file_failure_error(codes::file, fd.error()));
  }
  // Drafts are small; a file of any size must not take the memory with it.
  struct stat info {};
  if (::fstat(fd->get(), &info) != 0) return std::unexpected(file_failure_error(codes::file, FileFailure{errno}));
  if (static_cast<std::uint64_t>(info.st_size) > kLargestTextFile) return std::unexpected(text_file_too_large());
  auto bytes = read_to_end(fd->get(), kLargestTextFile + 1);
  if (!bytes) return std::unexpected(file_failure_error(codes::file, bytes.error()));
  if (bytes->size() > kLargestTextFile) return std::unexpected(text_file_too_large());
  if (!utf8::is_valid(*bytes)) {
    return std::unexpected(api_error_from_display(codes::file, "stream did not contain valid UTF-8"));
  }
  return std::optional<std::string>(std::move(bytes).value());
}

}  // namespace qv
