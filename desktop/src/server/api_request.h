#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "server/http_client.h"
#include "server/service_access.h"

// Requests to the service's desktop API under "/api/v1/".
namespace qv {

inline constexpr std::string_view kApiPrefix = "/api/v1/";

// Accepts a path that begins with "/api/v1/" and stays there once the URL parser has read it:
// no "\" and no ".." segment (in any spelling) in the part before the query. Anything else is
// "bad_path".
[[nodiscard]] Result<void> check_api_path(std::string_view path);

// The method upper-cased (full Unicode case mapping); it must then be an HTTP token.
// "bad_method" otherwise.
[[nodiscard]] Result<std::string> api_method(std::string_view method);

// Sends method, origin + path and the optional JSON body with the bearer token; the answer
// whatever its status, or "network".
[[nodiscard]] Result<HttpResponse> send_api_request(std::string_view origin, std::string_view access_token,
                                                    std::string_view method, std::string_view path,
                                                    const std::optional<Json>& body);
// As above, with a 2xx answer's body given to `sink` as it arrives instead of being held.
[[nodiscard]] Result<HttpResponse> send_api_request(std::string_view origin, std::string_view access_token,
                                                    std::string_view method, std::string_view path,
                                                    const std::optional<Json>& body, const BodySink& sink);

// The page's general request: the answer's JSON (null for 204), after one retry with a fresh
// token when the service answers 401.
[[nodiscard]] Result<Json> api_call(ServiceAccess& service, std::string_view method, std::string_view path,
                                    const std::optional<Json>& body);

}  // namespace qv
