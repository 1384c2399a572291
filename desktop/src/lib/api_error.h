#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

using Json = nlohmann::json;

// The one error value that the fallible commands hand back to a page.
struct ApiError {
  std::uint16_t status = 0;
  std::string code;
  std::string message;
  // Present only for the service's "duplicate" answer (JSON null when the answer named none).
  std::optional<Json> duplicateOf;

  friend bool operator==(const ApiError&, const ApiError&) = default;
};

template <typename T>
using Result = std::expected<T, ApiError>;

[[nodiscard]] ApiError api_error(std::uint16_t status, std::string_view code, std::string_view message);
[[nodiscard]] ApiError api_error_with_message(std::uint16_t status, std::string_view code, std::string&& message);
// Status 0 with the failure's own text, for local failures (I/O, archive, task runtime).
[[nodiscard]] ApiError api_error_from_display(std::string_view code, std::string_view failure_text);

// The record as the page receives it: members in ascending order of name, "duplicateOf" only
// when present.
[[nodiscard]] Json serialize_api_error(const ApiError& error);

// The fixed codes, statuses and messages that the native commands produce. The service's own
// codes pass through as the service sent them.
namespace codes {
inline constexpr std::string_view signed_out = "signed_out";
inline constexpr std::string_view missing = "missing";
inline constexpr std::string_view conflict = "conflict";
inline constexpr std::string_view bad_path = "bad_path";
inline constexpr std::string_view bad_method = "bad_method";
inline constexpr std::string_view bad_response = "bad_response";
inline constexpr std::string_view bad_server = "bad_server";
inline constexpr std::string_view browser = "browser";
inline constexpr std::string_view cache = "cache";
inline constexpr std::string_view callback = "callback";
inline constexpr std::string_view drive = "drive";
inline constexpr std::string_view file = "file";
inline constexpr std::string_view http = "http";
inline constexpr std::string_view keychain = "keychain";
inline constexpr std::string_view network = "network";
inline constexpr std::string_view offline = "offline";
inline constexpr std::string_view state = "state";
inline constexpr std::string_view timeout = "timeout";
inline constexpr std::string_view too_large = "too_large";
}  // namespace codes

namespace errors {
// Errors whose status and message are fixed.
[[nodiscard]] ApiError signed_out();                // 401 "Signed out."
[[nodiscard]] ApiError api_path_refused();          // "Only Desktop API paths are allowed."
[[nodiscard]] ApiError case_path_refused();         // "That path is outside the case folder."
[[nodiscard]] ApiError unknown_method();            // "Unknown method."
[[nodiscard]] ApiError invalid_server();            // "That server address isn't valid."
[[nodiscard]] ApiError server_needs_https();        // "The server must use https."
[[nodiscard]] ApiError folder_unreachable();        // "offline": "The case folder isn't reachable."
[[nodiscard]] ApiError file_missing();              // 404 "The file isn't in the case folder any more."
[[nodiscard]] ApiError not_a_file();                // "file": "That isn't a file."
[[nodiscard]] ApiError upload_too_large();          // "Files over 100 MB can't be added."
[[nodiscard]] ApiError multipart_too_large();       // "Files over 100 MB can't be read."
[[nodiscard]] ApiError upload_kept_dropping();      // "network": "The connection kept dropping. ..."
[[nodiscard]] ApiError no_upload_id();              // "bad_response": "No upload id."
[[nodiscard]] ApiError upload_refused();            // 409 "The upload was refused."
[[nodiscard]] ApiError upload_out_of_step();        // 409 "The upload got out of step. Retry it."
[[nodiscard]] ApiError sign_in_state_mismatch();    // "state": "Sign-in didn't match. Try again."
[[nodiscard]] ApiError no_sign_in_code();           // "callback": "No sign-in code came back."
[[nodiscard]] ApiError sign_in_timed_out();         // "timeout": "Sign-in timed out. Try again."
// The sign-in page's error parameter: 403, "Sign-in was cancelled." for "access_denied".
[[nodiscard]] ApiError sign_in_refused(std::string_view callback_error);
// "network": "Can't reach Quorvane: " and the transport's text.
[[nodiscard]] ApiError unreachable(std::string_view transport_text);
// "http": "The server answered <status>."
[[nodiscard]] std::string server_answered(std::uint16_t status);
}  // namespace errors

}  // namespace qv
