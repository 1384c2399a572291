/*
 * Receives the browser's redirect at the end of a sign-in on a loopback socket. open_listener
 * binds it and reports the port the system chose; wait_for_callback then takes the socket over,
 * serves one connection at a time and returns the address of the first callback request, from
 * which query_param reads single values. The socket belongs to wait_for_callback from then on and
 * closes when it returns, whether with an address, a timeout or an error.
 */
#include "server/callback_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>

#include "lib/os_error.h"
#include "server/percent_encoding.h"
#include "server/request_url.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

constexpr std::size_t kReceiveLimit = 8192;
constexpr std::string_view kCallbackPrefix = "/callback";

// Needs no script, image or other file: the listener closes right after this page is sent, so the
// browser could fetch nothing more from it.
constexpr std::string_view kSuccessPage =
    "<!doctype html><meta charset=utf-8><title>Quorvane</title><body style=\"font:15px -apple-system,'Segoe UI',"
    "sans-serif;color:#1b2733;background:#f3f5f7;display:flex;align-items:center;justify-content:center;"
    "height:90vh\"><div style=\"text-align:center\"><h1 style=\"font-size:20px;font-weight:600\">Signed in</h1>"
    "<p>You can close this tab and go back to Quorvane.</p></div>";

ApiError callback_error(int error_number) {
  return api_error_with_message(0, codes::callback, os_error_text(error_number));
}

// send may take just part of the bytes, so the rest is offered again. MSG_NOSIGNAL matters because
// a browser that has already closed the connection would otherwise raise SIGPIPE, which ends the
// process by default. Other failures are dropped: the sign-in does not depend on the page
// arriving.
void send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string success_answer() {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         std::to_string(kSuccessPage.size()) + "\r\nConnection: close\r\n\r\n" + std::string(kSuccessPage);
}

constexpr std::string_view kNotFoundAnswer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// The request target: the second white-space-separated word, "/" when there is none.
std::string request_target(std::string_view text) {
  std::string words[2];
  // Index of the current word, -1 before the first. "GET /callback HTTP/1.1" puts "/callback" in
  // words[1]; "garbage" stops at index 0 and yields "/".
  int word = -1;
  bool in_word = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    auto c = next_code_point(text, pos);
    bool space = c && is_unicode_white_space(*c);
    if (space) {
      in_word = false;
      continue;
    }
    if (!in_word) {
      in_word = true;
      // Leaves at the start of a third word, before it could be written past the two-element
      // array.
      if (++word == 2) break;
    }
    words[word].append(text.substr(start, pos - start));
  }
  return word >= 1 ? words[1] : std::string("/");
}

// What one connection asked for; nothing received counts as empty text.
std::string receive_request(int fd) {
  // The receive time limit works on a blocking socket; a non-blocking one would fail at once when
  // the request has not arrived yet.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // Split because tv_usec has to stay below one million: 5000 ms gives 5 s and 0 µs, 2500 ms would
  // give 2 s and 500000 µs.
  timeval limit{.tv_sec = kReceiveTimeLimit.count() / 1000, .tv_usec = (kReceiveTimeLimit.count() % 1000) * 1000};
  (void)::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char buffer[kReceiveLimit];
  ssize_t received;
  // Repeats just for an interrupting signal. The first chunk to arrive, at most kReceiveLimit
  // bytes, is the whole text that request_target sees.
  do {
    received = ::recv(fd, buffer, sizeof buffer, 0);
  } while (received < 0 && errno == EINTR);
  // A closed connection, an error and the time limit all end as empty text, which becomes the
  // target "/" and so a 404.
  return received > 0 ? utf8_lossy(std::string_view(buffer, static_cast<std::size_t>(received))) : std::string();
}

}  // namespace

std::string_view success_page() { return kSuccessPage; }

Result<Listener> open_listener() {
  UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) return std::unexpected(callback_error(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  // The error is built before the return closes the socket, so errno still belongs to the failed
  // call.
  if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    return std::unexpected(callback_error(errno));
  }
  if (::listen(socket.get(), SOMAXCONN) != 0) return std::unexpected(callback_error(errno));
  socklen_t length = sizeof address;
  // Port 0 asked the system to choose, so the real number is known only by reading the bound
  // address back.
  if (::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return std::unexpected(callback_error(errno));
  }
  return Listener{std::move(socket), ntohs(address.sin_port)};
}

Result<std::string> wait_for_callback(UniqueFd listener, Clock& clock) {
  // A blocking accept could wait forever without a connection and the deadline would not be looked
  // at again.
  int flags = ::fcntl(listener.get(), F_GETFL);
  if (flags >= 0) (void)::fcntl(listener.get(), F_SETFL, flags | O_NONBLOCK);
  const Clock::TimePoint deadline = clock.now() + kSignInTimeLimit;
  while (true) {
    if (clock.now() > deadline) return std::unexpected(errors::sign_in_timed_out());
    UniqueFd connection(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.get() < 0) {
      // Saved at once, since later calls may overwrite errno.
      int error = errno;
      if (error == EAGAIN || error == EWOULDBLOCK) {
        clock.sleep_for(kAcceptPause);
        continue;
      }
      if (error == EINTR) continue;
      return std::unexpected(callback_error(error));
    }
    std::string target = request_target(receive_request(connection.get()));
    // Matches a prefix, so "/callback?code=1" and "/callbackish" both end the wait.
    if (target.starts_with(kCallbackPrefix)) {
      send_all(connection.get(), success_answer());
      return request_url("http://127.0.0.1", target);
    }
    send_all(connection.get(), kNotFoundAnswer);
  }
}

std::optional<std::string> query_param(std::string_view url, std::string_view name) {
  std::size_t question = url.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = url.substr(question + 1);
  if (std::size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    std::size_t equals = pair.find('=');
    // The name is decoded before it is compared, so "st%61te=x" answers to "state". Without "=",
    // substr takes the whole pair as the name. The first "=" splits the pair, so "a=b=c" has the
    // value "b=c".
    if (form_decode(pair.substr(0, equals)) != name) continue;
    return equals == std::string_view::npos ? std::string() : form_decode(pair.substr(equals + 1));
  }
  return std::nullopt;
}

}  // namespace qv
