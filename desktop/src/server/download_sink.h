#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lib/api_error.h"
#include "lib/unique_fd.h"
#include "server/http_client.h"

namespace qv {

// Writes a download's body to its file as it arrives, so that no answer is held in memory
// whole. The file is opened at the first bytes (or at `finish` for an empty body), so an
// answer that never succeeds leaves no file behind.
class DownloadSink {
 public:
  using Opener = std::function<std::expected<UniqueFd, ApiError>()>;

  // `code` is the command's error code for a failed write: "cache" or "file".
  DownloadSink(std::string_view code, Opener open) : code_(code), open_(std::move(open)) {}
  DownloadSink(const DownloadSink&) = delete;
  DownloadSink& operator=(const DownloadSink&) = delete;

  // For HttpClient::send; stops the transfer at the first failure to open or write.
  [[nodiscard]] BodySink sink();
  // Opens the file if no bytes came, and closes it; the first failure of all, if any.
  [[nodiscard]] Result<void> finish();

  // The failure that stopped the transfer, when it was ours rather than the network's.
  [[nodiscard]] const std::optional<ApiError>& failure() const { return failure_; }
  [[nodiscard]] bool opened() const { return opened_; }
  [[nodiscard]] std::uint64_t written() const { return written_; }

 private:
  bool ensure_open();
  bool fail(int error_number);
  std::string code_;
  Opener open_;
  UniqueFd fd_;
  bool opened_ = false;
  std::uint64_t written_ = 0;
  std::optional<ApiError> failure_;
};

}  // namespace qv
