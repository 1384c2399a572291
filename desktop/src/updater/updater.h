#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context/configuration.h"
#include "updater/minisign.h"

namespace qv::updater {

using Json = nlohmann::json;

// The updater as the configuration sets it up: the endpoints to ask, in order, and the key that
// every installer must be signed with. The Windows install mode does not apply on Linux, where
// installing replaces the program's own file.
struct Updater {
  std::vector<std::string> endpoints;
  MinisignPublicKey key;

  [[nodiscard]] static std::expected<Updater, std::string> create(const UpdaterSettings& settings);
};

// An update that the manifest offers and that is newer than the running version.
struct UpdateInfo {
  std::string version;
  std::string current_version;
  std::optional<std::string> date;  // the manifest's pub_date
  std::string body;                 // the manifest's notes
  std::string download_url;
  std::string signature;  // the .minisig text, or its base64, as the manifest gave it
  MinisignPublicKey key;
};

struct DownloadProgress {
  std::uint64_t downloaded = 0;
  std::optional<std::uint64_t> total;  // when the server said
};
using ProgressCallback = std::function<void(const DownloadProgress&)>;

struct InstallOptions {
  // The file to replace; by default the running program's own file ($APPIMAGE, else the
  // executable).
  std::optional<std::filesystem::path> target;
};

// Asks the endpoints in order until one answers with a manifest; the answer is the update when
// its version is newer than `current_version`, nothing when it is the same or older. When every
// endpoint fails, the last failure is the answer.
[[nodiscard]] std::expected<std::optional<UpdateInfo>, std::string> check_for_update(const Updater& updater,
                                                                                     std::string_view current_version);
// The same, setting the updater up from `settings` first.
[[nodiscard]] std::expected<std::optional<UpdateInfo>, std::string> check_for_update(const UpdaterSettings& settings,
                                                                                     std::string_view current_version);

// Downloads the installer next to the file it replaces, verifies its signature against the
// update key and only then moves it over that file. Nothing unverified is ever made executable
// or put in place; on any failure the installed file is left as it was. `progress` (may be
// empty) is called on this thread as bytes arrive.
[[nodiscard]] std::expected<void, std::string> download_and_install(const UpdateInfo& update,
                                                                    const ProgressCallback& progress,
                                                                    const InstallOptions& options = {});

// The page's forms. An update: {"body", "currentVersion", "date", "version"} (the date null when
// the manifest gave none); the shell's router adds the handle ("rid") it keeps the update under.
[[nodiscard]] Json update_json(const UpdateInfo& update);
// The answer to a check: null, or the update.
[[nodiscard]] Json check_answer_json(const std::optional<UpdateInfo>& update);
// {"downloaded", "total"}, the total null when unknown.
[[nodiscard]] Json progress_json(const DownloadProgress& progress);

// The variable that points the updater at another endpoint, for tests of the update path.
inline constexpr const char* kEndpointOverrideVariable = "QV_UPDATE_ENDPOINT";
// `settings` with its endpoints replaced by `override_url` when that is an http or https
// address on the loopback interface; any other value is ignored, so the variable cannot send
// the updater to another host.
[[nodiscard]] UpdaterSettings with_endpoint_override(UpdaterSettings settings,
                                                     std::optional<std::string_view> override_url);
// with_endpoint_override with the value of QV_UPDATE_ENDPOINT.
[[nodiscard]] UpdaterSettings effective_updater_settings(const UpdaterSettings& settings);

}  // namespace qv::updater
