/*
 * Fetches a web address with libcurl, into a string or an open file, within limits on time and
 * size. fetch_text and fetch_to_file each set a destination in a Transfer and pass it to perform,
 * which checks the address, configures a new handle and blocks until the transfer ends. Meanwhile
 * libcurl calls on_body and on_progress with that same Transfer, so it has to outlive the call. A
 * reason that on_body leaves there takes precedence over libcurl's own error.
 */
#include "updater/http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

#include "context/user_agent.h"

namespace qv::updater {
namespace {

// libcurl's objects must be released by its own functions, which these deleters do on every return
// path.
struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, EasyDeleter>;

struct UrlDeleter {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using CurlUrl = std::unique_ptr<CURLU, UrlDeleter>;

// For strings handed out by curl_url_get, which the caller owns and must release with curl_free.
struct CurlText {
  void operator()(char* text) const { curl_free(text); }
};
using CurlString = std::unique_ptr<char, CurlText>;

// Reached from both url_parts and perform, so callers need no set-up order; call_once also covers
// several threads arriving together.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlParts {
  std::string scheme;
  std::string host;
};

// Gives nothing for text libcurl cannot parse. With no flags set a scheme is required, so
// "example.com/x" fails here.
std::optional<UrlParts> url_parts(std::string_view url) {
  init_curl_once();
  CurlUrl handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return std::nullopt;
  // Owned before the next call, so the early return below still releases it.
  CurlString scheme_text(scheme);
  if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return std::nullopt;
  CurlString host_text(host);
  UrlParts parts{scheme_text.get(), host_text.get()};
  // Lets "LOCALHOST" match in is_loopback_host. The cast matters because tolower is undefined for
  // negative values.
  for (char& c : parts.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return parts;
}

bool is_loopback_host(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // curl writes IPv4 addresses in their dotted four-part form.
  if (!host.starts_with("127.")) return false;
  int parts = 1;
  for (char c : host) {
    if (c == '.') {
      ++parts;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return parts == 4;
}

// State shared between perform and the two callbacks. A set text wins over fd; progress stays null
// for fetch_text.
struct Transfer {
  std::string* text = nullptr;  // or
  int fd = -1;
  std::uint64_t received = 0;
  std::uint64_t max_bytes = 0;
  std::string failure;
  const TransferProgress* progress = nullptr;
  std::uint64_t reported = 0;
  // Lets a first report of 0 bytes through, which would otherwise look the same as the initial
  // value of reported.
  bool reported_any = false;
};

// libcurl's write callback; the unnamed argument is always 1, so size is the byte count. Returning
// any other number than size makes libcurl abort the transfer.
std::size_t on_body(char* data, std::size_t, std::size_t size, void* raw) {
  auto& transfer = *static_cast<Transfer*>(raw);
  // Checked before anything is stored, and it works when the server declares no length. With a
  // limit of 1048576 and 1048000 received, 576 more bytes are taken and 577 are refused.
  if (transfer.received + size > transfer.max_bytes) {
    transfer.failure = "the answer is larger than " + std::to_string(transfer.max_bytes) + " bytes";
    return 0;
  }
  if (transfer.text != nullptr) {
    transfer.text->append(data, size);
  } else {
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (written < size) {
      ssize_t n = ::write(transfer.fd, data + written, size - written);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        transfer.failure = std::string("the download could not be written: ") + std::strerror(errno);
        return 0;
      }
      written += static_cast<std::size_t>(n);
    }
  }
  transfer.received += size;
  return size;
}

// Returns 0 throughout, as any other value would abort the transfer. libcurl calls this often, so
// unchanged counts are dropped; a total of 0 means the size is unknown and is passed on as no
// value.
int on_progress(void* raw, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(raw);
  if (transfer.progress == nullptr || !*transfer.progress) return 0;
  auto received = static_cast<std::uint64_t>(now);
  if (transfer.reported_any && received == transfer.reported) return 0;
  transfer.reported = received;
  transfer.reported_any = true;
  (*transfer.progress)(received,
                       total > 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(total)) : std::nullopt);
  return 0;
}

std::expected<void, std::string> perform(const std::string& url, Transfer& transfer, const FetchLimits& limits) {
  if (auto allowed = check_update_address(url); !allowed) return allowed;
  init_curl_once();
  CurlEasy curl(curl_easy_init());
  if (!curl) return std::unexpected(std::string("the HTTP client could not be set up"));
  char error[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  // Keeps libcurl from using signals for timeouts, which is needed in a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, user_agent().c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  // check_update_address sees only the first address; this holds for each redirect after it, so
  // even a loopback http address can only lead on to https.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // Turns a status of 400 or more into an error; without it the error page would be delivered as
  // the body.
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(limits.total.count()));
  // A stalled line fails before the whole time is used up.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
  // Refuses a declared length over the limit before the body arrives; on_body catches answers that
  // declare none.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // Progress is off by default, and on_progress would not be called without this.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &on_progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  // Has to be set before the transfer starts: at its initial 0, on_body would refuse the first
  // byte.
  transfer.max_bytes = limits.max_bytes;

  CURLcode code = curl_easy_perform(h);
  if (code == CURLE_OK) return {};
  // Comes first because an abort by on_body reaches here only as a general write error.
  if (!transfer.failure.empty()) return std::unexpected(url + ": " + transfer.failure);
  if (code == CURLE_HTTP_RETURNED_ERROR) {
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return std::unexpected(url + " answered with HTTP status " + std::to_string(status));
  }
  if (code == CURLE_FILESIZE_EXCEEDED) {
    return std::unexpected(url + ": the answer is larger than " + std::to_string(limits.max_bytes) + " bytes");
  }
  // The buffer usually holds more detail than the code's fixed text, but libcurl may leave it
  // empty.
  std::string detail = error[0] != '\0' ? std::string(error) : std::string(curl_easy_strerror(code));
  return std::unexpected("could not fetch " + url + ": " + detail);
}

}  // namespace

bool is_loopback_address(std::string_view url) {
  auto parts = url_parts(url);
  return parts && (parts->scheme == "http" || parts->scheme == "https") && is_loopback_host(parts->host);
}

std::expected<void, std::string> check_update_address(std::string_view url) {
  auto parts = url_parts(url);
  if (!parts) return std::unexpected("\"" + std::string(url) + "\" is not a web address");
  if (parts->scheme == "https") return {};
  if (parts->scheme == "http" && is_loopback_host(parts->host)) return {};
  return std::unexpected("\"" + std::string(url) + "\" is not an https address");
}

// The body is returned only after a complete transfer; a partial one is dropped with the error.
std::expected<std::string, std::string> fetch_text(const std::string& url, const FetchLimits& limits) {
  std::string text;
  Transfer transfer;
  transfer.text = &text;
  if (auto done = perform(url, transfer, limits); !done) return std::unexpected(done.error());
  return text;
}

// Writes from the descriptor's current position and leaves it open. After a failure the bytes
// already written stay in the file, so the caller must not take its content as complete.
std::expected<void, std::string> fetch_to_file(const std::string& url, int fd, const FetchLimits& limits,
                                               const TransferProgress& progress) {
  Transfer transfer;
  transfer.fd = fd;
  transfer.progress = &progress;
  return perform(url, transfer, limits);
}

}  // namespace qv::updater
