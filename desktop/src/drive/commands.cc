/*
 * Answers the page's case-folder commands. A handler takes its text arguments from the call, has
 * the root and paths checked, does the disk work and returns either a JSON value or a rejection.
 * The one-file commands share case_argument, which turns one pair of arguments into a path for
 * answers and a path for opening. drive_path and drive_reveal look at the disk directly; the
 * others do their work inside run_blocking and convert its result with answer_from.
 */
#include "drive/commands.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "drive/add_file.h"
#include "drive/beneath.h"
#include "drive/case_path.h"
#include "drive/folder_status.h"
#include "drive/regular_file.h"
#include "drive/sha256_file.h"
#include "drive/task_failure.h"
#include "drive/text_extraction.h"
#include "drive/text_file.h"
#include "lib/expected_try.h"
#include "lib/opener.h"

namespace qv {
namespace {

// The path every one-file command acts on: the root and relative path, checked and joined
// for the page's answers, and as a path inside the case folder for the disk.
struct CaseArgument {
  std::filesystem::path joined;
  CasePath inside;
};

// The root is checked before anything is joined to it, so a bad root is reported even when the
// relative path is bad too.
std::expected<CaseArgument, Json> case_argument(const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  QV_TRY(relative_path, call.args.text("relativePath"));
  if (auto checked = check_case_root(root); !checked) return std::unexpected(reject_with(checked.error()));
  auto joined = resolve_in_case_folder(root, relative_path);
  if (!joined) return std::unexpected(reject_with(joined.error()));
  return CaseArgument{std::move(joined).value(), CasePath{root, relative_path}};
}

// What the path names inside the case folder, links that stay inside followed: S_IFREG,
// S_IFDIR, ..., 0 when nothing can be found there, or the guard's error for a link out.
Result<mode_t> kind_inside(const CasePath& path) {
  // O_PATH locates the file without opening it for reading, so an unreadable file still has a kind
  // and a FIFO cannot block here.
  auto fd = open_in_case_folder(path, O_PATH);
  if (!fd) {
    if (fd.error().error_number == FileFailure::kOutsideFolder) return std::unexpected(errors::case_path_refused());
    return mode_t{0};
  }
  struct stat info {};
  if (::fstat(fd->get(), &info) != 0) return mode_t{0};
  return info.st_mode & S_IFMT;
}

}  // namespace

Answer drive_path(Services&, const CommandCall& call) {
  QV_TRY(path, case_argument(call));
  auto kind = kind_inside(path.inside);
  if (!kind) return std::unexpected(reject_with(kind.error()));
  // Only a regular file gets its path back. A folder such as "Evidence" yields S_IFDIR and a
  // missing name yields 0, and both are answered as a missing file.
  if (*kind != S_IFREG) return std::unexpected(reject_with(errors::file_missing()));
  return Json(path.joined.string());
}

Answer drive_reveal(Services& services, const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  QV_TRY(path, case_argument(call));
  // The file manager follows links: what it is shown must lie inside the case folder.
  auto kind = kind_inside(path.inside);
  if (!kind) return std::unexpected(reject_with(kind.error()));
  std::filesystem::path target = path.joined;
  // Anything but a folder is shown by its parent, including a name that is gone: for
  // "Evidence/gone.pdf" the kind is 0 and the target becomes "Evidence".
  if (*kind != S_IFDIR) {
    target = path.joined.has_parent_path() ? path.joined.parent_path() : std::filesystem::path(root);
  }
  // Checked after the path, so a refused path gives the same error whether or not a file manager
  // exists.
  if (services.opener == nullptr) {
    return std::unexpected(reject_with(api_error_from_display(codes::drive, "no file manager is available")));
  }
  auto shown = services.opener->reveal(target);
  if (!shown) return std::unexpected(reject_with(api_error_from_display(codes::drive, shown.error())));
  return Json(nullptr);
}

Answer drive_read(Services&, const CommandCall& call) {
  QV_TRY(path, case_argument(call));
  return answer_from(run_blocking("drive_read", [&]() -> Result<Json> {
    auto text = read_text_file(path.inside);
    if (!text) return std::unexpected(std::move(text).error());
    // An empty optional becomes JSON null, which lets the page tell an absent file from an empty
    // one, whose answer is "".
    return *text ? Json(std::move(**text)) : Json(nullptr);
  }));
}

Answer drive_write(Services&, const CommandCall& call) {
  QV_TRY(relative_path, call.args.text("relativePath"));
  QV_TRY(text, call.args.text("text"));
  QV_TRY(path, case_argument(call));
  // A path naming the folder itself would put the temporary beside the case folder.
  if (names_case_folder_itself(relative_path)) return std::unexpected(reject_with(errors::case_path_refused()));
  return answer_from(run_blocking("drive_write", [&] { return write_text_atomically(path.inside, text); }));
}

Answer drive_fingerprint(Services&, const CommandCall& call) {
  QV_TRY(path, case_argument(call));
  return answer_from(run_blocking("drive_fingerprint", [&]() -> Result<std::string> {
    auto fd = open_regular_in_case_folder(path.inside);
    // A failed open is carried as a failed hash, so the two lines below sort out errors from
    // opening and from reading alike.
    auto hash = fd ? sha256_fd_hex(fd->get()) : FileResult<std::string>(std::unexpected(fd.error()));
    if (hash) return std::move(hash).value();
    if (hash.error().not_found()) return std::unexpected(errors::file_missing());
    return std::unexpected(file_failure_error(codes::file, hash.error()));
  }));
}

Answer drive_text(Services&, const CommandCall& call) {
  QV_TRY(path, case_argument(call));
  return answer_from(run_blocking("drive_text", [&] {
    return extract_text(path.inside, ExtractorLimits{.helper = default_extractor_helper()});
  }));
}

Answer drive_status(Services&, const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  if (auto checked = check_case_root(root); !checked) return std::unexpected(reject_with(checked.error()));
  // A folder that cannot be reached is a status to report, not an error; only a malformed root is
  // rejected above.
  return answer_from(run_blocking("drive_status", [&]() -> Result<DriveStatus> { return probe_case_folder(root); }));
}

Answer drive_add(Services&, const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  QV_TRY(subfolder, call.args.text("subfolder"));
  QV_TRY(file, call.args.text("file"));
  // All three texts are checked before the disk is touched. The source file may lie outside the
  // case folder, so it gets this text check but no containment check here.
  for (const std::string* path : {&root, &subfolder, &file}) {
    if (auto checked = check_path_text(*path); !checked) return std::unexpected(reject_with(checked.error()));
  }
  if (auto checked = check_case_root(root); !checked) return std::unexpected(reject_with(checked.error()));
  return answer_from(
      run_blocking("drive_add", [&] { return add_file_to_case_folder(root, subfolder, file); }));
}

}  // namespace qv
