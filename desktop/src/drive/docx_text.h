#pragma once

#include <cstdint>
#include <expected>
#include <string>

namespace qv {

// A DOCX package's main part, read from an open file: "word/document.xml", checked against
// its CRC-32 and as UTF-8. An entry that would inflate beyond `max_size` bytes is refused, so
// a small hostile package cannot claim unbounded memory. Failures carry the archive reader's
// own text.
[[nodiscard]] std::expected<std::string, std::string> read_document_xml(int fd, std::uint64_t max_size);

// The text of the document part by plain string rules, not by an XML parser: paragraph ends
// become line feeds, tab elements tabs, all markup goes, and only the five predefined entity
// references are decoded, once each ("&amp;lt;" stays "&lt;"; "&#160;" stays as it is).
[[nodiscard]] std::string document_xml_to_text(std::string xml);

}  // namespace qv
