#include "drive/sha256_file.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <semaphore>
#include <system_error>
#include <thread>
#include <vector>

namespace qv {
namespace {

struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

constexpr std::size_t kBufferSize = 1024 * 1024;
// A second thread pays for its start (tens of microseconds) only over a few pieces.
constexpr std::uint64_t kReadAheadFrom = 4 * kBufferSize;

// One read: the bytes it gave (none at the end), or the system's error number.
struct Piece {
  std::size_t bytes = 0;
  int error = 0;
};

Piece read_piece(int fd, unsigned char* into, std::size_t want) {
  for (;;) {
    ssize_t n = ::read(fd, into, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Piece{0, errno};
    return Piece{static_cast<std::size_t>(n), 0};
  }
}

// How many bytes the file holds after where `fd` stands, as far as its size says now.
std::uint64_t bytes_after(int fd) {
  struct stat status {};
  off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (::fstat(fd, &status) != 0 || at < 0 || status.st_size <= at) return 0;
  return static_cast<std::uint64_t>(status.st_size - at);
}

// Reads the rest of the file on a thread of its own into two buffers in turn, so that the next
// piece is read while this one is hashed. Even from the page cache a read is a copy, a tenth to
// a fifth of the time a piece takes to hash where the processor hashes without SHA instructions;
// read in turn with the hashing, that adds to every file's time, and a read from the disk more. The reader stops at the
// end, at the limit or at a failure, so the descriptor is left where reading in turn leaves it.
class ReadAhead {
 public:
  // The caller holds the first buffer, with the piece read before; the reader fills the other.
  ReadAhead(int fd, std::uint64_t left, std::array<std::vector<unsigned char>, 2>& buffers)
      : fd_(fd), left_(left), buffers_(buffers), thread_([this] { read_all(); }) {}
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  ~ReadAhead() { thread_.join(); }

  // Gives back the buffer just hashed and waits for the next piece, which stays the caller's
  // until the next call: its bytes are in `buffer()`.
  Piece next() {
    free_.release();
    filled_.acquire();
    current_ ^= 1;
    return pieces_[current_];
  }
  [[nodiscard]] const unsigned char* buffer() const { return buffers_[current_].data(); }

 private:
  void read_all() {
    for (std::size_t index = 1;; index ^= 1) {
      free_.acquire();
      std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffers_[index].size(), left_));
      Piece piece = want == 0 ? Piece{} : read_piece(fd_, buffers_[index].data(), want);
      pieces_[index] = piece;
      filled_.release();
      if (piece.bytes == 0) return;
      left_ -= piece.bytes;
    }
  }

  int fd_;
  std::uint64_t left_;
  std::array<std::vector<unsigned char>, 2>& buffers_;
  std::array<Piece, 2> pieces_{};
  std::size_t current_ = 0;
  // The reader starts with the buffer the caller does not hold; the caller's gives it back with
  // its first `next()`.
  std::counting_semaphore<2> free_{1};
  std::counting_semaphore<2> filled_{0};
  std::thread thread_;
};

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
  std::array<std::vector<unsigned char>, 2> buffers{std::vector<unsigned char>(kBufferSize), {}};
  std::uint64_t left = limit.value_or(UINT64_MAX);
  auto want = [&] { return static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, left)); };

  // The first piece is read here: a file that fits in it (most of them) needs no second thread.
  Piece piece = left == 0 ? Piece{} : read_piece(fd, buffers[0].data(), want());
  if (piece.error != 0) return std::unexpected(FileFailure{piece.error});
  std::unique_ptr<ReadAhead> ahead;
  if (piece.bytes > 0 && (left -= piece.bytes) > 0 && std::min(left, bytes_after(fd)) >= kReadAheadFrom) {
    try {
      buffers[1].resize(kBufferSize);
      ahead = std::make_unique<ReadAhead>(fd, left, buffers);
    } catch (const std::system_error&) {
      // No thread to spare: the rest is read in turn with the hashing.
    } catch (const std::bad_alloc&) {
    }
  }
  const unsigned char* bytes = buffers[0].data();
  while (piece.bytes > 0) {
    EVP_DigestUpdate(context.get(), bytes, piece.bytes);
    if (ahead) {
      piece = ahead->next();
      bytes = ahead->buffer();
    } else {
      piece = left == 0 ? Piece{} : read_piece(fd, buffers[0].data(), want());
      left -= piece.bytes;
    }
    if (piece.error != 0) return std::unexpected(FileFailure{piece.error});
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
