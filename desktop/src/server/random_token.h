#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Base64url (RFC 4648 section 5) without padding.
[[nodiscard]] std::string base64url(std::string_view bytes);

// `byte_count` bytes from the cryptographically secure generator as base64url: 16 bytes give
// 22 characters, 64 give 86.
[[nodiscard]] std::string random_token(std::size_t byte_count);

// The PKCE S256 challenge of a verifier: base64url of its SHA-256.
[[nodiscard]] std::string pkce_challenge(std::string_view verifier);

}  // namespace qv
