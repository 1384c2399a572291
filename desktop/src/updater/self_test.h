#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "context/configuration.h"
#include "lib/app_handle.h"
#include "updater/updater.h"

namespace qv {

// The variable that starts the self-test; its value names the result file.
inline constexpr const char* kUpdateSelfTestVariable = "QV_UPDATE_SELFTEST";

// The outcome of one pass over the update path: a success text or a failure text.
using UpdateOutcome = std::expected<std::string, std::string>;

// Sets the updater up, checks for an update and installs one if there is one.
[[nodiscard]] UpdateOutcome run_update_path(const UpdaterSettings& settings, std::string_view current_version,
                                            const updater::InstallOptions& options = {});

// The outcome in its debug form and a line feed: Ok("no update")\n, Err("check: ...")\n.
[[nodiscard]] std::string update_result_line(const UpdateOutcome& outcome);

// The unattended self-test: runs the update path, writes the result line to `result_path`
// (created or truncated; a failure to write is ignored) and asks the application to exit with
// status 0.
void update_self_test(AppHandle& app, const std::string& result_path, const UpdaterSettings& settings,
                      std::string_view current_version, const updater::InstallOptions& options = {});

// The result path that a value of QV_UPDATE_SELFTEST names: the value itself when it is valid
// UTF-8 (empty included), nothing when the variable is unset (null) or not UTF-8.
[[nodiscard]] std::optional<std::string> self_test_result_path(const char* value);

// At start-up: when QV_UPDATE_SELFTEST is set to valid UTF-8 (empty included), starts the
// self-test as a detached task and returns at once. The endpoint may be pointed at the loopback
// interface with QV_UPDATE_ENDPOINT.
void maybe_start_update_self_test(AppHandle& app, const UpdaterSettings& settings, std::string_view current_version);

}  // namespace qv
