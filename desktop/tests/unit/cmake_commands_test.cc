/*
 * Checks parse() on text alone, with no CMake run. One test compares a whole parsed list, line
 * numbers included; the other compares the exact failure message of each malformed text.
 */
#include "tests/unit/cmake_commands.h"

#include <gtest/gtest.h>

namespace qv::cmake_commands {
namespace {

TEST(CMakeCommands, ArgumentsAreReadAsCMakeReadsThem) {
  const std::string text =
      "# a comment: target_link_libraries(qv_lib PUBLIC qv_shell)\n"
      "Target_Link_Libraries (qv_lib\n"
      "  PUBLIC qv_context # what follows the mark is a comment ) qv_shell\n"
      "  \"qv_utf8;qv_json\" [==[a ]] bracket]==] #[[ a bracket\n"
      "comment ]] ${PROJECT_SOURCE_DIR}/src a\\ b)\n"
      "if((A OR B) AND C)\n"
      "message(\"an \\\"escaped\\\" quote (and a parenthesis\")\n"
      "#[=[\n"
      "add_library(qv_hidden)\n"
      "]=]\n"
      "add_library(qv_seen)";
  auto commands = parse(text);
  ASSERT_TRUE(commands.has_value()) << commands.error();
  // Escapes stay as written, and the semicolon does not split the quoted argument. The commands
  // inside comments must not appear.
  const std::vector<Command> expected = {
      {"target_link_libraries", 2,
       {{"qv_lib", 2, false},
        {"PUBLIC", 3, false},
        {"qv_context", 3, false},
        {"qv_utf8;qv_json", 4, true},
        {"a ]] bracket", 4, true},
        {"${PROJECT_SOURCE_DIR}/src", 5, false},
        {"a\\ b", 5, false}}},
      {"if", 6, {{"A", 6, false}, {"OR", 6, false}, {"B", 6, false}, {"AND", 6, false}, {"C", 6, false}}},
      {"message", 7, {{"an \\\"escaped\\\" quote (and a parenthesis", 7, true}}},
      {"add_library", 11, {{"qv_seen", 11, false}}},
  };
  EXPECT_EQ(*commands, expected);
}

TEST(CMakeCommands, WhatCMakeWouldRefuseIsAFailureThatNamesItsLine) {
  const struct {
    // An unclosed parenthesis is reported where its command starts, even when an inner pair is
    // closed as in the second case. An unclosed quote or bracket is reported where it opens.
    std::string text;
    std::string failure;
  } cases[] = {
      {"add_library(qv_lib\n  a.cc\n", "line 1: add_library( is never closed"},
      {"add_library(qv_lib (a.cc)\n", "line 1: add_library( is never closed"},
      {"set(x 1)\nmessage(\"open\n)\n", "line 2: a quoted argument is never closed"},
      {"set(x 1)\n\nset(y [[open)\n", "line 3: a bracket is never closed"},
      {"#[[ open\nset(x 1)\n", "line 1: a bracket is never closed"},
      {"set(x 1)\nqv_lib PUBLIC\n", "line 2: \"(\" was expected after qv_lib"},
      {"set(x 1))\n", "line 1: a command was expected"},
  };
  for (const auto& c : cases) {
    auto commands = parse(c.text);
    // Stops at a text that was accepted, because error() may not be called on a result that holds
    // a value.
    ASSERT_FALSE(commands.has_value()) << c.text;
    EXPECT_EQ(commands.error(), c.failure) << c.text;
  }
}

}  // namespace
}  // namespace qv::cmake_commands
