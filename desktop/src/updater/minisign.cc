/*
 * Reads minisign public keys and signatures from text and verifies a message, in memory or behind
 * a file descriptor, with libsodium. The parsers split the text into lines, decode the base64 and
 * cut fixed-size fields out of the bytes. Verification compares key ids, then checks two
 * signatures: one over the message or its hash, and one over the first signature together with the
 * trusted comment. Text that may be wrapped in base64 goes through minisign_file_text before it is
 * parsed.
 */
#include "updater/minisign.h"

#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace qv::updater {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
// The space at the end belongs to the prefix, so that cutting it off leaves exactly the comment
// text that the global signature covers.
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

[[nodiscard]] std::expected<void, std::string> ensure_sodium() {
  // The static runs sodium_init() once, even with several threads, and keeps a failure for later
  // calls. A result of 1 means it was already initialised, hence the >= 0.
  static const bool ready = sodium_init() >= 0;
  if (!ready) return std::unexpected("the signature library could not be initialised");
  return {};
}

std::string_view trim(std::string_view text) {
  while (!text.empty() &&
         (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Gives nothing for blank text, for invalid or badly padded base64, and for text with anything
// left over after it.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  // Four characters give three bytes, and the extra 3 cover an incomplete group: the 56 characters
  // of a 42-byte key get room for 45.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium reports success even when it stops early at a foreign
  // character, so the stopping place is compared with the end of the text.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// The file's lines without their line ends; a final line end is optional, blank lines after the
// last are ignored.
std::vector<std::string_view> lines_of(std::string_view text) {
  // The views point into text's buffer, which must outlive them. "a\r\nb\n\n" first gives "a", "b"
  // and an empty line, and the last is then dropped.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    // Without a further line end, end is npos and substr takes all that remains.
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();
  return lines;
}

// The caller must have checked that N bytes can be read at from; the size comes from the
// destination alone.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, const std::uint8_t* from) {
  std::memcpy(out.data(), from, N);
}

// A signature by another key would fail the later check too, but comparing the ids first lets the
// message name both keys.
[[nodiscard]] std::expected<void, std::string> check_key_id(const MinisignPublicKey& key,
                                                            const MinisignSignature& signature) {
  if (signature.key_id != key.key_id) {
    return std::unexpected("the signature was made with key " + key_id_text(signature.key_id) +
                           ", not with the update key " + key_id_text(key.key_id));
  }
  return {};
}

// signed_bytes is the message itself for the legacy form and its hash for the prehashed one; the
// callers choose.
[[nodiscard]] std::expected<void, std::string> check_signatures(const MinisignPublicKey& key,
                                                                const MinisignSignature& signature,
                                                                std::span<const std::uint8_t> signed_bytes) {
  if (crypto_sign_verify_detached(signature.signature.data(), signed_bytes.data(), signed_bytes.size(),
                                  key.key.data()) != 0) {
    return std::unexpected(std::string("the signature does not match the file"));
  }
  // The global signature covers the 64 signature bytes followed by the trusted comment. A changed
  // comment therefore fails here even when the file itself matches.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) !=
      0) {
    return std::unexpected(std::string("the signature's trusted comment has been altered"));
  }
  return {};
}

[[nodiscard]] std::string os_text(int error) { return std::strerror(error); }

}  // namespace

// Text that already is a minisign file is returned unchanged, surrounding blanks included.
// Anything else must be base64 whose content starts with the untrusted comment.
std::expected<std::string, std::string> minisign_file_text(std::string_view text_or_base64) {
  std::string_view text = trim(text_or_base64);
  if (text.starts_with(kUntrustedPrefix)) return std::string(text_or_base64);
  auto decoded = decode_base64(text);
  if (!decoded) return std::unexpected(std::string("it is neither a minisign file nor base64"));
  std::string file(decoded->begin(), decoded->end());
  if (!trim(file).starts_with(kUntrustedPrefix)) {
    return std::unexpected(std::string("its base64 does not hold a minisign file"));
  }
  return file;
}

std::expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view file_text) {
  auto lines = lines_of(file_text);
  // Exactly two lines, so the bare key line without its comment is refused.
  if (lines.size() != 2 || !lines[0].starts_with(kUntrustedPrefix)) {
    return std::unexpected(std::string("a minisign public key has a comment line and a key line"));
  }
  auto bytes = decode_base64(lines[1]);
  // Two algorithm bytes, an 8-byte key id and a 32-byte key make 42, which puts the id at offset 2
  // and the key at offset 10 below.
  if (!bytes || bytes->size() != 2 + 8 + 32) return std::unexpected(std::string("the key line is not a minisign key"));
  if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    return std::unexpected(std::string("the key is not an Ed25519 minisign key"));
  }
  MinisignPublicKey key;
  copy_into(key.key_id, bytes->data() + 2);
  copy_into(key.key, bytes->data() + 10);
  return key;
}

std::expected<MinisignSignature, std::string> parse_minisign_signature(std::string_view file_text) {
  auto lines = lines_of(file_text);
  // The first comment is covered by neither signature and is not kept; only its prefix is checked.
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix)) {
    return std::unexpected(std::string(
        "a minisign signature has an untrusted comment, a signature, a trusted comment and a global signature"));
  }
  auto bytes = decode_base64(lines[1]);
  // The layout is that of the key line, with a 64-byte signature in place of the key: 74 bytes in
  // all.
  if (!bytes || bytes->size() != 2 + 8 + 64) return std::unexpected(std::string("the signature line is malformed"));
  MinisignSignature signature;
  // Only the case of the second letter tells the two forms apart, so the comparison must stay
  // case-sensitive.
  std::string_view algorithm(reinterpret_cast<const char*>(bytes->data()), 2);
  if (algorithm == "Ed") {
    signature.algorithm = MinisignAlgorithm::legacy;
  } else if (algorithm == "ED") {
    signature.algorithm = MinisignAlgorithm::prehashed;
  } else {
    return std::unexpected(std::string("the signature uses an unknown algorithm"));
  }
  copy_into(signature.key_id, bytes->data() + 2);
  copy_into(signature.signature, bytes->data() + 10);
  // Not trimmed, because blanks at the end of the comment are part of the signed bytes.
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  auto global = decode_base64(lines[3]);
  if (!global || global->size() != 64) return std::unexpected(std::string("the global signature is malformed"));
  copy_into(signature.global_signature, global->data());
  return signature;
}

// The id is read as a little-endian number and written in hexadecimal without leading zeros: the
// bytes 01 02 followed by six zeros give "201". The do-while makes sure that at least one digit is
// written.
std::string key_id_text(const std::array<std::uint8_t, 8>& key_id) {
  std::uint64_t value = 0;
  for (std::size_t i = key_id.size(); i-- > 0;) value = (value << 8) | key_id[i];
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 0xf]);
    value >>= 4;
  } while (value != 0);
  return text;
}

std::expected<void, std::string> verify_minisign(const MinisignPublicKey& key, const MinisignSignature& signature,
                                                 std::span<const std::uint8_t> message) {
  if (auto ready = ensure_sodium(); !ready) return ready;
  if (auto id = check_key_id(key, signature); !id) return id;
  if (signature.algorithm == MinisignAlgorithm::legacy) return check_signatures(key, signature, message);
  // The prehashed form signs the 64-byte unkeyed BLAKE2b hash of the message.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
  crypto_generichash(hash.data(), hash.size(), message.data(), message.size(), nullptr, 0);
  return check_signatures(key, signature, hash);
}

// Follows the same steps as verify_minisign but reads in pieces of 64 KiB. The prehashed form thus
// needs little memory for a file of any size, while the legacy form collects the whole file.
std::expected<void, std::string> verify_minisign_file(const MinisignPublicKey& key, const MinisignSignature& signature,
                                                      int fd) {
  if (auto ready = ensure_sodium(); !ready) return ready;
  if (auto id = check_key_id(key, signature); !id) return id;

  crypto_generichash_state state;
  // BLAKE2b mixes the output length into its result, so this length must match the one given to
  // the final call.
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::vector<std::uint8_t> whole;  // the legacy form signs the file itself
  std::vector<std::uint8_t> buffer(1 << 16);
  off_t offset = 0;
  for (;;) {
    // pread starts at offset 0 and leaves the descriptor's own position alone, so a file can be
    // verified through the descriptor it was just written with.
    ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
    // offset has not moved yet, so an interrupted read is repeated at the same place.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected("the downloaded file could not be read: " + os_text(errno));
    if (n == 0) break;
    // Advances by what was really read, so a short read loses nothing.
    offset += n;
    if (signature.algorithm == MinisignAlgorithm::legacy) {
      whole.insert(whole.end(), buffer.begin(), buffer.begin() + n);
    } else {
      crypto_generichash_update(&state, buffer.data(), static_cast<unsigned long long>(n));
    }
  }
  if (signature.algorithm == MinisignAlgorithm::legacy) return check_signatures(key, signature, whole);
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
  crypto_generichash_final(&state, hash.data(), hash.size());
  return check_signatures(key, signature, hash);
}

}  // namespace qv::updater
