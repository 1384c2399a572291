#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "context/user_agent.h"

namespace qv {

// What an answer read whole may hold: the service's JSON answers are far smaller, and an
// answer without end must not be able to fill the memory.
inline constexpr std::size_t kLargestHeldAnswer = 64 * 1024 * 1024;

struct HttpHeader {
  std::string name;
  std::string value;
};

// A request body read from an open file as the connection takes it, a piece at a time: a large
// body is never held whole, and each piece is read straight into the buffer it is sent from.
// A head and a tail held in memory may frame the file's range (a multipart body's one part).
struct FileBody {
  int fd = -1;  // borrowed: stays open until the send returns
  std::uint64_t offset = 0;
  std::uint64_t length = 0;  // of the file's range, without the head and tail
  std::string head;
  std::string tail;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;  // ready to send, as request_url makes it
  std::vector<HttpHeader> headers;
  // A request with a body of either kind never follows a redirect to another origin: the
  // sign-in, token, refresh and revoke requests carry their secrets in theirs.
  std::optional<std::string> body;
  std::optional<FileBody> file_body;  // sent in place of `body`
  // Replaces the client's total limit for this request, answer body included.
  std::optional<std::chrono::milliseconds> time_limit;
  // The most of an answer's body that is held in memory (a body given to a sink is not held);
  // a longer one stops the transfer and sets `body_too_large`.
  std::size_t body_limit = kLargestHeldAnswer;
};

struct HttpResponse {
  std::uint16_t status = 0;
  std::vector<HttpHeader> headers;  // of the final answer, after redirects
  std::string body;
  // The answer's head arrived but its body could not be read whole: the client's text.
  std::optional<std::string> body_failure;
  // The body outgrew the request's `body_limit`; `body_failure` says so and `body` is empty.
  bool body_too_large = false;

  // The first header of that name, compared without regard to case.
  [[nodiscard]] std::optional<std::string_view> header(std::string_view name) const;
};

// A request that got no answer: the client's description, which names the address.
struct TransportFailure {
  std::string text;
  // The request's file body could not be read whole: the system's error number, or 0 when the
  // file ended before the body's length.
  std::optional<int> file_body_error;
  // A redirect would have taken the request's body to another origin: sending it again would
  // only be refused again.
  bool redirect_refused = false;
};

inline constexpr std::chrono::seconds kRequestTimeLimit{120};

// Takes the next bytes of a successful answer's body as they arrive; false stops the transfer.
using BodySink = std::function<bool(std::string_view bytes)>;


// An HTTP/1.1 client for one request, with its own connection: the program's user agent, a
// 120-second limit from sending until the whole answer is read (redirects included), proxies
// from the environment, TLS certificates checked against the system's store. It follows at most
// 10 redirects in a row: a 303 to anything but a HEAD, and a 301 or 302 to a POST, go on as a
// GET without the body; the others resend the request as it was. Another origin (scheme, host,
// port) is never sent a body, so a request with one fails there whatever the status, nor the
// authorization header, which a bodiless request leaves behind for the rest of its chain.
class HttpClient {
 public:
  HttpClient();
  HttpClient(HttpClient&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  HttpClient& operator=(HttpClient&& other) noexcept;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

  // Sends the request and reads the whole answer, whatever its status.
  [[nodiscard]] std::expected<HttpResponse, TransportFailure> send(const HttpRequest& request);
  // As `send`, except that the body of a 2xx answer goes to `sink` piece by piece instead of
  // into the response, which then holds only the head. Any other answer's body is read whole,
  // for its error object. A body cut short (the time limit, a dropped connection, a sink that
  // stops) sets `body_failure`.
  [[nodiscard]] std::expected<HttpResponse, TransportFailure> send(const HttpRequest& request, const BodySink& sink);

 private:
  void* handle_;  // CURL*
};

[[nodiscard]] inline HttpClient http_client() { return HttpClient(); }

}  // namespace qv
