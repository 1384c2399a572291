/*
 * Turns the JSON text of an update manifest into an UpdateManifest or into a message about the
 * first thing wrong with it. The version is checked first, then the notes and date, then the
 * platforms. Only the entry for the platform asked for is examined, so the others may have any
 * shape.
 */
#include "updater/manifest.h"

#include <nlohmann/json.hpp>

#include "updater/version.h"

namespace qv::updater {
namespace {

using Json = nlohmann::json;

// Has three outcomes: an error for a value of another type, an empty optional for a missing or
// null member, and otherwise the text.
std::expected<std::optional<std::string>, std::string> optional_text(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) return std::unexpected("the update manifest's \"" + std::string(name) + "\" is not a text");
  return it->get<std::string>();
}

}  // namespace

std::expected<UpdateManifest, std::string> parse_update_manifest(std::string_view json_text,
                                                                 std::string_view platform) {
  // The false turns exceptions off, so bad JSON comes back as a discarded value, which the next
  // check refuses.
  Json manifest = Json::parse(json_text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    return std::unexpected(std::string("the update manifest is not a JSON object"));
  }
  UpdateManifest result;
  auto version = manifest.find("version");
  if (version == manifest.end() || !version->is_string()) {
    return std::unexpected(std::string("the update manifest names no version"));
  }
  result.version_text = version->get<std::string>();
  auto parsed = parse_version(result.version_text);
  if (!parsed) return std::unexpected("the update manifest's version " + parsed.error());
  result.version = *parsed;

  auto notes = optional_text(manifest, "notes");
  if (!notes) return std::unexpected(notes.error());
  // Missing notes become an empty text, whereas a missing date stays an empty optional.
  result.notes = notes->value_or("");
  auto date = optional_text(manifest, "pub_date");
  if (!date) return std::unexpected(date.error());
  result.pub_date = *date;

  auto platforms = manifest.find("platforms");
  if (platforms == manifest.end() || !platforms->is_object()) {
    return std::unexpected(std::string("the update manifest has no \"platforms\" object"));
  }
  auto entry = platforms->find(std::string(platform));
  // A platform without an entry is no error: result.platform stays empty and the version is still
  // returned.
  if (entry != platforms->end()) {
    // An entry that is not an object gets end() for both members, and the joint check below
    // refuses it before either is dereferenced.
    auto url = entry->is_object() ? entry->find("url") : entry->end();
    auto signature = entry->is_object() ? entry->find("signature") : entry->end();
    if (!entry->is_object() || url == entry->end() || !url->is_string() || signature == entry->end() ||
        !signature->is_string()) {
      return std::unexpected("the update manifest's entry for " + std::string(platform) +
                             " needs a \"url\" and a \"signature\"");
    }
    result.platform = PlatformUpdate{url->get<std::string>(), signature->get<std::string>()};
  }
  return result;
}

}  // namespace qv::updater
