/*
 * Sends one HTTP request through libcurl and hands a successful body to the caller's sink as it
 * arrives. Each call sets up its own easy handle, and curl then calls on_header and on_body, which
 * share one Transfer: the header callback records the status that the body callback uses to choose
 * between the sink and memory. Once curl returns, `final_head_seen` decides whether an error means
 * that no answer came or that an answer's body was cut short.
 */
#include "transfer/streaming_send.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "server/unicode_text.h"

namespace qv {
namespace {

constexpr long kMaxRedirects = 10;

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

struct HeaderListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListFree>;

bool append(HeaderList& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (grown == nullptr) return false;
  (void)list.release();
  // curl_slist_append returns the head of the list, which for a list with entries is the pointer
  // already held. Without the release above, reset would free the very list it is about to keep.
  // On failure the old list is untouched and still owned.
  list.reset(grown);
  return true;
}

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What the two callbacks share during one transfer. `head_status` and `head_has_location` describe
// the latest head only, while `final_head_seen` stays set once it is true.
struct Transfer {
  const BodySink* sink = nullptr;
  HttpResponse response;
  long head_status = 0;
  bool head_has_location = false;
  bool final_head_seen = false;
};

// curl calls this once per header line, for interim answers and followed redirects as well as for
// the last answer. Returning less than the full count would abort the transfer.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // A status line starts a new head, so headers of an earlier redirect are dropped. In "HTTP/1.1
  // 206 Partial Content" the three characters after the first space give 206; a line without a
  // space gives 0.
  if (line.starts_with("HTTP/")) {
    transfer.response.headers.clear();
    transfer.head_has_location = false;
    std::size_t space = line.find(' ');
    transfer.head_status = space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
  } else if (line.empty()) {
    // The blank line closes a head. A 100 or a 302 with a Location will be followed by another
    // head, so neither counts as final; a 302 without a Location does, as there is nowhere to go.
    bool interim = transfer.head_status >= 100 && transfer.head_status < 200;
    bool redirect = is_followed_redirect(transfer.head_status) && transfer.head_has_location;
    if (!interim && !redirect) transfer.final_head_seen = true;
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (equals_ignoring_ascii_case(name, "location")) transfer.head_has_location = true;
    transfer.response.headers.push_back({std::string(name), std::string(value)});
  }
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::string_view bytes(data, size * count);
  if (transfer.head_status >= 200 && transfer.head_status <= 299) {
    // Anything but the full count makes curl stop with a write error.
    return (*transfer.sink)(bytes) ? bytes.size() : 0;
  }
  transfer.response.body.append(bytes);
  return bytes.size();
}

// curl reads only the lower-case `http_proxy` for plain HTTP, so the upper-case name is applied by
// hand, and only when the lower-case one is unset. REQUEST_METHOD marks a CGI process, where
// HTTP_PROXY can hold a request's Proxy header and not a setting.
void apply_upper_case_http_proxy(CURL* curl, std::string_view url) {
  if (!url.starts_with("http://")) return;
  if (std::getenv("http_proxy") != nullptr || std::getenv("REQUEST_METHOD") != nullptr) return;
  const char* proxy = std::getenv("HTTP_PROXY");
  if (proxy != nullptr && *proxy != '\0') curl_easy_setopt(curl, CURLOPT_PROXY, proxy);
}

// The error buffer is more specific when curl has filled it; otherwise the general text for the
// code is used.
std::string curl_text(CURLcode code, const char* detail) {
  return *detail != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
}

}  // namespace

std::expected<HttpResponse, TransportFailure> send_streaming(const HttpRequest& request, const BodySink& sink) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  EasyHandle curl(curl_easy_init());
  if (!curl) return std::unexpected(TransportFailure{"the HTTP client could not be set up"});
  CURL* handle = curl.get();

  const std::string agent = user_agent();
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  // Without this curl would resolve `/./` and `/../` in the path itself and ask for a different
  // path than the caller built.
  curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
  // Keeps curl from using signals for its timeouts, which does not work well in a program with
  // several threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  auto limit = request.time_limit.value_or(std::chrono::duration_cast<std::chrono::milliseconds>(kRequestTimeLimit));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
  apply_upper_case_http_proxy(handle, request.url);

  HeaderList headers;
  bool listed = true;
  bool has_content_type = false;
  for (const HttpHeader& header : request.headers) {
    has_content_type = has_content_type || equals_ignoring_ascii_case(header.name, "content-type");
    // curl takes "Name:" as an order to remove a header; "Name;" is its way of sending one with an
    // empty value.
    listed = listed && append(headers, header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }
  // Stops curl from adding `Expect: 100-continue` to larger bodies and waiting for the go-ahead.
  listed = listed && append(headers, "Expect:");
  // With POSTFIELDS curl would otherwise label the body as a web form on its own account.
  if (request.body && !has_content_type) listed = listed && append(headers, "Content-Type:");
  if (!listed) return std::unexpected(TransportFailure{"the request headers could not be set"});
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  if (request.body) {
    // The size is given because a body may contain NUL bytes, where curl would stop counting. curl
    // keeps only the pointer to the data, so `request` must stay alive until the transfer is over.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body->data());
  }
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());

  Transfer transfer;
  transfer.sink = &sink;
  char detail[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

  CURLcode code = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);

  // No usable answer arrived: a failed connection, for example, or more redirects than
  // kMaxRedirects, since those heads are never final.
  if (code != CURLE_OK && !transfer.final_head_seen) {
    return std::unexpected(TransportFailure{"error sending request for url (" + request.url + "): " + curl_text(code, detail)});
  }
  transfer.response.status = static_cast<std::uint16_t>(status);
  // The head did arrive, so the caller gets its status and headers along with the reason the body
  // is incomplete.
  if (code != CURLE_OK) {
    transfer.response.body_failure = "error reading the answer's body (" + request.url + "): " + curl_text(code, detail);
  }
  return std::move(transfer.response);
}

}  // namespace qv
