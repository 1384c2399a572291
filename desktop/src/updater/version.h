#pragma once

#include <compare>
#include <expected>
#include <string>
#include <string_view>

#include "context/configuration.h"

namespace qv::updater {

// Reads a version as semantic versioning writes it ("1.2.3", "1.2.3-beta.1", "1.2.3+build.5");
// the failure names the text.
[[nodiscard]] std::expected<SemanticVersion, std::string> parse_version(std::string_view text);

// Orders two versions by semantic-versioning precedence: numbers first, a pre-release before
// its release, pre-release identifiers one by one (numbers by value and before words, words in
// ASCII order, a shorter list first). Build metadata is not part of the version and is ignored.
[[nodiscard]] std::strong_ordering compare_versions(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace qv::updater
