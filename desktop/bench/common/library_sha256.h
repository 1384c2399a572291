#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace qv::bench {

// OpenSSL's own SHA-256 rate on this CPU, as `openssl speed -evp sha256 -bytes 1048576`
// measures it: one EVP digest fed `buffers` times with the same 1 MiB buffer, in this process,
// with no file and no process start. Answers the seconds taken.
[[nodiscard]] double library_sha256_seconds(std::size_t buffers);

// The SHA-256 of `bytes` in lower-case hexadecimal, through the same EVP interface.
class Sha256 {
 public:
  Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  ~Sha256();
  void update(std::span<const char> bytes);
  [[nodiscard]] std::string hex();

 private:
  void* context_;
};

}  // namespace qv::bench
