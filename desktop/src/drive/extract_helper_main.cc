// quorvane-extract: reads the text of one PDF or DOCX document given as its standard input
// and writes it to its standard output. It runs apart from the program, under limits it sets
// on itself before it reads a byte, so a malformed or hostile document can at worst end this
// process, never the program.
//
//   quorvane-extract pdf|docx <enough-bytes> <memory-bytes> <cpu-seconds>
//
// Exit status 0: the text is on standard output. Exit status 1: the reason is on standard
// error. Any other end is the caller's to describe.
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "drive/docx_text.h"
#include "drive/pdf_text.h"

namespace {

// What a DOCX's document part may inflate to, whatever its directory claims.
constexpr std::uint64_t kMaxDocumentPart = 256ull * 1024 * 1024;

bool parse(std::string_view text, std::uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

void limit(int resource, rlim_t value) {
  rlimit bound{value, value};
  ::setrlimit(resource, &bound);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int fail(std::string_view reason) {
  (void)write_all(STDERR_FILENO, reason);
  return 1;
}

int run(std::string_view kind, std::uint64_t enough) {
  std::expected<std::string, std::string> text;
  if (kind == "pdf") {
    text = qv::pdf_text("/proc/self/fd/0", enough);
  } else if (kind == "docx") {
    auto xml = qv::read_document_xml(STDIN_FILENO, kMaxDocumentPart);
    if (xml) {
      text = qv::document_xml_to_text(std::move(xml).value());
    } else {
      text = std::unexpected(std::move(xml).error());
    }
  } else {
    return fail("unknown document kind");
  }
  if (!text) return fail(text.error());
  return write_all(STDOUT_FILENO, *text) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t enough = 0, memory = 0, cpu_seconds = 0;
  if (argc != 5 || !parse(argv[2], enough) || !parse(argv[3], memory) || !parse(argv[4], cpu_seconds)) {
    return fail("usage: quorvane-extract pdf|docx <enough-bytes> <memory-bytes> <cpu-seconds>");
  }
  limit(RLIMIT_AS, memory);
  limit(RLIMIT_CPU, cpu_seconds);
  limit(RLIMIT_CORE, 0);
  try {
    return run(argv[1], enough);
  } catch (const std::bad_alloc&) {
    return fail("the document needs more memory than text extraction may use");
  } catch (const std::exception& failure) {
    return fail(failure.what());
  }
}
