#include "server/service_errors.h"

#include "lib/json_limits.h"
#include "lib/json_member.h"

namespace qv {

ApiError network_error(const TransportFailure& failure) { return errors::unreachable(failure.text); }

ApiError error_from_response(HttpResponse&& response) {
  Json body = nullptr;
  if (!response.body_failure) {
    if (auto parsed = parse_json_bounded(response.body)) body = std::move(parsed).value();
  }
  const Json* error = json_member(body, "error");
  const Json* code = error != nullptr ? json_member(*error, "code") : nullptr;
  const Json* message = error != nullptr ? json_member(*error, "message") : nullptr;

  ApiError out;
  out.status = response.status;
  out.code = code != nullptr && code->is_string() ? code->get<std::string>() : std::string(codes::http);
  out.message = message != nullptr && message->is_string() ? message->get<std::string>()
                                                           : errors::server_answered(response.status);
  if (out.code == "duplicate") {
    const Json* duplicate_of = json_member(body, "duplicateOf");
    out.duplicateOf = duplicate_of != nullptr ? *duplicate_of : Json(nullptr);
  }
  return out;
}

ApiError answer_too_large(std::size_t limit) {
  return api_error(0, codes::too_large, "Answers over " + std::to_string(limit / (1024 * 1024)) + " MB can't be read.");
}

Result<Json> json_body(const HttpResponse& response) {
  if (response.body_too_large) return std::unexpected(answer_too_large(kLargestHeldAnswer));
  if (response.body_failure) return std::unexpected(api_error(0, codes::bad_response, *response.body_failure));
  auto parsed = parse_json_bounded(response.body);
  if (!parsed) {
    return std::unexpected(api_error_with_message(0, codes::bad_response, "error decoding response body: " + parsed.error()));
  }
  return std::move(parsed).value();
}

}  // namespace qv
