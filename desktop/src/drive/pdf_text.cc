#include "drive/pdf_text.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <memory>

namespace qv {
namespace {

// The library says why a document failed only through its error channel; its last word is
// the reason given.
void keep_last_error(const std::string& message, void* closure) {
  auto* last = static_cast<std::string*>(closure);
  *last = message.substr(0, 1000);
}

}  // namespace

std::expected<std::string, std::string> pdf_text(const std::string& file_name, std::size_t enough) {
  std::string last_error;
  poppler::set_debug_error_function(&keep_last_error, &last_error);
  std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file_name));
  if (!document) {
    return std::unexpected(last_error.empty() ? std::string("the file is not a readable PDF") : last_error);
  }
  if (document->is_locked()) return std::unexpected(std::string("the PDF is protected by a password"));

  std::string text;
  int pages = document->pages();
  for (int index = 0; index < pages && text.size() < enough; ++index) {
    std::unique_ptr<poppler::page> page(document->create_page(index));
    if (!page) continue;
    poppler::byte_array bytes = page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    text.append(bytes.data(), bytes.size());
  }
  return text;
}

}  // namespace qv
