/*
 * Takes the main XML part out of a zip package through libzip and reduces such XML to plain text.
 * The two public functions are independent: the first yields validated XML within a size bound,
 * the second accepts any string. The text passes rewrite one string in place with a read and a
 * write index, which works because no pass ever makes the text longer.
 */
#include "drive/docx_text.h"

#include <zip.h>

#include <array>
#include <memory>
#include <string_view>

#include "lib/utf8.h"

namespace qv {
namespace {

// Discarding closes the archive without writing anything back, which suits a package that is only
// read.
struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

struct EntryClose {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Entry = std::unique_ptr<zip_file_t, EntryClose>;

std::string error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The message belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Replaces every `from` by `to` in place; `to` is never longer than `from`.
void replace_shrinking(std::string& text, std::string_view from, std::string_view to) {
  std::size_t write = 0;
  std::size_t read = 0;
  while (read < text.size()) {
    if (text.compare(read, from.size(), from) == 0) {
      // Overwrites as many characters as it inserts, so nothing shifts and read stays valid. In
      // "a</w:p>b" the line feed lands at 1, read jumps from 1 to 7, and b moves to 2.
      text.replace(write, to.size(), to);
      write += to.size();
      read += from.size();
    } else {
      text[write++] = text[read++];
    }
  }
  text.resize(write);
}

// A stray '>' is dropped and an unclosed '<' swallows the rest: "a > b <unclosed" becomes "a  b ".
void drop_markup(std::string& text) {
  std::size_t write = 0;
  bool skipping = false;
  for (char c : text) {
    if (c == '<') {
      skipping = true;
    } else if (c == '>') {
      skipping = false;
    } else if (!skipping) {
      text[write++] = c;
    }
  }
  text.resize(write);
}

// One pass decodes each reference once: a character it produces is never read again, which is
// what decoding "&amp;" last gives.
void decode_predefined_entities(std::string& text) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{{
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}}};
  std::size_t write = 0;
  std::size_t read = 0;
  while (read < text.size()) {
    if (text[read] == '&') {
      bool decoded = false;
      for (const auto& [reference, character] : kEntities) {
        if (text.compare(read, reference.size(), reference) == 0) {
          text[write++] = character;
          read += reference.size();
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    // An ampersand that starts no known reference is copied like any other character, so "&#160;"
    // survives.
    text[write++] = text[read++];
  }
  text.resize(write);
}

}  // namespace

std::expected<std::string, std::string> read_document_xml(int fd, std::uint64_t max_size) {
  int open_error = 0;
  // A successful open hands fd to the archive, which closes it; a failed open leaves it with the
  // caller.
  Archive archive(zip_fdopen(fd, 0, &open_error));
  if (!archive) return std::unexpected(error_text(open_error));

  zip_int64_t index = zip_name_locate(archive.get(), "word/document.xml", 0);
  if (index < 0) return std::unexpected(zip_error_strerror(zip_get_error(archive.get())));
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &info) != 0) {
    return std::unexpected(zip_error_strerror(zip_get_error(archive.get())));
  }
  // Refuses an oversized part before inflating any of it, and also keeps the reserve below within
  // max_size.
  if ((info.valid & ZIP_STAT_SIZE) != 0 && info.size > max_size) {
    return std::unexpected("word/document.xml would inflate to more than " + std::to_string(max_size) + " bytes");
  }

  // Declared after the archive, so it is destroyed first, while the archive it reads from still
  // exists.
  Entry entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!entry) return std::unexpected(zip_error_strerror(zip_get_error(archive.get())));
  std::string xml;
  if ((info.valid & ZIP_STAT_SIZE) != 0) xml.reserve(static_cast<std::size_t>(info.size));
  // The directory's size may lie; what the entry inflates to is bounded as it is read.
  char buffer[64 * 1024];
  for (;;) {
    zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
    // Covers damaged data and also a checksum mismatch, which libzip reports once the entry has
    // been read to its end.
    if (n < 0) return std::unexpected(zip_file_strerror(entry.get()));
    if (n == 0) break;
    if (xml.size() + static_cast<std::uint64_t>(n) > max_size) {
      return std::unexpected("word/document.xml would inflate to more than " + std::to_string(max_size) + " bytes");
    }
    xml.append(buffer, static_cast<std::size_t>(n));
  }
  if (!utf8::is_valid(xml)) return std::unexpected("stream did not contain valid UTF-8");
  return xml;
}

std::string document_xml_to_text(std::string xml) {
  // The order matters. Paragraph ends and tabs are markup themselves, so they must be replaced
  // before markup is dropped; entities come last, or a decoded "&lt;b&gt;" would be removed as a
  // tag.
  replace_shrinking(xml, "</w:p>", "\n");
  replace_shrinking(xml, "<w:tab/>", "\t");
  drop_markup(xml);
  decode_predefined_entities(xml);
  return xml;
}

}  // namespace qv
