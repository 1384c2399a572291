#pragma once

#include <expected>
#include <functional>
#include <string_view>

#include "server/http_client.h"

namespace qv {

// Takes the next bytes of a successful answer's body as they arrive; false stops the transfer.
using BodySink = std::function<bool(std::string_view bytes)>;

// Sends `request` as HttpClient::send does (same user agent, limits, redirects and proxies),
// except that the body of a 2xx answer goes to `sink` piece by piece instead of into the
// response, which then holds only the head. Any other answer's body is read whole, for its
// error object. A body cut short (the time limit, a dropped connection, a sink that stops) sets
// `body_failure`.
[[nodiscard]] std::expected<HttpResponse, TransportFailure> send_streaming(const HttpRequest& request,
                                                                           const BodySink& sink);

}  // namespace qv
