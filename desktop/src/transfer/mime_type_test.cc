/*
 * Runs a table of paths through mime_type_for and prints the path of a row that gives the wrong
 * type.
 */
#include "transfer/mime_type.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MimeTypeFor, ByExtensionWithoutRegardToCase) {
  // The last rows pin the fallback: a dot in a folder's name does not count, a leading or trailing
  // dot gives no extension, and invalid UTF-8 is treated as unknown.
  const std::pair<const char*, const char*> cases[] = {
      {"a.pdf", "application/pdf"},
      {"/x/A.PDF", "application/pdf"},
      {"photo.JPEG", "image/jpeg"},
      {"photo.jpg", "image/jpeg"},
      {"a.heic", "image/heic"},
      {"memo.Docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"mail.eml", "message/rfc822"},
      {"mail.msg", "application/vnd.ms-outlook"},
      {"a.tar.csv", "text/csv"},
      {"a.ppt", "application/octet-stream"},
      {"a.webp", "application/octet-stream"},
      {"README", "application/octet-stream"},
      {".txt", "application/octet-stream"},
      {"a.", "application/octet-stream"},
      {"dir.pdf/notes", "application/octet-stream"},
      {"a.p\xFF", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(mime_type_for(path), type) << path;
}

}  // namespace
}  // namespace qv
