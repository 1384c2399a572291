#include "drive/sha256_file.h"

#include <fcntl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qv {
namespace {

struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

constexpr std::size_t kBufferSize = 1024 * 1024;

}  // namespace

FileResult<std::string> sha256_file_hex(const std::filesystem::path& path, std::optional<std::uint64_t> limit) {
  auto fd = open_regular_file(path);
  if (!fd) return std::unexpected(fd.error());
  return sha256_fd_hex(fd->get(), limit);
}

FileResult<std::string> sha256_fd_hex(int fd, std::optional<std::uint64_t> limit) {
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

  DigestContext context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
    return std::unexpected(FileFailure{ENOMEM});
  }
  std::vector<unsigned char> buffer(kBufferSize);
  std::uint64_t left = limit.value_or(UINT64_MAX);
  while (left > 0) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), left));
    ssize_t n = ::read(fd, buffer.data(), want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(FileFailure{errno});
    if (n == 0) break;
    EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(n));
    left -= static_cast<std::uint64_t>(n);
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_length = 0;
  EVP_DigestFinal_ex(context.get(), digest, &digest_length);

  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest_length * 2);
  for (unsigned int i = 0; i < digest_length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace qv
