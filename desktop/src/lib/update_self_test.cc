/*
 * Runs the updater once from check to installation, writes the outcome as one line to a file and
 * ends the program. An environment variable holding the result path switches this on; without a
 * usable value nothing happens. The work runs in a spawned task, which passes the outcome through
 * `run_update_path`, then `update_result_line`, then the file write, and calls `exit` last.
 * Failures of the updater become text in the result line, while failures to write that line are
 * dropped. The UTF-8 helpers serve the quoting and the check of the path.
 */
#include "lib/update_self_test.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "lib/task_runner.h"
#include "lib/unique_fd.h"

namespace qv {
namespace {

// Decodes one UTF-8 sequence at `text[i]`; nothing for a malformed one.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
  // byte or a lead of 0xF8 and above gives 0 and is refused.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || i + length > text.size()) return std::nullopt;
  // The mask keeps the payload bits of the lead, 0x1F for length 2. For C3 A9 that leaves 3, and
  // the loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t code = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(i + k) & 0x3f);
  }
  // Indexed by length, the smallest code that needs that many bytes. C0 AF decodes to 0x2F, below
  // 0x80, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
  // The index moves only on success, so a caller that goes on after a malformed sequence must step
  // forward itself.
  i += length;
  return code;
}

bool is_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!decode_utf8(text, i)) return false;
  }
  return true;
}

// Expects a valid code point, and is the inverse of `decode_utf8`: 0xE9 becomes 0xC0 | 3 and 0x80
// | 0x29, that is C3 A9.
void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// The text as a quoted string: quote, backslash, line feed, carriage return and tab escaped by
// name, other control characters as \u{hex}; a byte that is not UTF-8 reads as U+FFFD.
std::string debug_quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    std::optional<char32_t> decoded = decode_utf8(text, i);
    // One byte is skipped for each failure, which keeps the loop moving. A cut-short E2 82
    // therefore gives two U+FFFD, unlike `utf8::decode_lossy`, which gives one.
    if (!decoded) ++i;
    char32_t code = decoded.value_or(0xfffd);
    switch (code) {
      case '"':
        out += "\\\"";
        // Inside the switch, `continue` goes on to the next character of the text and so skips the
        // general output below.
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) {
      std::string digits;
      // Digits are taken from the low end and put in front, so 0x1B gives "b" and then "1b". The
      // test for empty digits lets code 0 yield "0" instead of nothing.
      for (char32_t v = code; digits.empty() || v != 0; v >>= 4) digits.insert(digits.begin(), kHex[v & 0xf]);
      out += "\\u{" + digits + "}";
    } else {
      append_utf8(out, code);
    }
  }
  return out + "\"";
}

// Creates the file or empties an existing one. A FIFO without a reader fails to open at all
// because of the non-blocking flag, and one with a reader is turned away by the file type check.
void write_ignoring_failure(const std::string& path, const std::string& line) {
  // Non-blocking, so that a FIFO (or a device) at the path cannot hold the exit back; and
  // written only when what opened is a regular file.
  UniqueFd opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
  if (!opened.valid()) return;
  struct stat info {};
  if (::fstat(opened.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  int fd = opened.get();
  std::size_t written = 0;
  while (written < line.size()) {
    // A write may take only part of the line, so the loop resumes after the bytes already
    // accepted. An interrupted call is retried, while any other error or a zero count gives up
    // quietly.
    ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

// Each step needs the one before it, and the prefix of an error names the step that failed.
// Finding no update counts as success, with the text "no update".
UpdateOutcome run_update_path(const UpdaterSettings& settings, std::string_view current_version,
                              const updater::InstallOptions& options) {
  auto set_up = updater::Updater::create(settings);
  if (!set_up) return std::unexpected("updater: " + set_up.error());
  auto checked = updater::check_for_update(*set_up, current_version);
  if (!checked) return std::unexpected("check: " + checked.error());
  if (!*checked) return std::string("no update");
  // Refers into `checked`, which must stay alive until the last use of `update` below.
  const updater::UpdateInfo& update = **checked;
  if (auto installed = updater::download_and_install(update, {}, options); !installed) {
    return std::unexpected("install: " + installed.error());
  }
  return "installed " + update.version;
}

// An outcome of "installed 1.2" gives the line Ok("installed 1.2"). Quoting escapes line feeds, so
// the result stays on one line whatever an error message contains.
std::string update_result_line(const UpdateOutcome& outcome) {
  return outcome ? "Ok(" + debug_quoted(*outcome) + ")\n" : "Err(" + debug_quoted(outcome.error()) + ")\n";
}

void update_self_test(AppHandle& app, const std::string& result_path, const UpdaterSettings& settings,
                      std::string_view current_version, const updater::InstallOptions& options) {
  // The file is written and closed before the exit is requested, so whoever waits for the program
  // to end can then read the result.
  write_ignoring_failure(result_path, update_result_line(run_update_path(settings, current_version, options)));
  app.exit(0);
}

std::optional<std::string> self_test_result_path(const char* value) {
  // The null test comes first because a string view cannot be built from a null pointer.
  if (value == nullptr || !is_utf8(value)) return std::nullopt;
  return std::string(value);
}

void maybe_start_update_self_test(AppHandle& app, const UpdaterSettings& settings, std::string_view current_version) {
  std::optional<std::string> result_path = self_test_result_path(std::getenv(kUpdateSelfTestVariable));
  if (!result_path) return;
  // Path, settings and version are copied into the task, since it may outlive this call and the
  // view it was given. `app` is held by reference and must outlive the task.
  auto started = spawn_task([&app, path = *result_path, settings = updater::effective_updater_settings(settings),
                             version = std::string(current_version)] { update_self_test(app, path, settings, version); });
  // The self-test always ends the program; one that cannot start says so and ends it too.
  if (!started) {
    write_ignoring_failure(*result_path, update_result_line(std::unexpected("updater: " + started.error())));
    app.exit(0);
  }
}

}  // namespace qv
