#include "drive/text_extraction.h"

#include <array>
#include <string_view>

#include "drive/regular_file.h"
#include "lib/utf8.h"

namespace qv {
namespace {

// Bytes beyond the limit that still decide where the cut falls: the next character's start.
constexpr std::size_t kDecidingBytes = 4;

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Decodes what was kept of a longer text and cuts it. Only a leading part is needed: a
// sequence cut short at the end of what was kept is left out, and what remains still reaches
// past the limit whenever the whole text did.
std::string finish(std::string_view kept, std::size_t keep) {
  std::string text = utf8::decode_lossy(kept, kept.size() >= keep ? utf8::InputEnd::more_follows : utf8::InputEnd::complete);
  utf8::cut_at_char_boundary(text, kMaxTextBytes);
  return text;
}

// The text of the document of `kind` that `open` opens.
template <typename Open>
Result<std::string> extract_opened(DocumentKind kind, Open open, const ExtractorLimits& limits) {
  if (kind == DocumentKind::other) return std::string();

  auto fd = open();
  if (!fd) return std::unexpected(file_failure_error(codes::file, fd.error()));
  constexpr std::size_t keep = kMaxTextBytes + kDecidingBytes;
  if (kind == DocumentKind::plain) {
    auto bytes = read_to_end(fd->get(), keep);
    if (!bytes) return std::unexpected(file_failure_error(codes::file, bytes.error()));
    return finish(*bytes, keep);
  }
  auto text = run_extractor(limits, kind == DocumentKind::pdf ? "pdf" : "docx", fd->get(), keep, keep);
  if (!text) return std::unexpected(api_error_from_display(codes::file, text.error()));
  return finish(*text, keep);
}

}  // namespace

DocumentKind document_kind(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return DocumentKind::other;
  std::string extension = ascii_lower(std::string_view(name).substr(dot + 1));
  if (extension == "pdf") return DocumentKind::pdf;
  if (extension == "docx") return DocumentKind::docx;
  static constexpr std::array<std::string_view, 8> kPlain{"md", "txt", "csv", "eml", "xml", "htm", "html", "json"};
  for (std::string_view plain : kPlain) {
    if (extension == plain) return DocumentKind::plain;
  }
  return DocumentKind::other;
}

Result<std::string> extract_text(const std::filesystem::path& path, const ExtractorLimits& limits) {
  return extract_opened(document_kind(path), [&] { return open_regular_file(path); }, limits);
}

Result<std::string> extract_text(const CasePath& path, const ExtractorLimits& limits) {
  return extract_opened(document_kind(path.relative), [&] { return open_regular_in_case_folder(path); }, limits);
}

}  // namespace qv
