#include "shell/asset_request.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace qv::shell {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct TypeEntry {
  std::string_view extension;
  std::string_view type;
  bool inert;
};

// Types that WebKit would run as documents (HTML, XML, SVG, scripts) go out as plain text, so
// a file in a case folder can never become a page beside ours.
constexpr std::array kTypes{
    TypeEntry{"pdf", "application/pdf", false},   TypeEntry{"png", "image/png", false},
    TypeEntry{"jpg", "image/jpeg", false},        TypeEntry{"jpeg", "image/jpeg", false},
    TypeEntry{"gif", "image/gif", false},         TypeEntry{"webp", "image/webp", false},
    TypeEntry{"bmp", "image/bmp", false},         TypeEntry{"ico", "image/x-icon", false},
    TypeEntry{"tif", "image/tiff", false},        TypeEntry{"tiff", "image/tiff", false},
    TypeEntry{"heic", "image/heic", false},       TypeEntry{"avif", "image/avif", false},
    TypeEntry{"mp4", "video/mp4", false},         TypeEntry{"m4v", "video/mp4", false},
    TypeEntry{"webm", "video/webm", false},       TypeEntry{"mov", "video/quicktime", false},
    TypeEntry{"mp3", "audio/mpeg", false},        TypeEntry{"m4a", "audio/mp4", false},
    TypeEntry{"wav", "audio/wav", false},         TypeEntry{"ogg", "audio/ogg", false},
    TypeEntry{"txt", "text/plain", false},        TypeEntry{"csv", "text/csv", false},
    TypeEntry{"json", "application/json", false}, TypeEntry{"css", "text/css", false},
    TypeEntry{"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", false},
    TypeEntry{"doc", "application/msword", false}, TypeEntry{"rtf", "application/rtf", false},
    TypeEntry{"zip", "application/zip", false},
    TypeEntry{"html", "text/plain", true},        TypeEntry{"htm", "text/plain", true},
    TypeEntry{"xhtml", "text/plain", true},       TypeEntry{"xml", "text/plain", true},
    TypeEntry{"svg", "text/plain", true},         TypeEntry{"svgz", "text/plain", true},
    TypeEntry{"js", "text/plain", true},          TypeEntry{"mjs", "text/plain", true},
    TypeEntry{"xsl", "text/plain", true},         TypeEntry{"xslt", "text/plain", true},
};

}  // namespace

std::expected<std::string, AssetRefusal> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::unexpected(AssetRefusal::bad_address);
    int high = hex_value(text[i + 1]);
    int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::unexpected(AssetRefusal::bad_address);
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  if (out.find('\0') != std::string::npos) return std::unexpected(AssetRefusal::bad_address);
  return out;
}

AssetFile typed_asset(std::filesystem::path path) {
  std::string extension = path.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const TypeEntry& entry : kTypes) {
    if (entry.extension == extension) return AssetFile{std::move(path), std::string(entry.type), entry.inert};
  }
  return AssetFile{std::move(path), "application/octet-stream", false};
}

std::expected<AssetFile, AssetRefusal> resolve_asset(const AssetScope& scope, std::string_view uri_path) {
  // "asset://localhost/" + encodeURIComponent(path): the path part is "/" and the encoded path.
  if (uri_path.starts_with('/')) uri_path.remove_prefix(1);
  auto decoded = percent_decode(uri_path);
  if (!decoded) return std::unexpected(decoded.error());
  std::filesystem::path path(*decoded);
  if (!path.is_absolute()) return std::unexpected(AssetRefusal::bad_address);
  if (!scope.is_allowed(path)) return std::unexpected(AssetRefusal::forbidden);
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return std::unexpected(AssetRefusal::not_found);
  // A link inside an admitted folder must not lead the page outside it.
  if (!scope.is_allowed(real)) return std::unexpected(AssetRefusal::forbidden);
  if (!std::filesystem::is_regular_file(real, error)) return std::unexpected(AssetRefusal::not_found);
  return typed_asset(std::move(real));
}

}  // namespace qv::shell
