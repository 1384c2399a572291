#include "server/http_client.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// What the callbacks collect while curl runs one hop. A head counts as the answer's head once
// it is neither an interim (1xx) head nor a redirect that is to be followed.
struct Transfer {
  const BodySink* sink = nullptr;  // for a successful answer's body, when streaming
  std::size_t body_limit = kLargestHeldAnswer;
  HttpResponse response;
  long head_status = 0;
  bool head_has_location = false;
  bool final_head_seen = false;

  [[nodiscard]] bool redirect() const { return is_followed_redirect(head_status) && head_has_location; }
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
    if (!interim && !transfer.redirect()) transfer.final_head_seen = true;
  } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (equals_ignoring_ascii_case(name, "location") && !value.empty()) transfer.head_has_location = true;
    transfer.response.headers.push_back({std::string(name), std::string(value)});
  }
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::string_view bytes(data, size * count);
  // Nobody reads what a redirect says besides its Location.
  if (transfer.redirect()) return bytes.size();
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

bool has_header(const std::vector<HttpHeader>& headers, std::string_view name) {
  for (const HttpHeader& header : headers) {
    if (equals_ignoring_ascii_case(header.name, name)) return true;
  }
  return false;
}

std::string failure_text(const std::string& url, std::string_view text) {
  return "error sending request for url (" + url + "): " + std::string(text);
}

std::string failure_text(const std::string& url, CURLcode code, const char* detail) {
  return failure_text(url, *detail != '\0' ? std::string_view(detail) : std::string_view(curl_easy_strerror(code)));
}

// Owns a parsed address of curl's.
using CurlUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string out(text);
  curl_free(text);
  return out;
}

std::string ascii_lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Scheme, host and port: what decides whether two addresses are the same party.
struct UrlOrigin {
  std::string scheme;
  std::string host;
  std::string port;  // given also where it is the scheme's default

  bool operator==(const UrlOrigin&) const = default;

  // As an origin is written: the port only where it is not the scheme's default.
  [[nodiscard]] std::string text() const {
    bool default_port = (scheme == "https" && port == "443") || (scheme == "http" && port == "80");
    return scheme + "://" + host + (default_port ? "" : ":" + port);
  }
};

std::optional<UrlOrigin> origin_of(const std::string& address) {
  CurlUrl url(curl_url(), &curl_url_cleanup);
  if (url == nullptr) return std::nullopt;
  if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  auto scheme = url_part(url.get(), CURLUPART_SCHEME);
  auto host = url_part(url.get(), CURLUPART_HOST);
  auto port = url_part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host) return std::nullopt;
  return UrlOrigin{ascii_lower(*scheme), ascii_lower(*host), port.value_or("")};
}

// The headers that describe a body, which a request that goes on without its body leaves out.
bool describes_body(std::string_view name) {
  for (std::string_view body_header : {"content-type", "content-encoding", "content-language", "content-location"}) {
    if (equals_ignoring_ascii_case(name, body_header)) return true;
  }
  return false;
}

// One request of a redirect chain as it goes out.
struct Hop {
  std::string method;
  std::string url;
  std::vector<HttpHeader> headers;
  bool with_body = false;  // the request's body, of whichever kind
};

struct HopAnswer {
  HttpResponse response;
  std::optional<std::string> redirect_to;  // absolute; set for a redirect that is to be followed
};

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

namespace {

// Sends one hop on `curl` (whose connection a later hop to the same server reuses) and reads its
// answer; a redirect's own body is dropped.
std::expected<HopAnswer, TransportFailure> send_hop(CURL* curl, const HttpRequest& request, const Hop& hop,
                                                    const BodySink& sink, std::chrono::milliseconds time_limit) {
  curl_easy_reset(curl);
  const std::string agent = user_agent();
  curl_easy_setopt(curl, CURLOPT_URL, hop.url.c_str());
  // The address is already in the form the URL Standard gives it; curl must not rework it.
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Redirects are followed by `send`, which alone knows what each may carry where.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit.count()));
  apply_upper_case_http_proxy(curl, hop.url);

  CurlHeaderList headers;
  bool listed = true;
  for (const HttpHeader& header : hop.headers) {
    // "Name;" is curl's way to send a header with an empty value.
    listed = listed && headers.append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }
  // curl would otherwise add "Expect: 100-continue" to large bodies and a form content type to
  // every body.
  listed = listed && headers.append("Expect:");
  if (hop.with_body && !has_header(hop.headers, "content-type")) listed = listed && headers.append("Content-Type:");
  if (!listed) return std::unexpected(TransportFailure{"the request headers could not be set"});

  FileBodyReader reader;
  if (hop.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (hop.with_body && request.file_body) {
    reader.body = &*request.file_body;
    // A POST whose body comes from the read callback: the same request to curl as one from
    // memory.
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(reader.total()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &on_read_file_body);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &on_seek_file_body);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &reader);
    if (reader.total() > kLargeBodyPiece) {
      curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(kLargeBodyPiece));
    }
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  } else if (hop.with_body && request.body) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
    if (request.body->size() > kLargeBodyPiece) {
      curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(kLargeBodyPiece));
    }
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  } else if (hop.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
    // A bodiless POST, PUT or PATCH still says that its body is empty, as HTTP/1.1 asks.
    if (hop.method == "POST" || hop.method == "PUT" || hop.method == "PATCH") {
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
  // Where a redirect leads, resolved against this hop's address as curl would follow it; one
  // whose Location curl cannot read is the answer itself.
  std::optional<std::string> redirect_to;
  if (code == CURLE_OK && transfer.redirect()) {
    char* target = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target != nullptr) redirect_to = target;
  }
  // Detach everything that points into this frame.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_SEEKDATA, nullptr);

  // Whatever the service answered, it was not sent the body the request names.
  if (reader.error) {
    std::string text = *reader.error != 0 ? os_error_text(*reader.error) : "the file ended before the body's length";
    return std::unexpected(
        TransportFailure{failure_text(request.url, "the body's file could not be read: " + text), reader.error});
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
  return HopAnswer{std::move(transfer.response), std::move(redirect_to)};
}

}  // namespace

std::expected<HttpResponse, TransportFailure> HttpClient::send(const HttpRequest& request, const BodySink& sink) {
  auto* curl = static_cast<CURL*>(handle_);
  if (curl == nullptr) return std::unexpected(TransportFailure{"the HTTP client could not be set up"});
  for (const HttpHeader& header : request.headers) {
    // A line break in a value would end the header and start another of the sender's choosing.
    if (!is_header_safe(header.name) || !is_header_safe(header.value)) {
      return std::unexpected(TransportFailure{"a request header holds a control character"});
    }
  }

  const bool has_body = request.body || request.file_body;
  const std::optional<UrlOrigin> home = origin_of(request.url);
  using std::chrono::milliseconds;
  const auto limit = request.time_limit.value_or(std::chrono::duration_cast<milliseconds>(kRequestTimeLimit));
  const auto deadline = std::chrono::steady_clock::now() + limit;
  Hop hop{request.method, request.url, request.headers, has_body};
  for (long redirects = 0;; ++redirects) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= milliseconds::zero()) {
      return std::unexpected(TransportFailure{failure_text(request.url, "the time limit ran out among redirects")});
    }
    auto answer = send_hop(curl, request, hop, sink, left);
    if (!answer) return std::unexpected(std::move(answer).error());
    if (!answer->redirect_to) return std::move(answer->response);
    if (redirects == kMaxRedirects) {
      return std::unexpected(TransportFailure{failure_text(request.url, "more than 10 redirects in a row")});
    }

    std::string target = std::move(*answer->redirect_to);
    auto there = origin_of(target);
    if (!there || (there->scheme != "http" && there->scheme != "https")) {
      return std::unexpected(
          TransportFailure{failure_text(request.url, "refused a redirect to an address that is not http or https")});
    }
    // Another origin is another party: it is sent no body, whatever the status would make of
    // it, and no token. A chain that left home carries no token back either, since where it
    // leads from there is the other party's choice.
    if (there != home) {
      if (has_body) {
        TransportFailure refused{failure_text(
            request.url, "refused a redirect to " + there->text() + ": a request with a body is sent to its own origin only")};
        refused.redirect_refused = true;
        return std::unexpected(std::move(refused));
      }
      std::erase_if(hop.headers, [](const HttpHeader& h) { return equals_ignoring_ascii_case(h.name, "authorization"); });
    }
    // As browsers do: "see other" is a GET, and so is a moved POST.
    std::uint16_t status = answer->response.status;
    bool post_moved = (status == 301 || status == 302) && hop.method == "POST";
    if ((status == 303 && hop.method != "HEAD") || post_moved) {
      hop.method = "GET";
      hop.with_body = false;
      std::erase_if(hop.headers, [](const HttpHeader& h) { return describes_body(h.name); });
    }
    hop.url = std::move(target);
  }
}

}  // namespace qv
