/*
 * Turns random bytes from the kernel, or from the process id and a counter when the kernel gives
 * none, into hexadecimal text.
 */
#include "drive/random_hex.h"

#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace qv {

std::string random_hex(std::size_t digits) {
  // Rounded up for odd counts: 5 digits take 3 bytes, which spell 6 characters, and the final
  // resize drops the last.
  std::string bytes((digits + 1) / 2, '\0');
  if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    // Without the random source the names still differ within and between processes.
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t fallback = (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter;
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(fallback >> (8 * (i % 8)));
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
  }
  out.resize(digits);
  return out;
}

}  // namespace qv
