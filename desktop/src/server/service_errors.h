#pragma once

#include "lib/api_error.h"
#include "server/http_client.h"

namespace qv {

// A request that got no answer: "network", "Can't reach Quorvane: " and the client's text.
[[nodiscard]] ApiError network_error(const TransportFailure& failure);

// An answer outside 200-299: its real status, the code and message of the body's "error"
// object when they are texts ("http" and "The server answered <status>." otherwise), and for the
// code "duplicate" the body's top-level "duplicateOf" (null when it has none). Never fails.
[[nodiscard]] ApiError error_from_response(HttpResponse&& response);

// The whole body as JSON; "bad_response" with the reader's text when it cannot be read or is
// not JSON.
[[nodiscard]] Result<Json> json_body(const HttpResponse& response);

}  // namespace qv
