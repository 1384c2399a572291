#include "server/http_client.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "lib/os_error.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

constexpr long kMaxRedirects = 10;
// curl hands a body to the socket in pieces of its upload buffer, 64 KiB unless told otherwise:
// an upload's 4 MiB chunks then took 64 sends each, every one waking the receiver. A larger
// piece for a large body takes a quarter of the sends, and still fits the processor's cache
// through which curl copies it.
constexpr std::size_t kLargeBodyPiece = 256 * 1024;

void initialise_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns a curl header list.
class CurlHeaderList {
 public:
  CurlHeaderList() = default;
  CurlHeaderList(const CurlHeaderList&) = delete;
  CurlHeaderList& operator=(const CurlHeaderList&) = delete;
  ~CurlHeaderList() { curl_slist_free_all(list_); }
  // False when curl could not take the line.
  bool append(const std::string& line) {
    curl_slist* grown = curl_slist_append(list_, line.c_str());
    if (grown == nullptr) return false;
    list_ = grown;
    return true;
  }
  [[nodiscard]] curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What the callbacks collect while curl runs. A head counts as the answer's head once it is
// neither an interim (1xx) head nor a redirect that curl goes on to follow.
struct Transfer {
  const BodySink* sink = nullptr;  // for a successful answer's body, when streaming
  std::size_t body_limit = kLargestHeldAnswer;
  HttpResponse response;
  long head_status = 0;
  bool head_has_location = false;
  bool final_head_seen = false;
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    transfer.response.headers.clear();
    transfer.head_has_location = false;
    std::size_t space = line.find(' ');
    transfer.head_status = space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
  } else if (line.empty()) {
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
  if (transfer.sink != nullptr && transfer.head_status >= 200 && transfer.head_status <= 299) {
    // Anything but the full count makes curl stop with a write error.
    return (*transfer.sink)(bytes) ? bytes.size() : 0;
  }
  if (bytes.size() > transfer.body_limit - transfer.response.body.size()) {
    transfer.response.body_too_large = true;
    return 0;
  }
  transfer.response.body.append(bytes);
  return bytes.size();
}

// Where curl stands in a file body, its head and tail included; a redirect or a rewind that
// resends the body starts again from the head.
struct FileBodyReader {
  const FileBody* body = nullptr;
  std::uint64_t position = 0;  // from the head's start
  std::optional<int> error;

  [[nodiscard]] std::uint64_t total() const { return body->head.size() + body->length + body->tail.size(); }
};

// Reads the next piece straight into curl's upload buffer, from which it goes to the socket.
std::size_t on_read_file_body(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& reader = *static_cast<FileBodyReader*>(user);
  const FileBody& body = *reader.body;
  std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size * count, reader.total() - reader.position));
  if (want == 0) return 0;
  const std::uint64_t file_start = body.head.size();
  const std::uint64_t file_end = file_start + body.length;
  if (reader.position < file_start || reader.position >= file_end) {
    std::string_view text = reader.position < file_start
                                ? std::string_view(body.head).substr(reader.position)
                                : std::string_view(body.tail).substr(reader.position - file_end);
    std::size_t n = std::min(want, text.size());
    std::memcpy(buffer, text.data(), n);
    reader.position += n;
    return n;
  }
  want = static_cast<std::size_t>(std::min<std::uint64_t>(want, file_end - reader.position));
  for (;;) {
    ssize_t n = ::pread(body.fd, buffer, want, static_cast<off_t>(body.offset + (reader.position - file_start)));
    if (n < 0 && errno == EINTR) continue;
    // A body cut short would leave the service waiting for bytes that never come.
    if (n <= 0) {
      reader.error = n < 0 ? errno : 0;
      return CURL_READFUNC_ABORT;
    }
    reader.position += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
  }
}

int on_seek_file_body(void* user, curl_off_t offset, int origin) {
  auto& reader = *static_cast<FileBodyReader*>(user);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::uint64_t>(offset) > reader.total()) {
    return CURL_SEEKFUNC_CANTSEEK;
  }
  reader.position = static_cast<std::uint64_t>(offset);
  return CURL_SEEKFUNC_OK;
}

// curl takes only lower-case http_proxy from the environment; the upper-case name counts too,
// except under CGI, where a request header can set it.
void apply_upper_case_http_proxy(CURL* curl, std::string_view url) {
  if (!url.starts_with("http://")) return;
  if (std::getenv("http_proxy") != nullptr || std::getenv("REQUEST_METHOD") != nullptr) return;
  const char* proxy = std::getenv("HTTP_PROXY");
  if (proxy != nullptr && *proxy != '\0') curl_easy_setopt(curl, CURLOPT_PROXY, proxy);
}

bool is_header_safe(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return false;
  }
  return true;
}

bool has_header(const HttpRequest& request, std::string_view name) {
  for (const HttpHeader& header : request.headers) {
    if (equals_ignoring_ascii_case(header.name, name)) return true;
  }
  return false;
}

std::string failure_text(const std::string& url, CURLcode code, const char* detail) {
  std::string text = *detail != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
  return "error sending request for url (" + url + "): " + text;
}

}  // namespace


std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
  for (const HttpHeader& h : headers) {
    if (equals_ignoring_ascii_case(h.name, name)) return std::string_view(h.value);
  }
  return std::nullopt;
}

HttpClient::HttpClient() {
  initialise_curl_once();
  handle_ = curl_easy_init();
}

HttpClient& HttpClient::operator=(HttpClient&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

HttpClient::~HttpClient() {
  if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

std::expected<HttpResponse, TransportFailure> HttpClient::send(const HttpRequest& request) {
  return send(request, BodySink());
}

std::expected<HttpResponse, TransportFailure> HttpClient::send(const HttpRequest& request, const BodySink& sink) {
  auto* curl = static_cast<CURL*>(handle_);
  if (curl == nullptr) return std::unexpected(TransportFailure{"the HTTP client could not be set up"});
  curl_easy_reset(curl);

  const std::string agent = user_agent();
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // The address is already in the form the URL Standard gives it; curl must not rework it.
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  auto limit = request.time_limit.value_or(std::chrono::duration_cast<std::chrono::milliseconds>(kRequestTimeLimit));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
  apply_upper_case_http_proxy(curl, request.url);

  CurlHeaderList headers;
  bool listed = true;
  for (const HttpHeader& header : request.headers) {
    // A line break in a value would end the header and start another of the sender's choosing.
    if (!is_header_safe(header.name) || !is_header_safe(header.value)) {
      return std::unexpected(TransportFailure{"a request header holds a control character"});
    }
    // "Name;" is curl's way to send a header with an empty value.
    listed = listed && headers.append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }
  // curl would otherwise add "Expect: 100-continue" to large bodies and a form content type to
  // every body.
  listed = listed && headers.append("Expect:");
  bool has_body = request.body || request.file_body;
  if (has_body && !has_header(request, "content-type")) listed = listed && headers.append("Content-Type:");
  if (!listed) return std::unexpected(TransportFailure{"the request headers could not be set"});

  FileBodyReader reader;
  if (request.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (request.file_body) {
    reader.body = &*request.file_body;
    // A POST whose body comes from the read callback: the same request to curl as one from
    // memory, redirects included.
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(reader.total()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &on_read_file_body);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &on_seek_file_body);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &reader);
    if (reader.total() > kLargeBodyPiece) {
      curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(kLargeBodyPiece));
    }
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  } else if (request.body) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
    if (request.body->size() > kLargeBodyPiece) {
      curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(kLargeBodyPiece));
    }
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  } else if (request.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // A bodiless POST, PUT or PATCH still says that its body is empty, as HTTP/1.1 asks.
    if (request.method == "POST" || request.method == "PUT" || request.method == "PATCH") {
      if (!headers.append("Content-Length: 0")) {
        return std::unexpected(TransportFailure{"the request headers could not be set"});
      }
    }
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

  Transfer transfer;
  if (sink) transfer.sink = &sink;
  transfer.body_limit = request.body_limit;
  char detail[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // Detach everything that points into this frame.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_SEEKDATA, nullptr);

  // Whatever the service answered, it was not sent the body the request names.
  if (reader.error) {
    std::string text = *reader.error != 0 ? os_error_text(*reader.error) : "the file ended before the body's length";
    return std::unexpected(TransportFailure{
        "error sending request for url (" + request.url + "): the body's file could not be read: " + text, reader.error});
  }
  if (code != CURLE_OK && !transfer.final_head_seen) {
    return std::unexpected(TransportFailure{failure_text(request.url, code, detail)});
  }
  transfer.response.status = static_cast<std::uint16_t>(status);
  if (transfer.response.body_too_large) {
    transfer.response.body = std::string();
    transfer.response.body_failure =
        "the answer's body is larger than " + std::to_string(request.body_limit) + " bytes (" + request.url + ")";
  } else if (code != CURLE_OK) {
    transfer.response.body_failure = "error reading the answer's body (" + request.url + "): " +
                                     (*detail != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code)));
  }
  return std::move(transfer.response);
}

}  // namespace qv
