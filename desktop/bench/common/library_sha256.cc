/*
 * Hashes through OpenSSL's EVP interface, either as a timed run over one memory buffer or piece by
 * piece into a hexadecimal digest. A Sha256 object owns one context from constructor to
 * destructor: update may be called many times, then hex once, since finalising ends the digest.
 */
#include "bench/common/library_sha256.h"

#include <openssl/evp.h>

#include <chrono>
#include <vector>

namespace qv::bench {

double library_sha256_seconds(std::size_t buffers) {
  std::vector<unsigned char> buffer(1 << 20);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<unsigned char>(i * 131 + 7);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The buffer is allocated and filled by now, so only digest work is timed; 1024 buffers make 1
  // GiB.
  auto start = std::chrono::steady_clock::now();
  EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
  for (std::size_t i = 0; i < buffers; ++i) EVP_DigestUpdate(context, buffer.data(), buffer.size());
  EVP_DigestFinal_ex(context, digest, &length);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EVP_MD_CTX_free(context);
  return took.count();
}

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(context_), EVP_sha256(), nullptr);
}

Sha256::~Sha256() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(context_)); }

void Sha256::update(std::span<const char> bytes) {
  EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context_), bytes.data(), bytes.size());
}

std::string Sha256::hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(context_), digest, &length);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xa3 becomes "a" then "3", so a 32-byte digest gives 64 characters.
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 15];
  }
  return text;
}

}  // namespace qv::bench
