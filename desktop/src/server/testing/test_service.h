#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::testing {

// One request as the service received it.
struct RecordedRequest {
  std::string method;
  std::string target;  // as sent, query included
  std::string path;
  httplib::Headers headers;
  std::string body;

  [[nodiscard]] std::string header(const std::string& name) const;
  [[nodiscard]] bool has_header(const std::string& name) const { return headers.find(name) != headers.end(); }
};

// A stand-in for the hosted service on 127.0.0.1 with a port of its own. Every request is
// recorded; routes are matched on method and exact path, anything else is a 404.
class TestService {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  TestService();
  ~TestService();
  TestService(const TestService&) = delete;
  TestService& operator=(const TestService&) = delete;

  [[nodiscard]] std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] int port() const { return port_; }

  void on(const std::string& method, const std::string& path, Handler handler);
  // Answers with a JSON text.
  void on_json(const std::string& method, const std::string& path, int status, const std::string& json);

  [[nodiscard]] std::vector<RecordedRequest> requests() const;
  [[nodiscard]] std::size_t count(const std::string& method, const std::string& path) const;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Handler> routes_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace qv::testing
