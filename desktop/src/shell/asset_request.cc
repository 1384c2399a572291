#include "shell/asset_request.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <deque>
#include <climits>
#include <optional>
#include <system_error>

namespace qv::shell {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct TypeEntry {
  std::string_view extension;
  std::string_view type;
  bool inert;
};

// Types that WebKit would run as documents (HTML, XML, SVG, scripts) go out as plain text, so
// a file in a case folder can never become a page beside ours.
constexpr std::array kTypes{
    TypeEntry{"pdf", "application/pdf", false},   TypeEntry{"png", "image/png", false},
    TypeEntry{"jpg", "image/jpeg", false},        TypeEntry{"jpeg", "image/jpeg", false},
    TypeEntry{"gif", "image/gif", false},         TypeEntry{"webp", "image/webp", false},
    TypeEntry{"bmp", "image/bmp", false},         TypeEntry{"ico", "image/x-icon", false},
    TypeEntry{"tif", "image/tiff", false},        TypeEntry{"tiff", "image/tiff", false},
    TypeEntry{"heic", "image/heic", false},       TypeEntry{"avif", "image/avif", false},
    TypeEntry{"mp4", "video/mp4", false},         TypeEntry{"m4v", "video/mp4", false},
    TypeEntry{"webm", "video/webm", false},       TypeEntry{"mov", "video/quicktime", false},
    TypeEntry{"mp3", "audio/mpeg", false},        TypeEntry{"m4a", "audio/mp4", false},
    TypeEntry{"wav", "audio/wav", false},         TypeEntry{"ogg", "audio/ogg", false},
    TypeEntry{"txt", "text/plain", false},        TypeEntry{"csv", "text/csv", false},
    TypeEntry{"json", "application/json", false}, TypeEntry{"css", "text/css", false},
    TypeEntry{"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", false},
    TypeEntry{"doc", "application/msword", false}, TypeEntry{"rtf", "application/rtf", false},
    TypeEntry{"zip", "application/zip", false},
    TypeEntry{"html", "text/plain", true},        TypeEntry{"htm", "text/plain", true},
    TypeEntry{"xhtml", "text/plain", true},       TypeEntry{"xml", "text/plain", true},
    TypeEntry{"svg", "text/plain", true},         TypeEntry{"svgz", "text/plain", true},
    TypeEntry{"js", "text/plain", true},          TypeEntry{"mjs", "text/plain", true},
    TypeEntry{"xsl", "text/plain", true},         TypeEntry{"xslt", "text/plain", true},
};

// As the kernel allows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::deque<std::string> components(std::string_view path) {
  std::deque<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) out.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

std::string fd_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::optional<std::string> read_link(int fd) {
  std::string target(PATH_MAX, '\0');
  // An O_PATH descriptor of the link itself, with an empty name: the link's own text.
  ssize_t length = ::readlinkat(fd, "", target.data(), target.size());
  if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// Walks `path` from the root without the system following any link: an O_PATH descriptor of
// the last component, which is not a link.
std::expected<UniqueFd, AssetRefusal> walk_without_following(const std::string& path) {
  UniqueFd root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!root.valid()) return std::unexpected(AssetRefusal::not_found);
  UniqueFd folder(::dup(root.get()));
  if (!folder.valid()) return std::unexpected(AssetRefusal::not_found);
  std::deque<std::string> pending = components(path);
  int links = 0;
  while (!pending.empty()) {
    std::string name = std::move(pending.front());
    pending.pop_front();
    if (name == ".") continue;
    UniqueFd entry(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.valid()) return std::unexpected(AssetRefusal::not_found);
    struct stat info {};
    if (::fstat(entry.get(), &info) != 0) return std::unexpected(AssetRefusal::not_found);
    if (S_ISLNK(info.st_mode)) {
      auto target = read_link(entry.get());
      if (!target || target->empty() || ++links > kMaxLinks) return std::unexpected(AssetRefusal::not_found);
      std::deque<std::string> spliced = components(*target);
      pending.insert(pending.begin(), spliced.begin(), spliced.end());
      if (target->front() == '/') {
        folder = UniqueFd(::dup(root.get()));
        if (!folder.valid()) return std::unexpected(AssetRefusal::not_found);
      }
      continue;
    }
    if (pending.empty()) return entry;
    if (!S_ISDIR(info.st_mode)) return std::unexpected(AssetRefusal::not_found);
    folder = std::move(entry);
  }
  // The path named a folder (or the root): not a file.
  return std::unexpected(AssetRefusal::not_found);
}

// Percent-decodes an address's path; nothing for a malformed escape or an encoded NUL.
std::expected<std::string, AssetRefusal> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::unexpected(AssetRefusal::bad_address);
    int high = hex_value(text[i + 1]);
    int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::unexpected(AssetRefusal::bad_address);
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  if (out.find('\0') != std::string::npos) return std::unexpected(AssetRefusal::bad_address);
  return out;
}

// The content type by extension, and whether the type can be an active document.
AssetFile typed_asset(std::filesystem::path path) {
  std::string extension = path.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const TypeEntry& entry : kTypes) {
    if (entry.extension == extension) return AssetFile{std::move(path), std::string(entry.type), entry.inert};
  }
  return AssetFile{std::move(path), "application/octet-stream", false};
}

// The encoded path of "asset://localhost/<encoded path>", or nothing for any other address: only
// that host names files, and a query or fragment is not part of the name.
std::optional<std::string_view> encoded_path(std::string_view address) {
  constexpr std::string_view kOrigin = "asset://localhost/";
  if (!address.starts_with(kOrigin)) return std::nullopt;
  address.remove_prefix(kOrigin.size());
  return address.substr(0, address.find_first_of("?#"));
}

}  // namespace

std::expected<OpenedAsset, AssetRefusal> open_asset(const AssetScope& scope, std::string_view address) {
  auto encoded = encoded_path(address);
  if (!encoded) return std::unexpected(AssetRefusal::bad_address);
  auto decoded = percent_decode(*encoded);
  if (!decoded) return std::unexpected(decoded.error());
  std::filesystem::path path(*decoded);
  if (!path.is_absolute()) return std::unexpected(AssetRefusal::bad_address);
  if (!scope.is_allowed(path)) return std::unexpected(AssetRefusal::forbidden);

  auto found = walk_without_following(*decoded);
  if (!found) return std::unexpected(found.error());
  struct stat info {};
  // Only a regular file is ever opened for reading: a FIFO or a device is not even touched.
  if (::fstat(found->get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::unexpected(AssetRefusal::not_found);
  // Where the file really is, by the descriptor: links were followed by the walk, not by name.
  std::error_code error;
  std::filesystem::path real = std::filesystem::read_symlink(fd_path(found->get()), error);
  if (error) return std::unexpected(AssetRefusal::not_found);
  if (!scope.is_allowed(real)) return std::unexpected(AssetRefusal::forbidden);
  // The same file, opened for reading through the descriptor that names it.
  UniqueFd readable(::open(fd_path(found->get()).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!readable.valid()) return std::unexpected(AssetRefusal::not_found);
  struct stat opened {};
  if (::fstat(readable.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != info.st_ino ||
      opened.st_dev != info.st_dev) {
    return std::unexpected(AssetRefusal::not_found);
  }
  // Reads of a regular file never wait on a writer; the flag is only for the open.
  ::fcntl(readable.get(), F_SETFL, ::fcntl(readable.get(), F_GETFL) & ~O_NONBLOCK);
  return OpenedAsset{std::move(readable), typed_asset(std::move(real)), static_cast<std::uint64_t>(opened.st_size)};
}

}  // namespace qv::shell
