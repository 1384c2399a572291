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

// "too_large": an answer longer than `limit` (a whole number of MB), which is not read.
[[nodiscard]] ApiError answer_too_large(std::size_t limit);

// The whole body as JSON; "too_large" for a body over kLargestHeldAnswer, "bad_response" with
// the reader's text when it cannot be read, is not JSON, has anything but white space after the
// value or nests deeper than the JSON limit.
[[nodiscard]] Result<Json> json_body(const HttpResponse& response);

}  // namespace qv
