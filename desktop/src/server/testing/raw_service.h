#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/unique_fd.h"

namespace qv::testing {

// A listener on 127.0.0.1 that keeps the bytes of each request exactly as they arrived and
// answers each with the bytes `reply` gives for it, then closes the connection.
class RawService {
 public:
  using Reply = std::function<std::string(const std::string& request)>;

  explicit RawService(Reply reply);
  ~RawService();
  RawService(const RawService&) = delete;
  RawService& operator=(const RawService&) = delete;

  [[nodiscard]] std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] std::vector<std::string> requests() const;

 private:
  void serve();

  Reply reply_;
  UniqueFd listener_;
  int port_ = 0;
  int stop_pipe_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace qv::testing
