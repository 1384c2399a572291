#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lib/api_error.h"

namespace qv {

// What a page sent with a call: a JSON object of arguments, or raw bytes.
using Payload = std::variant<Json, std::vector<std::uint8_t>>;

// A command's answer: the value that resolves the page's promise, or the one that rejects it.
using Answer = std::expected<Json, Json>;

// The shell's own rejection texts.
[[nodiscard]] std::string command_not_found_text(std::string_view command);
[[nodiscard]] std::string invalid_argument_text(std::string_view command, std::string_view key,
                                                std::string_view reason);

// An array of integers from 0 to 255 as bytes; otherwise the reason it is not one. The one rule
// for bytes from a page, whether sent as a bytes payload or as an argument.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> read_byte_array(const Json& array);

// Reads a command's arguments by key with the typed readers. Every failure is the shell's
// invalid-arguments text naming the command and the key, ready to reject the call with.
class Args {
 public:
  Args(std::string_view command, const Payload& payload) : command_(command), payload_(payload) {}

  [[nodiscard]] std::expected<std::string, Json> text(std::string_view key) const;
  [[nodiscard]] std::expected<std::optional<std::string>, Json> optional_text(std::string_view key) const;
  [[nodiscard]] std::expected<Json, Json> value(std::string_view key) const;
  [[nodiscard]] std::expected<std::optional<Json>, Json> optional_value(std::string_view key) const;
  [[nodiscard]] std::expected<std::vector<std::uint8_t>, Json> bytes(std::string_view key) const;

  [[nodiscard]] std::string_view command() const { return command_; }

 private:
  // The member under key, nullptr when absent; or the rejection for a bytes payload.
  [[nodiscard]] std::expected<const Json*, Json> member(std::string_view key) const;
  [[nodiscard]] Json invalid(std::string_view key, std::string_view reason) const;

  std::string_view command_;
  const Payload& payload_;
};

// The rejection value for a command's own error record.
[[nodiscard]] inline Json reject_with(const ApiError& error) { return serialize_api_error(error); }

// Turns a command body's result into the page's answer.
template <typename T>
[[nodiscard]] Answer answer_from(Result<T>&& result) {
  if (!result) return std::unexpected(serialize_api_error(result.error()));
  if constexpr (std::is_void_v<T>) {
    return Json(nullptr);
  } else {
    return Json(std::move(result).value());
  }
}

// For the window commands, which reject with a plain text.
[[nodiscard]] inline Answer answer_from(std::expected<void, std::string>&& result) {
  if (!result) return std::unexpected(Json(std::move(result).error()));
  return Json(nullptr);
}

}  // namespace qv
