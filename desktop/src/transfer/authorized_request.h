#pragma once

#include <string_view>

#include "lib/api_error.h"
#include "server/http_client.h"
#include "server/service_access.h"

namespace qv {

// An unsent request to the session's origin + path that already carries the bearer token, with
// a new client to send it on; the error of `current_session` otherwise. Callers add their own
// headers, body and time limit.
struct AuthorizedRequest {
  HttpClient client;
  HttpRequest request;
};

[[nodiscard]] Result<AuthorizedRequest> authorized_request(ServiceAccess& service, std::string_view method,
                                                           std::string_view path);

}  // namespace qv
