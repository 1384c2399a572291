#include "server/request_url.h"

#include <vector>

#include "server/percent_encoding.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

// The path percent-encode set.
bool encode_in_path(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || c == '"' || c == '#' || c == '<' || c == '>' || c == '?' || c == '`' ||
         c == '{' || c == '}';
}

// The special-query percent-encode set.
bool encode_in_query(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || c == '"' || c == '#' || c == '<' || c == '>' || c == '\'';
}

bool is_single_dot_segment(std::string_view segment) {
  return segment == "." || equals_ignoring_ascii_case(segment, "%2e");
}

}  // namespace

bool is_double_dot_segment(std::string_view segment) {
  return segment == ".." || equals_ignoring_ascii_case(segment, ".%2e") || equals_ignoring_ascii_case(segment, "%2e.") ||
         equals_ignoring_ascii_case(segment, "%2e%2e");
}

std::string request_url(std::string_view origin, std::string_view path) {
  std::string input;
  for (char c : path) {
    if (c != '\t' && c != '\n' && c != '\r') input.push_back(c);
  }
  // Trailing C0 controls and spaces end up at the end of the whole address, which the parser
  // trims.
  while (!input.empty() && static_cast<unsigned char>(input.back()) <= 0x20) input.pop_back();
  std::string_view rest = input;
  if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  std::string_view query;
  bool has_query = false;
  if (std::size_t question = rest.find('?'); question != std::string_view::npos) {
    query = rest.substr(question + 1);
    rest = rest.substr(0, question);
    has_query = true;
  }
  if (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);

  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    while (end < rest.size() && rest[end] != '/' && rest[end] != '\\') ++end;
    std::string_view segment = rest.substr(start, end - start);
    bool last = end == rest.size();
    if (is_double_dot_segment(segment)) {
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (is_single_dot_segment(segment)) {
      if (last) segments.emplace_back();
    } else {
      std::string encoded;
      for (unsigned char c : segment) {
        if (encode_in_path(c)) {
          append_percent_encoded(encoded, c);
        } else {
          encoded.push_back(static_cast<char>(c));
        }
      }
      segments.push_back(std::move(encoded));
    }
    if (last) break;
    start = end + 1;
  }

  std::string url(origin);
  for (const std::string& segment : segments) {
    url.push_back('/');
    url += segment;
  }
  if (segments.empty()) url.push_back('/');
  if (has_query) {
    url.push_back('?');
    for (unsigned char c : query) {
      if (encode_in_query(c)) {
        append_percent_encoded(url, c);
      } else {
        url.push_back(static_cast<char>(c));
      }
    }
  }
  return url;
}

}  // namespace qv
