/*
 * Answers the shell's own commands for windows, saved files and folder access. Each handler reads
 * its arguments first, and QV_TRY returns early with the error, so a bad call has no effect.
 * Window commands then work through the AppHandle, both save commands end in write_whole_file, and
 * drive_allow extends the asset scope. answer_from turns most results into the Answer the page
 * receives.
 */
#include "lib/shell_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "context/asset_scope.h"
#include "lib/expected_try.h"
#include "lib/os_error.h"
#include "lib/window_rules.h"

namespace qv {

Answer open_case(Services& services, const CommandCall& call) {
  QV_TRY(matter_id, call.args.text("matterId"));
  QV_TRY(title, call.args.text("title"));
  auto opened = open_or_focus_window(services.app, case_window(matter_id, title));
  // Main is hidden only once the case window is there, so a failed open leaves the user with a
  // window. This test of opened must come before it is moved from below.
  if (opened && services.app.has_window(kMainWindow)) services.app.hide_window(kMainWindow);
  return answer_from(std::move(opened));
}

Answer open_item(Services& services, const CommandCall& call) {
  QV_TRY(matter_id, call.args.text("matterId"));
  QV_TRY(kind, call.args.text("kind"));
  QV_TRY(id, call.args.text("id"));
  QV_TRY(title, call.args.text("title"));
  return answer_from(open_or_focus_window(services.app, item_window(matter_id, kind, id, title)));
}

Answer show_cases(Services& services, const CommandCall&) {
  focus_main_window(services.app);
  return Json(nullptr);
}

// The label is fixed, so a second request focuses the window already open instead of adding
// another.
std::expected<void, std::string> open_new_case_window(AppHandle& app) {
  return open_or_focus_window(app, WindowDefinition{
                                       .label = "newcase",
                                       .url = "index.html?view=newcase",
                                       .title = "New Case",
                                       .width = 1180,
                                       .height = 780,
                                       .min_width = 940,
                                       .min_height = 620,
                                   });
}

// An absent value leaves its parameter out, while a present but empty one is kept: an empty pane
// gives "&pane=". Pane "ai" with matter "m 1" gives "index.html?view=prefs&pane=ai&matter=m+1".
std::string prefs_address(const std::optional<std::string>& pane, const std::optional<std::string>& matter) {
  std::string url = "index.html?view=prefs";
  if (pane) url += "&pane=" + form_encode(*pane);
  if (matter) url += "&matter=" + form_encode(*matter);
  return url;
}

std::expected<void, std::string> open_prefs_window(AppHandle& app, const std::optional<std::string>& pane,
                                                   const std::optional<std::string>& matter) {
  constexpr std::string_view kPrefs = "prefs";
  // Every request shows its pane in a new window; the old one goes first, so two never exist.
  if (app.has_window(kPrefs)) app.destroy_window(kPrefs);
  return app.create_window(WindowDefinition{
      .label = std::string(kPrefs),
      .url = prefs_address(pane, matter),
      .title = "Settings",
      .width = 860,
      .height = 620,
      .min_width = 760,
      .min_height = 520,
  });
}

Answer open_new_case(Services& services, const CommandCall&) {
  return answer_from(open_new_case_window(services.app));
}

// A JSON null counts as an absent argument for both values.
Answer open_prefs(Services& services, const CommandCall& call) {
  QV_TRY(pane, call.args.optional_text("pane"));
  QV_TRY(matter_id, call.args.optional_text("matterId"));
  return answer_from(open_prefs_window(services.app, pane, matter_id));
}

Answer print_window(Services& services, const CommandCall& call) {
  // The label comes from the call itself and not from its arguments, so a page prints its own
  // window.
  return answer_from(services.app.print_window(call.window_label));
}

Result<void> write_whole_file(const std::string& dest, std::string_view bytes) {
  // Opening empties an existing file, so a shorter text leaves no tail of the old one. The mode is
  // narrowed by the process's umask.
  int fd = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(api_error_from_display(codes::file, os_error_text(errno)));
  std::size_t written = 0;
  // write may take fewer bytes than offered: if 6 of 10 are taken, the next round offers 4 from
  // offset 6. Empty input skips the loop and leaves an empty file.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal arrived before anything was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno.
      int error = errno;
      ::close(fd);
      return std::unexpected(api_error_from_display(codes::file, os_error_text(error)));
    }
    written += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so success is not certain before this
  // returns 0.
  if (::close(fd) != 0) return std::unexpected(api_error_from_display(codes::file, os_error_text(errno)));
  return {};
}

Answer save_text_file(Services&, const CommandCall& call) {
  QV_TRY(dest, call.args.text("dest"));
  QV_TRY(text, call.args.text("text"));
  return answer_from(write_whole_file(dest, text));
}

Answer save_bytes_file(Services&, const CommandCall& call) {
  QV_TRY(dest, call.args.text("dest"));
  QV_TRY(bytes, call.args.bytes("bytes"));
  return answer_from(
      write_whole_file(dest, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

Answer drive_allow(Services& services, const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  std::error_code error;
  // The error_code overload returns false for a missing or unreadable path instead of throwing, so
  // those, an empty root and a plain file all get the same answer.
  if (root.empty() || !std::filesystem::is_directory(root, error)) {
    return std::unexpected(reject_with(errors::folder_unreachable()));
  }
  services.asset_scope.allow_directory(root);
  return Json(nullptr);
}

}  // namespace qv
