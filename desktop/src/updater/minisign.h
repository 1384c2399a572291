#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace qv::updater {

// A minisign public key: the key file's second line decoded, "Ed" + key id + Ed25519 key.
struct MinisignPublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
  friend bool operator==(const MinisignPublicKey&, const MinisignPublicKey&) = default;
};

enum class MinisignAlgorithm {
  legacy,     // "Ed": Ed25519 over the file itself
  prehashed,  // "ED": Ed25519 over the file's BLAKE2b-512 hash
};

// A minisign signature file: untrusted comment, the signature line, the trusted comment and the
// global signature over the signature and the trusted comment's text.
struct MinisignSignature {
  MinisignAlgorithm algorithm = MinisignAlgorithm::prehashed;
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // the text after "trusted comment: "
  std::array<std::uint8_t, 64> global_signature{};
};

// Reads the text of a minisign file given either as the text itself or as its base64 (the form
// the configuration and the update manifest carry).
[[nodiscard]] std::expected<std::string, std::string> minisign_file_text(std::string_view text_or_base64);

// Parse the key file's or the signature file's text.
[[nodiscard]] std::expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view file_text);
[[nodiscard]] std::expected<MinisignSignature, std::string> parse_minisign_signature(std::string_view file_text);

// The key id as minisign prints it: the little-endian number in upper-case hexadecimal.
[[nodiscard]] std::string key_id_text(const std::array<std::uint8_t, 8>& key_id);

// Verifies `signature` of `message` against `key`: the key ids must match, the file's signature
// and the trusted comment's global signature must both verify.
[[nodiscard]] std::expected<void, std::string> verify_minisign(const MinisignPublicKey& key,
                                                               const MinisignSignature& signature,
                                                               std::span<const std::uint8_t> message);

// As verify_minisign, reading the message from the start of the open file `fd` (left open). A
// prehashed signature is checked without holding the file in memory.
[[nodiscard]] std::expected<void, std::string> verify_minisign_file(const MinisignPublicKey& key,
                                                                    const MinisignSignature& signature, int fd);

}  // namespace qv::updater
