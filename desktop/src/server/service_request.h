#pragma once

#include <optional>
#include <string_view>

#include "lib/api_error.h"
#include "server/http_client.h"

namespace qv {

// A request to the service at origin + path, with the JSON body (compact, Content-Type
// "application/json") when one is given.
[[nodiscard]] HttpRequest service_request(std::string_view method, std::string_view origin, std::string_view path,
                                          const std::optional<Json>& body = std::nullopt);

}  // namespace qv
