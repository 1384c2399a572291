#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

// The commands of a CMake file as CMake reads them, without running any: enough to follow which
// library links which.
namespace qv::cmake_commands {

struct Argument {
  std::string text;  // as written, without the quotes or brackets of a quoted or bracket argument
  int line = 0;
  bool quoted = false;  // quoted or bracket: never a list that CMake splits

  friend bool operator==(const Argument&, const Argument&) = default;
};

struct Command {
  std::string name;  // lower case: CMake's command names are not case-sensitive
  int line = 0;
  std::vector<Argument> arguments;  // nested parentheses are not arguments

  friend bool operator==(const Command&, const Command&) = default;
};

// Every command in order; comments (line and bracket) are skipped. A text that CMake itself would
// refuse (an unclosed parenthesis, quote or bracket, or text that is no command) is a failure
// that names its line.
[[nodiscard]] std::expected<std::vector<Command>, std::string> parse(std::string_view text);

}  // namespace qv::cmake_commands
