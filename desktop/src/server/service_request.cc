#include "server/service_request.h"

#include "server/request_url.h"

namespace qv {

HttpRequest service_request(std::string_view method, std::string_view origin, std::string_view path,
                            const std::optional<Json>& body) {
  HttpRequest request{.method = std::string(method), .url = request_url(origin, path)};
  if (body) {
    request.body = body->dump();
    request.headers.push_back({"content-type", "application/json"});
  }
  return request;
}

}  // namespace qv
