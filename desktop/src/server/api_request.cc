/*
 * Turns a page's method, path and optional body into an authenticated request to the service, and
 * the answer into JSON or an error. api_call checks the path, then the method, and asks for a
 * session last, so a refused request causes no token refresh and no traffic. The send_api_request
 * overloads attach the bearer token and send; they check neither path nor method and hand back an
 * answer of any status, which api_call then judges.
 */
#include "server/api_request.h"

#include "lib/expected_try.h"
#include "server/request_url.h"
#include "server/service_errors.h"
#include "server/service_request.h"
#include "server/session_tokens.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

// Compares ranges by hand, so the result does not depend on the locale and a byte of 0x80 or above
// is refused even where char is signed.
bool is_token_char(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// The few characters outside ASCII whose full upper-case mapping is ASCII; every other one
// upper-cases to something that cannot be part of a token.
std::optional<std::string_view> ascii_upper_case_of(char32_t c) {
  switch (c) {
    case 0x00DF: return "SS";
    case 0x0131: return "I";
    case 0x017F: return "S";
    case 0xFB00: return "FF";
    case 0xFB01: return "FI";
    case 0xFB02: return "FL";
    case 0xFB03: return "FFI";
    case 0xFB04: return "FFL";
    case 0xFB05: return "ST";
    case 0xFB06: return "ST";
    default: return std::nullopt;
  }
}

}  // namespace

Result<void> check_api_path(std::string_view path) {
  // The prefix ends in "/" and is compared case-sensitively, so "/api/v1" and "/API/v1/x" both
  // fail here.
  if (!path.starts_with(kApiPrefix)) return std::unexpected(errors::api_path_refused());
  // The URL parser reads "\" as "/", drops tabs and newlines, and resolves ".." segments, also
  // when percent-encoded: any of them could lead out of the desktop API.
  std::string_view route = path.substr(0, path.find_first_of("?#"));
  std::string segment;
  // Runs one step past the end with a made-up "/", so the last segment is checked too:
  // "/api/v1/.." has no closing slash of its own.
  for (std::size_t i = 0; i <= route.size(); ++i) {
    char c = i < route.size() ? route[i] : '/';
    if (c == '\\') return std::unexpected(errors::api_path_refused());
    // Skipped without ending the segment, so ".\t." gathers as ".." and is refused.
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == '/') {
      if (is_double_dot_segment(segment)) return std::unexpected(errors::api_path_refused());
      segment.clear();
    } else {
      segment.push_back(c);
    }
  }
  return {};
}

Result<std::string> api_method(std::string_view method) {
  std::string upper;
  std::size_t pos = 0;
  while (pos < method.size()) {
    auto c = next_code_point(method, pos);
    if (!c) return std::unexpected(errors::unknown_method());
    if (*c < 0x80) {
      char ascii = static_cast<char>(*c);
      upper.push_back(ascii >= 'a' && ascii <= 'z' ? static_cast<char>(ascii - 'a' + 'A') : ascii);
    } else if (auto mapped = ascii_upper_case_of(*c)) {
      upper += *mapped;
    } else {
      return std::unexpected(errors::unknown_method());
    }
  }
  if (upper.empty()) return std::unexpected(errors::unknown_method());
  for (char c : upper) {
    if (!is_token_char(c)) return std::unexpected(errors::unknown_method());
  }
  return upper;
}

Result<HttpResponse> send_api_request(std::string_view origin, std::string_view access_token, std::string_view method,
                                      std::string_view path, const std::optional<Json>& body) {
  return send_api_request(origin, access_token, method, path, body, BodySink());
}

Result<HttpResponse> send_api_request(std::string_view origin, std::string_view access_token, std::string_view method,
                                      std::string_view path, const std::optional<Json>& body, const BodySink& sink) {
  HttpRequest request = service_request(method, origin, path, body);
  request.headers.push_back({"authorization", "Bearer " + std::string(access_token)});
  auto answer = http_client().send(request, sink);
  if (!answer) return std::unexpected(network_error(answer.error()));
  return std::move(answer).value();
}

Result<Json> api_call(ServiceAccess& service, std::string_view method_text, std::string_view path,
                      const std::optional<Json>& body) {
  QV_TRY_VOID(check_api_path(path));
  QV_TRY(method, api_method(method_text));
  QV_TRY(grant, current_session(service));
  QV_TRY(answer, send_api_request(grant.origin, grant.access_token, method, path, body));
  // drop_session has to come first: with the old session in place, current_session could hand back
  // the token just refused. The second answer is not tested for 401 again, so another 401 falls
  // through to the status check below and becomes an error.
  if (answer.status == 401) {
    drop_session(service);
    QV_TRY(fresh, current_session(service));
    QV_TRY(retried, send_api_request(fresh.origin, fresh.access_token, method, path, body));
    answer = std::move(retried);
  }
  if (answer.status < 200 || answer.status > 299) return std::unexpected(error_from_response(std::move(answer)));
  // A 204 has no body to parse, and an empty body would count as a bad response.
  if (answer.status == 204) return Json(nullptr);
  return json_body(answer);
}

}  // namespace qv
