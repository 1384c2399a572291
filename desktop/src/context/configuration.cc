/*
 * Turns the JSON configuration text into an AppConfig, and a dotted version text into a
 * SemanticVersion. The JSON is parsed once and each setting looked up by key; the version string
 * passes through parse_semantic_version, which hands its three numeric parts to parse_number.
 * Nothing falls back to a default here: a missing key, a value that does not convert or a bad
 * version throws, so a caller gets a complete AppConfig or none.
 */
#include "context/configuration.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace qv {
namespace {

int parse_number(std::string_view part, std::string_view whole) {
  int value = 0;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // A lone 0 is a number, but 01 is refused, so 01.2.3 is no second spelling of 1.2.3.
  bool leading_zero = part.size() > 1 && part[0] == '0';
  // from_chars stops at the first character that is no digit and reports overflow, so 3x fails on
  // end and 99999999999 on the error code.
  if (part.empty() || error != std::errc{} || end != part.data() + part.size() || leading_zero) {
    throw std::invalid_argument("not a semantic version: " + std::string(whole));
  }
  return value;
}

}  // namespace

SemanticVersion parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  // The core ends at the first dash or plus, so no minus sign reaches parse_number.
  std::string_view core = text.substr(0, text.find_first_of("-+"));
  // A dash starts a pre-release only where the core ends: in 1.2.3+build-7 the core is 5 long and
  // the dash stands at 11, so it belongs to the build part.
  if (std::size_t dash = text.find('-'); dash != std::string_view::npos && dash == core.size()) {
    std::string_view rest = text.substr(dash + 1);
    version.pre_release = std::string(rest.substr(0, rest.find('+')));
  }
  std::size_t first = core.find('.');
  // Without a first dot, first + 1 would wrap to 0 and search from the start, so npos is passed
  // on.
  std::size_t second = first == std::string_view::npos ? first : core.find('.', first + 1);
  if (second == std::string_view::npos || core.find('.', second + 1) != std::string_view::npos) {
    throw std::invalid_argument("not a semantic version: " + std::string(text));
  }
  version.major = parse_number(core.substr(0, first), text);
  version.minor = parse_number(core.substr(first + 1, second - first - 1), text);
  version.patch = parse_number(core.substr(second + 1), text);
  return version;
}

AppConfig parse_configuration(std::string_view json_text) {
  const nlohmann::json c = nlohmann::json::parse(json_text);
  AppConfig config;
  config.product_name = c.at("productName").get<std::string>();
  config.version_text = c.at("version").get<std::string>();
  config.version = parse_semantic_version(config.version_text);
  config.identifier = c.at("identifier").get<std::string>();
  const auto& package = c.at("package");
  // The package takes its version from the top-level key, so the two texts cannot differ.
  config.package = PackageInfo{package.at("name").get<std::string>(), config.version_text,
                               package.at("authors").get<std::string>(), package.at("description").get<std::string>(),
                               package.at("buildName").get<std::string>()};
  config.dev_url = c.at("build").at("devUrl").get<std::string>();
  const auto& window = c.at("windows").at(0);
  config.main_window = WindowDefinition{
      .label = window.at("label").get<std::string>(),
      .url = window.at("url").get<std::string>(),
      .title = window.at("title").get<std::string>(),
      .width = window.at("width").get<int>(),
      .height = window.at("height").get<int>(),
      .min_width = window.at("minWidth").get<int>(),
      .min_height = window.at("minHeight").get<int>(),
      .center = window.at("center").get<bool>(),
      .file_drops = window.at("dragDropEnabled").get<bool>(),
  };
  const auto& security = c.at("security");
  config.content_security_policy = security.at("csp").get<std::string>();
  const auto& assets = security.at("assetProtocol");
  config.asset_protocol_enabled = assets.at("enable").get<bool>();
  config.asset_scope_allow = assets.at("scope").at("allow").get<std::vector<std::string>>();
  config.asset_scope_deny = assets.at("scope").at("deny").get<std::vector<std::string>>();
  config.bundle_icons = c.at("bundle").at("icon").get<std::vector<std::string>>();
  const auto& updater = c.at("plugins").at("updater");
  config.updater = UpdaterSettings{updater.at("endpoints").get<std::vector<std::string>>(),
                                   updater.at("pubkey").get<std::string>(),
                                   updater.at("windows").at("installMode").get<std::string>()};
  return config;
}

}  // namespace qv
