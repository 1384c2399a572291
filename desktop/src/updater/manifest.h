#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "context/configuration.h"

namespace qv::updater {

// The update manifest that the update endpoint serves, a JSON object:
//
//   {
//     "version": "0.2.0",
//     "notes": "What changed, for the user.",
//     "pub_date": "2025-06-01T09:30:00Z",
//     "platforms": {
//       "linux-x86_64": {
//         "url": "https://downloads.example/Quorvane-0.2.0-x86_64.AppImage",
//         "signature": "untrusted comment: signature from minisign secret key\n..."
//       }
//     }
//   }
//
// "version" is a semantic version without a leading "v". "notes" and "pub_date" (RFC 3339) may
// be left out or null. "platforms" maps "<os>-<architecture>" to the installer for it: its
// address (https; plain http only on the loopback interface) and the text of its .minisig file,
// or that text's base64. Other members, and the entries for other platforms, are not read.
struct PlatformUpdate {
  std::string url;
  std::string signature;
};

struct UpdateManifest {
  std::string version_text;
  SemanticVersion version;
  std::string notes;
  std::optional<std::string> pub_date;
  std::optional<PlatformUpdate> platform;  // the entry for the platform asked for, when present
};

// The manifest's name for the platform this program was built for.
#if defined(__x86_64__)
inline constexpr std::string_view kUpdatePlatform = "linux-x86_64";
#elif defined(__aarch64__)
inline constexpr std::string_view kUpdatePlatform = "linux-aarch64";
#elif defined(__i386__)
inline constexpr std::string_view kUpdatePlatform = "linux-i686";
#elif defined(__arm__)
inline constexpr std::string_view kUpdatePlatform = "linux-armv7";
#else
#error "no update platform name for this architecture"
#endif

// Reads the manifest, keeping the entry for `platform`.
[[nodiscard]] std::expected<UpdateManifest, std::string> parse_update_manifest(std::string_view json_text,
                                                                               std::string_view platform);

}  // namespace qv::updater
