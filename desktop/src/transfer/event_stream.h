#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

#include "lib/api_error.h"
#include "lib/app_handle.h"
#include "server/service_access.h"

namespace qv {

inline constexpr std::chrono::seconds kStreamTimeLimit{600};
inline constexpr std::string_view kStreamEvent = "stream";
// Events, or text of the stream, relayed between two marks of the delivery window
// (event_stream.cc), whichever comes first.
inline constexpr std::size_t kStreamEventsPerMark = 64;
inline constexpr std::size_t kStreamBytesPerMark = 256 * 1024;

// POSTs `body` to a desktop-API path and relays each block of the event-stream answer to every
// page as a "stream" event {id, event, data}, then "end"; returns once the stream is over. A
// failure answer is relayed as one "error" event before its error is returned. The reader
// waits while the pages have not yet taken a few batches of its events (in the main loop or in
// a page's own process), so a fast service is slowed to the pace of the pages rather than
// filling the memory; no event is dropped.
[[nodiscard]] Result<void> stream_events(ServiceAccess& service, AppHandle& app, std::string_view id,
                                         std::string_view path, const Json& body,
                                         std::chrono::milliseconds time_limit = kStreamTimeLimit);

}  // namespace qv
