/*
 * Maps the names a page may call to the functions that serve them, and marks where each of them
 * runs. The dispatcher looks a name up with match_command, then calls the handler in place or
 * hands it to a task, as the entry's kind says. The table is constant, so lookups from several
 * threads need no lock.
 */
#include "commands/command_table.h"

#include <array>

#include "drive/commands.h"
#include "lib/shell_commands.h"
#include "server/commands.h"
#include "server/service_pages.h"
#include "transfer/commands.h"

namespace qv {
namespace {

using enum CommandKind;

// Entries stand in order of name length, though the lookup does not depend on it. Marking an entry
// quick makes the dispatcher's caller wait until the handler returns.
constexpr std::array kCommands = {
    CommandEntry{"api_meta", task, &api_meta},
    CommandEntry{"open_web", task, &open_web},
    CommandEntry{"open_case", quick, &open_case},
    CommandEntry{"open_item", quick, &open_item},
    CommandEntry{"drive_add", task, &drive_add},
    CommandEntry{"show_cases", quick, &show_cases},
    CommandEntry{"api_stream", task, &api_stream},
    CommandEntry{"api_upload", task, &api_upload},
    CommandEntry{"drive_path", quick, &drive_path},
    CommandEntry{"drive_text", task, &drive_text},
    CommandEntry{"drive_read", task, &drive_read},
    CommandEntry{"open_prefs", quick, &open_prefs},
    CommandEntry{"api_request", task, &api_request},
    CommandEntry{"drive_allow", quick, &drive_allow},
    CommandEntry{"drive_write", task, &drive_write},
    CommandEntry{"auth_restore", task, &auth_restore},
    CommandEntry{"auth_sign_in", task, &auth_sign_in},
    CommandEntry{"drive_status", task, &drive_status},
    CommandEntry{"drive_reveal", quick, &drive_reveal},
    CommandEntry{"print_window", quick, &print_window},
    CommandEntry{"auth_sign_out", task, &auth_sign_out},
    CommandEntry{"api_save_file", task, &api_save_file},
    CommandEntry{"open_new_case", quick, &open_new_case},
    CommandEntry{"api_multipart", task, &api_multipart},
    CommandEntry{"api_fetch_file", task, &api_fetch_file},
    CommandEntry{"save_text_file", quick, &save_text_file},
    CommandEntry{"save_bytes_file", quick, &save_bytes_file},
    CommandEntry{"drive_fingerprint", task, &drive_fingerprint},
};

// These bounds must follow the table: api_meta has 8 bytes and drive_fingerprint has 17. An entry
// with a longer name would be listed but not found until the upper bound is raised.
constexpr std::size_t kShortestName = 8;
constexpr std::size_t kLongestName = 17;

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

// The result points into the constant table, so it stays good after the call and a task may keep
// it.
const CommandEntry* match_command(std::string_view name) {
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  for (const CommandEntry& entry : kCommands) {
    if (entry.name.size() == name.size() && entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace qv
