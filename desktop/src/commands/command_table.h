#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "lib/services.h"

namespace qv {

enum class CommandKind { quick, task };

struct CommandEntry {
  std::string_view name;
  CommandKind kind;
  CommandHandler handler;
};

// The program's own 28 commands.
[[nodiscard]] std::span<const CommandEntry> command_table();

// Exact, case-sensitive match; names outside 8 to 17 bytes are never commands.
[[nodiscard]] const CommandEntry* match_command(std::string_view name);

}  // namespace qv
