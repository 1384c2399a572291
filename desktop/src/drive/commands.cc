#include "drive/commands.h"

#include <sys/stat.h>

#include "drive/add_file.h"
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

// The root and relative path every one-file command starts from, checked and joined.
std::expected<std::filesystem::path, Json> joined_argument(const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  QV_TRY(relative_path, call.args.text("relativePath"));
  if (auto checked = check_case_root(root); !checked) return std::unexpected(reject_with(checked.error()));
  auto joined = resolve_in_case_folder(root, relative_path);
  if (!joined) return std::unexpected(reject_with(joined.error()));
  return std::move(joined).value();
}

bool is_existing_file(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool is_existing_folder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Answer drive_path(Services&, const CommandCall& call) {
  QV_TRY(path, joined_argument(call));
  if (!is_existing_file(path)) return std::unexpected(reject_with(errors::file_missing()));
  return Json(path.string());
}

Answer drive_reveal(Services& services, const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  QV_TRY(path, joined_argument(call));
  std::filesystem::path target = path;
  if (!is_existing_folder(path)) target = path.has_parent_path() ? path.parent_path() : std::filesystem::path(root);
  if (services.opener == nullptr) {
    return std::unexpected(reject_with(api_error_from_display(codes::drive, "no file manager is available")));
  }
  auto shown = services.opener->reveal(target);
  if (!shown) return std::unexpected(reject_with(api_error_from_display(codes::drive, shown.error())));
  return Json(nullptr);
}

Answer drive_read(Services&, const CommandCall& call) {
  QV_TRY(path, joined_argument(call));
  return answer_from(run_blocking("drive_read", [&]() -> Result<Json> {
    auto text = read_text_file(path);
    if (!text) return std::unexpected(std::move(text).error());
    return *text ? Json(std::move(**text)) : Json(nullptr);
  }));
}

Answer drive_write(Services&, const CommandCall& call) {
  QV_TRY(relative_path, call.args.text("relativePath"));
  QV_TRY(text, call.args.text("text"));
  QV_TRY(path, joined_argument(call));
  // A path naming the folder itself would put the temporary sibling beside the case folder.
  if (names_case_folder_itself(relative_path)) return std::unexpected(reject_with(errors::case_path_refused()));
  return answer_from(run_blocking("drive_write", [&] { return write_text_atomically(path, text); }));
}

Answer drive_fingerprint(Services&, const CommandCall& call) {
  QV_TRY(path, joined_argument(call));
  return answer_from(run_blocking("drive_fingerprint", [&]() -> Result<std::string> {
    auto hash = sha256_file_hex(path);
    if (hash) return std::move(hash).value();
    if (hash.error().not_found()) return std::unexpected(errors::file_missing());
    return std::unexpected(file_failure_error(codes::file, hash.error()));
  }));
}

Answer drive_text(Services&, const CommandCall& call) {
  QV_TRY(path, joined_argument(call));
  return answer_from(run_blocking("drive_text", [&] {
    return extract_text(path, ExtractorLimits{.helper = default_extractor_helper()});
  }));
}

Answer drive_status(Services&, const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  if (auto checked = check_case_root(root); !checked) return std::unexpected(reject_with(checked.error()));
  return answer_from(run_blocking("drive_status", [&]() -> Result<DriveStatus> { return probe_case_folder(root); }));
}

Answer drive_add(Services&, const CommandCall& call) {
  QV_TRY(root, call.args.text("root"));
  QV_TRY(subfolder, call.args.text("subfolder"));
  QV_TRY(file, call.args.text("file"));
  for (const std::string* path : {&root, &subfolder, &file}) {
    if (auto checked = check_path_text(*path); !checked) return std::unexpected(reject_with(checked.error()));
  }
  if (auto checked = check_case_root(root); !checked) return std::unexpected(reject_with(checked.error()));
  return answer_from(
      run_blocking("drive_add", [&] { return add_file_to_case_folder(root, subfolder, file); }));
}

}  // namespace qv
