#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A URL's host as the WHATWG URL Standard parses and serialises it.
namespace qv {

enum class HostKind {
  special,  // http, https and the other special schemes: domains, IPv4 and IPv6
  opaque,   // every other scheme: IPv6, else the text with forbidden code points refused
};

// The serialised host, or nullopt when the standard's host parser fails. A domain is
// percent-decoded, mapped to lower-case ASCII (UTS #46 through ICU when it is not plain ASCII)
// and read as an IPv4 address when its last label is a number.
[[nodiscard]] std::optional<std::string> parse_host(std::string_view input, HostKind kind);

[[nodiscard]] std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::string_view input);
[[nodiscard]] std::string serialize_ipv6(const std::array<std::uint16_t, 8>& address);
[[nodiscard]] std::optional<std::uint32_t> parse_ipv4(std::string_view input);

}  // namespace qv
