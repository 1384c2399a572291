/*
 * Passes requests through one dispatch function that records them and then looks up a handler by
 * method and exact path. One mutex guards the routes and the record, so routes can be added while
 * the server runs. The constructor returns only once the server is running; the destructor stops
 * it and joins its thread.
 */
#include "server/testing/test_service.h"

#include <stdexcept>

namespace qv::testing {

std::string RecordedRequest::header(const std::string& name) const {
  // An absent header and an empty one both give an empty string; has_header tells them apart.
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

TestService::TestService() {
  // Catch-all routes rather than a pre-routing hook: the server reads a request's body only
  // on its way to a route.
  auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
    // The handler is copied out under the lock and run after its release, so it may itself call
    // on(), requests() or count().
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back({request.method, request.target, request.path, request.headers, request.body});
      auto it = routes_.find({request.method, request.path});
      if (it != routes_.end()) handler = it->second;
    }
    if (handler) {
      handler(request, response);
    } else {
      response.status = 404;
    }
  };
  const std::string any = ".*";
  server_.Get(any, dispatch).Post(any, dispatch).Put(any, dispatch).Patch(any, dispatch).Delete(any, dispatch);
  server_.Options(any, dispatch);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the test service could not listen");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::yield();
}

TestService::~TestService() {
  server_.stop();
  thread_.join();
}

void TestService::on(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A second registration for the same method and path replaces the first.
  routes_[{method, path}] = std::move(handler);
}

void TestService::on_json(const std::string& method, const std::string& path, int status, const std::string& json) {
  on(method, path, [status, json](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    response.set_content(json, "application/json");
  });
}

std::vector<RecordedRequest> TestService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t TestService::count(const std::string& method, const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& request : requests_) n += request.method == method && request.path == path;
  return n;
}

}  // namespace qv::testing
