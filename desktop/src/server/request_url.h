#pragma once

#include <string>
#include <string_view>

namespace qv {

// The address of a request to the service: the origin followed by `path` (which begins with
// "/"), as the URL Standard's parser would serialise it, so the transport receives it ready to
// send: tabs and newlines removed, "\" read as "/", "." and ".." segments (also percent-encoded)
// resolved, characters a path or query may not hold percent-encoded, the fragment dropped.
[[nodiscard]] std::string request_url(std::string_view origin, std::string_view path);

// True for a path segment that the URL Standard reads as "..": "..", ".%2e", "%2e." or "%2e%2e"
// in any case.
[[nodiscard]] bool is_double_dot_segment(std::string_view segment);

}  // namespace qv
