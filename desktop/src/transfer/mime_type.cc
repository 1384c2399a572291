/*
 * Finds a MIME type by taking the text after the last dot of a file's name, lowering it and
 * searching a small fixed table. Each case without a match ends in the same fallback, so callers
 * need no error path. The views returned point at string literals and stay valid for the whole
 * run.
 */
#include "transfer/mime_type.h"

#include <array>
#include <string>
#include <utility>

#include "server/unicode_text.h"

namespace qv {
namespace {

constexpr std::string_view kOctetStream = "application/octet-stream";

// Keys have to be lower case, because the extension is lowered before it is compared. A new row
// needs the count in the type raised as well.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes{{
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"heic", "image/heic"},
    {"mp3", "audio/mpeg"},
    {"m4a", "audio/mp4"},
    {"wav", "audio/wav"},
    {"mp4", "video/mp4"},
    {"mov", "video/quicktime"},
    {"doc", "application/msword"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    {"eml", "message/rfc822"},
    {"msg", "application/vnd.ms-outlook"},
    {"csv", "text/csv"},
    {"txt", "text/plain"},
}};

}  // namespace

std::string_view mime_type_for(const std::filesystem::path& path) {
  std::string name = path.filename().native();
  std::size_t dot = name.rfind('.');
  // A name whose only dot leads it (".profile") has no extension.
  if (dot == std::string::npos || dot == 0 || name == "..") return kOctetStream;
  std::string extension = name.substr(dot + 1);
  if (extension.empty() || !is_valid_utf8(extension)) return kOctetStream;
  for (char& c : extension) c = ascii_lower(c);
  for (const auto& [known, type] : kTypes) {
    if (known == extension) return type;
  }
  return kOctetStream;
}

}  // namespace qv
