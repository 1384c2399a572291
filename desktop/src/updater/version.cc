/*
 * Reads version texts strictly and orders the results. parse_version leaves the three numbers to
 * parse_semantic_version, turns its exception into an error value and checks the suffixes itself.
 * compare_versions relies on that check, since numbers are compared as text and a leading zero
 * would spoil the result.
 */
#include "updater/version.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace qv::updater {
namespace {

// Splits at dots and keeps empty parts: "a..b" gives "a", "" and "b", and an empty text gives one
// empty part. Callers count on this to refuse them. The views point into the given text.
std::vector<std::string_view> identifiers(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

bool is_number(std::string_view identifier) {
  return !identifier.empty() && std::ranges::all_of(identifier, [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view identifier) {
  return !identifier.empty() && std::ranges::all_of(identifier, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Numbers of any length without leading zeros: the longer is the larger.
std::strong_ordering compare_numbers(std::string_view a, std::string_view b) {
  if (auto by_length = a.size() <=> b.size(); by_length != 0) return by_length;
  // At equal length, text order is number order.
  return a.compare(b) <=> 0;
}

// A mixed identifier such as "10a" counts as a word, so it follows even the longest number.
std::strong_ordering compare_identifiers(std::string_view a, std::string_view b) {
  bool a_number = is_number(a);
  bool b_number = is_number(b);
  if (a_number && b_number) return compare_numbers(a, b);
  if (a_number != b_number) return a_number ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::expected<SemanticVersion, std::string> parse_version(std::string_view text) {
  auto refuse = [&] { return std::unexpected("\"" + std::string(text) + "\" is not a semantic version"); };
  SemanticVersion version;
  try {
    version = parse_semantic_version(text);
  } catch (const std::invalid_argument&) {
    return refuse();
  }
  // The pre-release and build parts must be dot-separated identifiers; a pre-release number has
  // no leading zero.
  std::string_view rest =
      text.substr(text.find_first_of("-+") == std::string_view::npos ? text.size() : text.find_first_of("-+"));
  std::string_view build;
  // The plus is looked for first because build metadata may contain hyphens: "+b-1" is all build
  // and leaves no pre-release.
  if (std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
    build = rest.substr(plus + 1);
    rest = rest.substr(0, plus);
    if (!std::ranges::all_of(identifiers(build), is_identifier)) return refuse();
  }
  if (!rest.empty()) {
    // Drops the leading hyphen. For "1.2.3-" that leaves one empty identifier, which is refused.
    for (std::string_view identifier : identifiers(rest.substr(1))) {
      if (!is_identifier(identifier) || (is_number(identifier) && identifier.size() > 1 && identifier[0] == '0')) {
        return refuse();
      }
    }
  }
  return version;
}

std::strong_ordering compare_versions(const SemanticVersion& a, const SemanticVersion& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  if (a.pre_release.empty() || b.pre_release.empty()) {
    // Compares two bools, and true is the greater, so the side without a pre-release wins; two
    // releases are equal.
    return a.pre_release.empty() <=> b.pre_release.empty();  // a release follows its pre-releases
  }
  auto left = identifiers(a.pre_release);
  auto right = identifiers(b.pre_release);
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    if (auto c = compare_identifiers(left[i], right[i]); c != 0) return c;
  }
  // All shared identifiers were equal, so "alpha" comes before "alpha.1".
  return left.size() <=> right.size();
}

}  // namespace qv::updater
