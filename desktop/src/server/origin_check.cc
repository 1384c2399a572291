#include "server/origin_check.h"

#include <optional>

#include "server/unicode_text.h"
#include "server/url_host.h"

namespace qv {
namespace {

struct ParsedOrigin {
  std::string scheme;
  std::string host;  // serialised; empty for schemes without one
  std::optional<unsigned> port;  // nullopt for none or the scheme's default
};

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<unsigned> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

bool is_special(std::string_view scheme) { return default_port(scheme).has_value() || scheme == "file"; }

// The parser's own clean-up of its input: no C0 control or space at either end, no tab or
// newline anywhere.
std::string strip_for_parser(std::string_view input) {
  while (!input.empty() && static_cast<unsigned char>(input.front()) <= 0x20) input.remove_prefix(1);
  while (!input.empty() && static_cast<unsigned char>(input.back()) <= 0x20) input.remove_suffix(1);
  std::string out;
  for (char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
  }
  return out;
}

// Reads the scheme and leaves `rest` after its ':'; nullopt when the text has no scheme.
std::optional<std::string> read_scheme(std::string_view input, std::string_view& rest) {
  if (input.empty() || !is_ascii_alpha(input[0])) return std::nullopt;
  std::string scheme;
  for (std::size_t i = 0; i < input.size(); ++i) {
    char c = input[i];
    if (c == ':') {
      rest = input.substr(i + 1);
      return scheme;
    }
    if (!is_ascii_alpha(c) && !is_ascii_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    scheme.push_back(ascii_lower(c));
  }
  return std::nullopt;
}

bool ends_authority(char c, bool special) { return c == '/' || c == '?' || c == '#' || (special && c == '\\'); }

// The authority (user information, host, port) that starts `rest`; nullopt when it does not
// parse.
std::optional<ParsedOrigin> parse_authority(std::string scheme, std::string_view rest) {
  bool special = is_special(scheme);
  std::size_t end = 0;
  while (end < rest.size() && !ends_authority(rest[end], special)) ++end;
  std::string_view authority = rest.substr(0, end);
  // User information ends at the last '@' and is not part of the origin.
  std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
    if (authority.empty()) return std::nullopt;
  }
  std::size_t colon = std::string_view::npos;
  bool inside_brackets = false;
  for (std::size_t i = 0; i < authority.size(); ++i) {
    if (authority[i] == '[') inside_brackets = true;
    if (authority[i] == ']') inside_brackets = false;
    if (authority[i] == ':' && !inside_brackets) {
      colon = i;
      break;
    }
  }
  std::string_view host_text = authority.substr(0, colon);
  if (host_text.empty() && (special || colon != std::string_view::npos)) return std::nullopt;

  ParsedOrigin out{.scheme = std::move(scheme)};
  if (!host_text.empty()) {
    auto host = parse_host(host_text, special ? HostKind::special : HostKind::opaque);
    if (!host) return std::nullopt;
    out.host = std::move(*host);
  }
  if (colon != std::string_view::npos) {
    std::string_view port_text = authority.substr(colon + 1);
    unsigned port = 0;
    for (char c : port_text) {
      if (!is_ascii_digit(c)) return std::nullopt;
      port = port * 10 + static_cast<unsigned>(c - '0');
      if (port > 65535) return std::nullopt;
    }
    if (!port_text.empty() && default_port(out.scheme) != port) out.port = port;
  }
  return out;
}

bool is_slash(char c, bool special) { return c == '/' || (special && c == '\\'); }

// What the URL Standard's parser makes of an absolute URL, as far as the origin needs it.
// nullopt when the text is not a valid absolute URL.
std::optional<ParsedOrigin> parse_absolute_url(std::string_view text) {
  std::string input = strip_for_parser(text);
  std::string_view rest;
  auto scheme = read_scheme(input, rest);
  if (!scheme) return std::nullopt;
  if (*scheme == "file") {
    // A file URL has a host only after two slashes; an empty one or a drive letter is fine.
    if (rest.size() < 2 || !is_slash(rest[0], true) || !is_slash(rest[1], true)) return ParsedOrigin{*scheme};
    rest.remove_prefix(2);
    std::size_t end = 0;
    while (end < rest.size() && !ends_authority(rest[end], true)) ++end;
    std::string_view host = rest.substr(0, end);
    bool drive_letter = host.size() == 2 && is_ascii_alpha(host[0]) && (host[1] == ':' || host[1] == '|');
    if (host.empty() || drive_letter) return ParsedOrigin{*scheme};
    if (!parse_host(host, HostKind::special)) return std::nullopt;
    return ParsedOrigin{*scheme};
  }
  if (is_special(*scheme)) {
    // Special schemes skip any run of slashes and backslashes before the authority.
    while (!rest.empty() && is_slash(rest.front(), true)) rest.remove_prefix(1);
    return parse_authority(std::move(*scheme), rest);
  }
  if (rest.starts_with("//")) return parse_authority(std::move(*scheme), rest.substr(2));
  // A path or an opaque path: never a parse failure.
  return ParsedOrigin{*scheme};
}

}  // namespace

Result<std::string> check_server(std::string_view server) {
  auto url = parse_absolute_url(trim_unicode_space(server));
  if (!url) return std::unexpected(errors::invalid_server());
  bool accepted = url->scheme == "https" ||
                  (url->scheme == "http" && (url->host == "localhost" || url->host == "127.0.0.1"));
  if (!accepted) return std::unexpected(errors::server_needs_https());
  std::string origin = url->scheme + "://" + url->host;
  if (url->port) origin += ":" + std::to_string(*url->port);
  return origin;
}

}  // namespace qv
