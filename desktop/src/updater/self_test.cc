#include "updater/self_test.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "lib/task_runner.h"
#include "lib/unique_fd.h"
#include "lib/utf8.h"

namespace qv {
namespace {

// The text as a quoted string: quote, backslash, line feed, carriage return and tab escaped by
// name, other control characters (C0, DEL and C1) as \u{hex}; what is not UTF-8 reads as U+FFFD.
std::string debug_quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string valid = utf8::decode_lossy(text);
  std::string out = "\"";
  auto escape_code = [&](unsigned code) {
    std::string digits;
    for (unsigned v = code; digits.empty() || v != 0; v >>= 4) digits.insert(digits.begin(), kHex[v & 0xf]);
    out += "\\u{" + digits + "}";
  };
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const auto byte = static_cast<unsigned char>(valid[i]);
    switch (byte) {
      case '"':
        out += "\\\"";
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
    if (byte < 0x20 || byte == 0x7f) {
      escape_code(byte);
    } else if (byte == 0xc2 && static_cast<unsigned char>(valid[i + 1]) <= 0x9f) {
      // U+0080 to U+009F, the C1 controls, are 0xC2 followed by 0x80 to 0x9F.
      escape_code(static_cast<unsigned char>(valid[++i]));
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out + "\"";
}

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
    ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

UpdateOutcome run_update_path(const UpdaterSettings& settings, std::string_view current_version,
                              const updater::InstallOptions& options) {
  auto set_up = updater::Updater::create(settings);
  if (!set_up) return std::unexpected("updater: " + set_up.error());
  auto checked = updater::check_for_update(*set_up, current_version);
  if (!checked) return std::unexpected("check: " + checked.error());
  if (!*checked) return std::string("no update");
  const updater::UpdateInfo& update = **checked;
  if (auto installed = updater::download_and_install(update, {}, options); !installed) {
    return std::unexpected("install: " + installed.error());
  }
  return "installed " + update.version;
}

std::string update_result_line(const UpdateOutcome& outcome) {
  return outcome ? "Ok(" + debug_quoted(*outcome) + ")\n" : "Err(" + debug_quoted(outcome.error()) + ")\n";
}

void update_self_test(AppHandle& app, const std::string& result_path, const UpdaterSettings& settings,
                      std::string_view current_version, const updater::InstallOptions& options) {
  write_ignoring_failure(result_path, update_result_line(run_update_path(settings, current_version, options)));
  app.exit(0);
}

std::optional<std::string> self_test_result_path(const char* value) {
  if (value == nullptr || !utf8::is_valid(value)) return std::nullopt;
  return std::string(value);
}

void maybe_start_update_self_test(AppHandle& app, const UpdaterSettings& settings, std::string_view current_version) {
  std::optional<std::string> result_path = self_test_result_path(std::getenv(kUpdateSelfTestVariable));
  if (!result_path) return;
  auto started = spawn_task([&app, path = *result_path, settings = updater::effective_updater_settings(settings),
                             version = std::string(current_version)] { update_self_test(app, path, settings, version); });
  // The self-test always ends the program; one that cannot start says so and ends it too.
  if (!started) {
    write_ignoring_failure(*result_path, update_result_line(std::unexpected("updater: " + started.error())));
    app.exit(0);
  }
}

}  // namespace qv
