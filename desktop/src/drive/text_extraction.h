#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "drive/beneath.h"
#include "drive/extractor_process.h"
#include "lib/api_error.h"

namespace qv {

// No answer of `drive_text` is longer than this.
inline constexpr std::size_t kMaxTextBytes = 400'000;

enum class DocumentKind { pdf, docx, plain, other };

// By the last name's extension (after its last "." when that is not the first character),
// compared without regard to ASCII case.
[[nodiscard]] DocumentKind document_kind(const std::filesystem::path& path);

// The plain text of a document in a case folder, at most kMaxTextBytes long and cut on a
// character boundary. PDF and DOCX are read by the helper process under its limits; plain
// kinds are decoded as UTF-8 with replacement; every other kind is empty text without a look
// at the disk. Failures: "file".
[[nodiscard]] Result<std::string> extract_text(const std::filesystem::path& path, const ExtractorLimits& limits);
// The same of a document in a case folder, reached inside it only (a link out: "bad_path").
[[nodiscard]] Result<std::string> extract_text(const CasePath& path, const ExtractorLimits& limits);

}  // namespace qv
