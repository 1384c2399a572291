#include "drive/pdf_text.h"

#include <Error.h>
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <TextOutputDev.h>
#include <fcntl.h>
#include <goo/GooString.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "lib/unique_fd.h"

namespace qv {
namespace {

// A document up to this size is read whole first: the library reads a file in pieces of 256
// bytes, a system call each, which cost more than the few megabytes they save. A larger one is
// read from the file as the library goes, within the helper's memory limit.
constexpr off_t kReadWholeUpTo = 128 * 1024 * 1024;

// The library says why a document failed only through its error channel, which carries no
// closure; its last word is the reason given. One document is read per helper process.
std::string last_error;

void keep_last_error(ErrorCategory, Goffset position, const char* message) {
  std::string text = position >= 0 ? "error (" + std::to_string(position) + "): " : "error: ";
  text += message != nullptr ? message : "";
  last_error = text.substr(0, 1000);
}

void append_text(void* stream, const char* text, int length) {
  if (length > 0) static_cast<std::string*>(stream)->append(text, static_cast<std::size_t>(length));
}

// The file's bytes when it is a regular file small enough to hold; nothing otherwise, or when
// it cannot be read here (the library then opens it, and says why it cannot).
std::optional<std::string> small_file_bytes(const std::string& file_name) {
  UniqueFd fd(::open(file_name.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kReadWholeUpTo) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      // Grown since its size was taken: read on, as the library would have, while it stays small.
      if (bytes.size() >= static_cast<std::size_t>(kReadWholeUpTo)) return std::nullopt;
      bytes.resize(std::min<std::size_t>(bytes.size() * 2 + 4096, kReadWholeUpTo));
    }
    ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace

std::expected<std::string, std::string> pdf_text(const std::string& file_name, std::size_t enough) {
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  last_error.clear();
  setErrorCallback(&keep_last_error);
  // Declared before the document, which reads from it until it goes.
  std::optional<std::string> bytes = small_file_bytes(file_name);
  auto document = bytes ? std::make_unique<PDFDoc>(new MemStream(bytes->data(), 0, static_cast<Goffset>(bytes->size()),
                                                                 Object(objNull)))
                        : std::make_unique<PDFDoc>(std::make_unique<GooString>(file_name.c_str()));
  if (!document->isOk()) {
    if (document->getErrorCode() == errEncrypted) return std::unexpected(std::string("the PDF is protected by a password"));
    return std::unexpected(last_error.empty() ? std::string("the file is not a readable PDF") : last_error);
  }

  // One text device for every page: the library keeps what it derived from a document (colour
  // profile transforms above all, which cost more to build than a page of text) with the device,
  // and a device per page built them again on every page.
  std::string text;
  TextOutputDev device(&append_text, &text, /*physLayoutA=*/false, /*fixedPitchA=*/0, /*rawOrderA=*/false,
                       /*discardDiagA=*/false);
  int pages = document->getNumPages();
  for (int number = 1; number <= pages && text.size() < enough; ++number) {
    if (document->getPage(number) == nullptr) continue;
    document->displayPage(&device, number, 72, 72, 0, /*useMediaBox=*/false, /*crop=*/true, /*printing=*/false);
  }
  return text;
}

}  // namespace qv
