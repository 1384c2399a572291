/*
 * Writes body pieces to a file opened on demand and keeps the first failure, which finish reports
 * again. The sink captures this, so the object must outlive the transfer.
 */
#include "server/download_sink.h"

#include <unistd.h>

#include <cerrno>

#include "lib/os_error.h"

namespace qv {

bool DownloadSink::fail(int error_number) {
  if (!failure_) failure_ = api_error_from_display(code_, os_error_text(error_number));
  return false;
}

bool DownloadSink::ensure_open() {
  // Set before the attempt, opened_ means that opening was tried: a failed open is not repeated.
  if (opened_) return !failure_;
  opened_ = true;
  auto fd = open_();
  if (!fd) {
    failure_ = std::move(fd).error();
    return false;
  }
  fd_ = std::move(fd).value();
  return true;
}

BodySink DownloadSink::sink() {
  return [this](std::string_view bytes) {
    if (!ensure_open()) return false;
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return fail(errno);
      // A write may take only part of the bytes; the loop goes on with the rest.
      bytes.remove_prefix(static_cast<std::size_t>(n));
      written_ += static_cast<std::uint64_t>(n);
    }
    return true;
  };
}

Result<void> DownloadSink::finish() {
  if (!ensure_open()) return std::unexpected(*failure_);
  if (fd_.valid() && fd_.close() != 0) {
    fail(errno);
    return std::unexpected(*failure_);
  }
  return {};
}

}  // namespace qv
