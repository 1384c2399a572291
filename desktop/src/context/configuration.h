#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "context/window_definition.h"

namespace qv {

// The user agent and sign-in platform name of this build.
inline constexpr std::string_view kPlatformName = "linux";

struct SemanticVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
  std::string pre_release;
  friend auto operator<=>(const SemanticVersion&, const SemanticVersion&) = default;
};

struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string pubkey;  // base64 of the minisign public key file
  std::string windows_install_mode;
};

struct PackageInfo {
  std::string name;
  std::string version;
  std::string authors;
  std::string description;
  std::string build_name;
};

// Everything the program is configured with, fixed at build time.
struct AppConfig {
  std::string product_name;
  std::string version_text;
  SemanticVersion version;
  std::string identifier;
  PackageInfo package;
  std::string dev_url;
  WindowDefinition main_window;
  std::string content_security_policy;
  bool asset_protocol_enabled = true;
  std::vector<std::string> asset_scope_allow;
  std::vector<std::string> asset_scope_deny;
  std::vector<std::string> bundle_icons;
  UpdaterSettings updater;
};

// Parses the configuration; a malformed one is a build fault and throws.
[[nodiscard]] AppConfig parse_configuration(std::string_view json_text);

// "1.2.3" or "1.2.3-beta.1"; throws std::invalid_argument otherwise.
[[nodiscard]] SemanticVersion parse_semantic_version(std::string_view text);

// The configuration text compiled into the program.
[[nodiscard]] std::string_view embedded_configuration_text();

}  // namespace qv
