/*
 * Finds a newer version at the configured endpoints and puts it in place of the installed program
 * once its signature verifies. Updater::create turns the settings into checked endpoints and a
 * parsed key; check_for_update asks the endpoints in turn and returns an UpdateInfo that carries
 * the key along, so download_and_install needs nothing else from the updater. Failures travel back
 * as texts, to which some callers add a prefix. The JSON functions describe these results, and the
 * last two functions let an environment variable replace the endpoints.
 */
#include "updater/updater.h"

#include <cstdlib>

#include "updater/http.h"
#include "updater/install.h"
#include "updater/manifest.h"
#include "updater/version.h"

namespace qv::updater {

std::expected<Updater, std::string> Updater::create(const UpdaterSettings& settings) {
  if (settings.endpoints.empty()) return std::unexpected(std::string("no update endpoint is configured"));
  // One refused address fails the whole set-up, even when the others would do.
  for (const std::string& endpoint : settings.endpoints) {
    if (auto allowed = check_update_address(endpoint); !allowed) {
      return std::unexpected("the update endpoint " + allowed.error());
    }
  }
  auto text = minisign_file_text(settings.pubkey);
  // Reading the text and parsing the key are separate steps that share a prefix, as either one
  // means the configured key cannot be used.
  if (!text) return std::unexpected("the update key is unreadable: " + text.error());
  auto key = parse_minisign_public_key(*text);
  if (!key) return std::unexpected("the update key is unreadable: " + key.error());
  return Updater{settings.endpoints, *key};
}

namespace {

// Has three outcomes: an update, an empty optional when the endpoint offers nothing newer, and an
// error when its answer cannot be used.
std::expected<std::optional<UpdateInfo>, std::string> check_endpoint(const Updater& updater,
                                                                     const std::string& endpoint,
                                                                     const SemanticVersion& current,
                                                                     std::string_view current_text) {
  auto body = fetch_text(endpoint, kManifestLimits);
  if (!body) return std::unexpected(body.error());
  auto manifest = parse_update_manifest(*body, kUpdatePlatform);
  if (!manifest) return std::unexpected(manifest.error());
  // Equal and older versions both count as no update, so a manifest never leads to a downgrade.
  // This comes before the platform check: a manifest for the running version may list no installer
  // at all.
  if (compare_versions(manifest->version, current) != std::strong_ordering::greater) return std::nullopt;
  if (!manifest->platform) {
    return std::unexpected("the update manifest has no installer for " + std::string(kUpdatePlatform));
  }
  return UpdateInfo{
      .version = manifest->version_text,
      .current_version = std::string(current_text),
      .date = manifest->pub_date,
      .body = manifest->notes,
      .download_url = manifest->platform->url,
      .signature = manifest->platform->signature,
      .key = updater.key,
  };
}

}  // namespace

std::expected<std::optional<UpdateInfo>, std::string> check_for_update(const Updater& updater,
                                                                       std::string_view current_version) {
  // Parsed before any request, since without it no manifest could be compared.
  auto current = parse_version(current_version);
  if (!current) return std::unexpected("the running version " + current.error());
  // Returned as it stands only when the list is empty; otherwise each endpoint that fails
  // overwrites it, and the caller sees the last error.
  std::string failure = "no update endpoint is configured";
  for (const std::string& endpoint : updater.endpoints) {
    auto answer = check_endpoint(updater, endpoint, *current, current_version);
    // The first usable answer decides, "nothing newer" included. If the first endpoint offers
    // 0.1.29 to a running 0.1.29, a second one offering 0.2.0 is not asked.
    if (answer) return answer;
    failure = answer.error();
  }
  return std::unexpected(failure);
}

std::expected<std::optional<UpdateInfo>, std::string> check_for_update(const UpdaterSettings& settings,
                                                                       std::string_view current_version) {
  auto updater = Updater::create(settings);
  if (!updater) return std::unexpected(updater.error());
  return check_for_update(*updater, current_version);
}

std::expected<void, std::string> download_and_install(const UpdateInfo& update, const ProgressCallback& progress,
                                                      const InstallOptions& options) {
  // Everything about the signature and the target is settled before a byte is fetched.
  auto signature_text = minisign_file_text(update.signature);
  // `update.signature` may be the signature file's text or its base64, as with the key.
  if (!signature_text) return std::unexpected("the update's signature is unreadable: " + signature_text.error());
  auto signature = parse_minisign_signature(*signature_text);
  if (!signature) return std::unexpected("the update's signature is unreadable: " + signature.error());
  // A signature by another key can never verify: refused before a byte of the installer comes.
  if (signature->key_id != update.key.key_id) {
    return std::unexpected("the update was refused: the signature was made with key " + key_id_text(signature->key_id) +
                           ", not with the update key " + key_id_text(update.key.key_id));
  }
  // The address comes from the manifest, not from the settings, so it has not been through the
  // check in create.
  if (auto allowed = check_update_address(update.download_url); !allowed) {
    return std::unexpected("the update's download address " + allowed.error());
  }
  std::filesystem::path target_path;
  // Without a given target, the program that is running gets replaced.
  if (options.target) {
    target_path = *options.target;
  } else {
    auto own = running_program_path();
    if (!own) return std::unexpected(own.error());
    target_path = *own;
  }
  // Checked before the download, so an unusable target costs no transfer.
  auto target = check_install_target(target_path);
  if (!target) return std::unexpected(target.error());

  // The download goes to the staged file's descriptor; the target's turn comes only with commit()
  // at the end.
  auto staged = StagedReplacement::create(*target);
  if (!staged) return std::unexpected(staged.error());
  TransferProgress on_bytes;
  // An empty callback is not wrapped, because the wrapper would call it without asking.
  if (progress) {
    on_bytes = [&progress](std::uint64_t received, std::optional<std::uint64_t> total) {
      progress(DownloadProgress{received, total});
    };
  }
  if (auto fetched = fetch_to_file(update.download_url, staged->fd(), kInstallerLimits, on_bytes); !fetched) {
    return std::unexpected(fetched.error());
  }
  // Reads back through the descriptor that was written, from its start, so what is verified is
  // what was stored. It has to stay between the fetch and the commit: before it, the content is
  // only what the server sent.
  if (auto verified = verify_minisign_file(update.key, *signature, staged->fd()); !verified) {
    return std::unexpected("the downloaded update was refused: " + verified.error());
  }
  return staged->commit();
}

Json update_json(const UpdateInfo& update) {
  return Json{{"body", update.body},
              {"currentVersion", update.current_version},
              {"date", update.date ? Json(*update.date) : Json(nullptr)},
              {"version", update.version}};
}

// Null tells the receiver that the check succeeded and found nothing newer; a failed check does
// not come through here.
Json check_answer_json(const std::optional<UpdateInfo>& update) {
  return update ? update_json(*update) : Json(nullptr);
}

Json progress_json(const DownloadProgress& progress) {
  // `total` is null when the size of the download is not known.
  return Json{{"downloaded", progress.downloaded}, {"total", progress.total ? Json(*progress.total) : Json(nullptr)}};
}

UpdaterSettings with_endpoint_override(UpdaterSettings settings, std::optional<std::string_view> override_url) {
  // Replaces the whole list, so no configured endpoint is asked as a fallback. An address that is
  // not loopback is ignored without an error, and the configured endpoints stay.
  if (override_url && is_loopback_address(*override_url)) settings.endpoints = {std::string(*override_url)};
  return settings;
}

UpdaterSettings effective_updater_settings(const UpdaterSettings& settings) {
  const char* value = std::getenv(kEndpointOverrideVariable);
  // An unset variable must become an empty optional first, as a string_view cannot be built from a
  // null pointer.
  return with_endpoint_override(settings, value ? std::optional<std::string_view>(value) : std::nullopt);
}

}  // namespace qv::updater
