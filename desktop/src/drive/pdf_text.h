#pragma once

#include <cstddef>
#include <expected>
#include <string>

namespace qv {

// The text of a PDF, page after page, in reading order. Pages after the text has reached
// `enough` bytes are not extracted: nothing past that is ever answered. Failures carry the
// PDF library's own text.
[[nodiscard]] std::expected<std::string, std::string> pdf_text(const std::string& file_name, std::size_t enough);

}  // namespace qv
