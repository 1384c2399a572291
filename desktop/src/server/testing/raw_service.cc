/*
 * Serves one connection at a time on a background thread: read a request, record its bytes, send
 * the reply, close. The constructor binds to a loopback port picked by the kernel before it starts
 * the thread, so the port is known once construction ends. The destructor wakes the thread through
 * a pipe polled next to the listener, then joins it.
 */
#include "server/testing/raw_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <stdexcept>

namespace qv::testing {
namespace {

// The head and as much body as its Content-Length names.
std::string read_request(int fd) {
  std::string bytes;
  char buffer[4096];
  while (true) {
    std::size_t head_end = bytes.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      std::size_t length = 0;
      std::size_t at = bytes.find("\r\nContent-Length: ");
      if (at == std::string::npos) at = bytes.find("\r\ncontent-length: ");
      // Both spellings take 18 characters with the leading line break and the trailing space, so
      // the digits start at at + 18.
      if (at != std::string::npos && at < head_end) length = std::strtoul(bytes.c_str() + at + 18, nullptr, 10);
      // The 4 is the blank line's CRLFCRLF: with head_end at 60 and a length of 10, reading goes
      // on until 74 bytes are in.
      if (bytes.size() >= head_end + 4 + length) return bytes;
    }
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

RawService::RawService(Reply reply) : reply_(std::move(reply)), listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_.get(), 16) != 0 ||
      ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(stop_pipe_) != 0) {
    throw std::runtime_error("the raw test service could not listen");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

RawService::~RawService() {
  (void)!::write(stop_pipe_[1], "x", 1);
  thread_.join();
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

std::vector<std::string> RawService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void RawService::serve() {
  while (true) {
    pollfd fds[2] = {{listener_.get(), POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // Looked at before the listener, so a stop wins over connections still waiting.
    if (fds[1].revents != 0) return;
    UniqueFd connection(::accept(listener_.get(), nullptr, nullptr));
    if (connection.get() < 0) continue;
    std::string request = read_request(connection.get());
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    // Called outside the lock, so the reply function may itself call requests().
    std::string answer = reply_(request);
    (void)::send(connection.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
  }
}

}  // namespace qv::testing
