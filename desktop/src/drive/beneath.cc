#include "drive/beneath.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <optional>
#include <utility>

#include "drive/case_path.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Beyond this many links one path is taken to loop, as the system does.
constexpr int kMostLinks = 40;

std::unexpected<FileFailure> failed(int error_number) { return std::unexpected(FileFailure{error_number}); }
std::unexpected<FileFailure> outside() { return std::unexpected(FileFailure{FileFailure::kOutsideFolder}); }

// A link's target is a system path: only "/" separates its names.
std::vector<std::string> link_names(std::string_view target) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < target.size()) {
    std::size_t end = target.find('/', start);
    if (end == std::string_view::npos) end = target.size();
    if (end > start) out.emplace_back(target.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

FileResult<std::string> read_link(int folder, const char* name) {
  char target[PATH_MAX];
  ssize_t length = ::readlinkat(folder, name, target, sizeof target);
  if (length < 0) return failed(errno);
  if (static_cast<std::size_t>(length) == sizeof target) return failed(ENAMETOOLONG);
  return std::string(target, static_cast<std::size_t>(length));
}

// One walk from the case folder down: the folders entered so far, each held open, so that ".."
// steps back to a folder already checked instead of asking the disk for a parent.
class Walk {
 public:
  static FileResult<Walk> start(const fs::path& root) {
    UniqueFd fd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return failed(errno);
    return Walk(std::move(fd), root);
  }

  [[nodiscard]] int current() const { return entered_.empty() ? root_.get() : entered_.back().get(); }

  void add_names(const std::vector<std::string>& names) { pending_.insert(pending_.begin(), names.begin(), names.end()); }

  [[nodiscard]] bool done() const { return pending_.empty(); }
  [[nodiscard]] bool at_last_name() const { return pending_.size() == 1; }
  [[nodiscard]] const std::string& next() const { return pending_.front(); }
  std::string take() {
    std::string name = std::move(pending_.front());
    pending_.pop_front();
    return name;
  }

  // "." stays, ".." steps back; false when ".." would climb above the case folder.
  [[nodiscard]] bool step_in_place(const std::string& name) {
    if (name == ".") return true;
    if (entered_.empty()) return false;
    entered_.pop_back();
    return true;
  }

  // Puts the target of the link that `name` was in front of the names still to walk.
  FileResult<void> follow_link(const std::string& target) {
    if (++links_ > kMostLinks) return failed(ELOOP);
    if (target.empty()) return failed(ENOENT);
    if (target.front() != '/') {
      add_names(link_names(target));
      return {};
    }
    // An absolute target counts only when it begins with the case folder's canonical form;
    // the walk then goes on from the folder itself.
    auto below = names_below_root(target);
    if (!below) return outside();
    entered_.clear();
    add_names(*below);
    return {};
  }

  // Enters the folder `name` of the current folder, a link to one resolved as above.
  FileResult<void> enter(const std::string& name, MissingFolders missing, std::vector<MadeFolder>* made) {
    UniqueFd fd(::openat(current(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid() && errno == ENOENT && missing == MissingFolders::create) {
      if (::mkdirat(current(), name.c_str(), 0777) == 0) {
        if (made != nullptr) made->push_back(MadeFolder{UniqueFd(::fcntl(current(), F_DUPFD_CLOEXEC, 0)), name});
      } else if (errno != EEXIST) {
        return failed(errno);
      }
      fd = UniqueFd(::openat(current(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    }
    if (!fd.valid()) return failed(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return failed(errno);
    if (S_ISLNK(info.st_mode)) {
      auto target = read_link(fd.get(), "");
      if (!target) return std::unexpected(target.error());
      return follow_link(*target);
    }
    if (!S_ISDIR(info.st_mode)) return failed(ENOTDIR);
    entered_.push_back(std::move(fd));
    return {};
  }

  // Walks every name but the last, which it leaves in front.
  FileResult<void> walk_to_last(MissingFolders missing, std::vector<MadeFolder>* made) {
    while (!done() && !(at_last_name() && next() != "." && next() != "..")) {
      std::string name = take();
      if (name == "." || name == "..") {
        if (!step_in_place(name)) return outside();
        continue;
      }
      if (auto entered = enter(name, missing, made); !entered) return entered;
    }
    return {};
  }

 private:
  Walk(UniqueFd root, fs::path root_path) : root_(std::move(root)), root_path_(std::move(root_path)) {}

  std::optional<std::vector<std::string>> names_below_root(const std::string& target) {
    if (!canonical_root_) {
      std::error_code error;
      fs::path canonical = fs::canonical(root_path_, error);
      if (error) return std::nullopt;
      canonical_root_ = link_names(canonical.string());
    }
    std::vector<std::string> names = link_names(target);
    std::size_t at = 0;
    for (const std::string& root_name : *canonical_root_) {
      while (at < names.size() && names[at] == ".") ++at;
      if (at == names.size() || names[at] != root_name) return std::nullopt;
      ++at;
    }
    return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(at), names.end());
  }

  UniqueFd root_;
  fs::path root_path_;
  std::optional<std::vector<std::string>> canonical_root_;
  std::vector<UniqueFd> entered_;
  std::deque<std::string> pending_;
  int links_ = 0;
};

}  // namespace

FileResult<UniqueFd> open_in_case_folder(const CasePath& path, int flags) {
  auto walk = Walk::start(path.root);
  if (!walk) return std::unexpected(walk.error());
  walk->add_names(case_path_names(path.relative));
  for (;;) {
    if (auto walked = walk->walk_to_last(MissingFolders::fail, nullptr); !walked) return std::unexpected(walked.error());
    // A path that ends in a folder's own name ("", ".", "a/..") opens that folder.
    std::string name = walk->done() ? std::string(".") : walk->take();
    UniqueFd fd(::openat(walk->current(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid() && errno != ELOOP) return failed(errno);
    if (fd.valid()) {
      // O_PATH opens a link itself instead of refusing it.
      struct stat info {};
      if ((flags & O_PATH) == 0) return fd;
      if (::fstat(fd.get(), &info) != 0) return failed(errno);
      if (!S_ISLNK(info.st_mode)) return fd;
    }
    auto target = read_link(walk->current(), name.c_str());
    if (!target) return failed(target.error().error_number == EINVAL ? ELOOP : target.error().error_number);
    if (auto followed = walk->follow_link(*target); !followed) return std::unexpected(followed.error());
  }
}

FileResult<UniqueFd> open_regular_in_case_folder(const CasePath& path) {
  auto fd = open_in_case_folder(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (!fd) return fd;
  return as_regular_file(std::move(fd).value());
}

FileResult<UniqueFd> enter_case_folder(const fs::path& root, const std::vector<std::string>& names,
                                       MissingFolders missing, std::vector<MadeFolder>* made) {
  auto walk = Walk::start(root);
  if (!walk) return std::unexpected(walk.error());
  walk->add_names(names);
  for (;;) {
    if (auto walked = walk->walk_to_last(missing, made); !walked) return std::unexpected(walked.error());
    if (walk->done()) break;
    if (auto entered = walk->enter(walk->take(), missing, made); !entered) return std::unexpected(entered.error());
  }
  UniqueFd fd(::fcntl(walk->current(), F_DUPFD_CLOEXEC, 0));
  if (!fd.valid()) return failed(errno);
  return fd;
}

}  // namespace qv
