#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::updater {

// Whether the updater may fetch from `url`: https to any host, plain http only to the loopback
// interface (127.0.0.0/8, ::1, localhost).
[[nodiscard]] std::expected<void, std::string> check_update_address(std::string_view url);
// http or https to the loopback interface.
[[nodiscard]] bool is_loopback_address(std::string_view url);

struct FetchLimits {
  std::chrono::seconds total;  // the whole transfer, answer included
  std::uint64_t max_bytes;     // a longer answer fails
};

// The manifest: small and quick.
inline constexpr FetchLimits kManifestLimits{std::chrono::seconds(30), 1 << 20};
// The installer: a large file on a possibly slow line.
inline constexpr FetchLimits kInstallerLimits{std::chrono::minutes(30), std::uint64_t{1} << 30};

// Bytes received so far and, when the server said, how many there are in all.
using TransferProgress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;

// GET `url` and return its body. Follows redirects to https addresses; an answer outside
// 200-299 fails. TLS is checked against the system's certificate store; proxies come from the
// environment (https_proxy, http_proxy, no_proxy) as libcurl reads them.
[[nodiscard]] std::expected<std::string, std::string> fetch_text(const std::string& url, const FetchLimits& limits);

// As fetch_text, writing the body to the open file `fd` as it arrives.
[[nodiscard]] std::expected<void, std::string> fetch_to_file(const std::string& url, int fd, const FetchLimits& limits,
                                                             const TransferProgress& progress);

}  // namespace qv::updater
