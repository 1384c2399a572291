/*
 * Splits the text of a CMake file into commands in one forward pass, without evaluating anything.
 * parse() hands the text to a Reader, whose commands() skips blanks and comments, reads a name and
 * its "(", and leaves the rest to arguments(), which returns once the matching ")" is consumed.
 * Characters are consumed through take(), which also counts newlines, so the position and the line
 * number stay in step. The first failure ends the reading, and no partial list is returned. In the
 * helpers that return an optional string, a value means failure and nothing means success.
 */
#include "tests/unit/cmake_commands.h"

#include <cctype>
#include <optional>

namespace qv::cmake_commands {
namespace {

class Reader {
 public:
  // The reader keeps only a view, so the text must outlive it; the commands it returns own their
  // strings.
  explicit Reader(std::string_view text) : text_(text) {}

  std::expected<std::vector<Command>, std::string> commands() {
    std::vector<Command> out;
    while (true) {
      if (auto failed = skip_separation()) return std::unexpected(*failed);
      if (done()) return out;
      Command command;
      command.line = line_;
      // The casts matter: the character functions are undefined for negative values, which a plain
      // char can hold for bytes outside ASCII.
      while (!done() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_')) {
        command.name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(take()))));
      }
      // The name is empty when the next character cannot start one, as with the second ")" of
      // "set(x 1))".
      if (command.name.empty() || std::isdigit(static_cast<unsigned char>(command.name.front()))) {
        return failure("a command was expected");
      }
      while (!done() && (peek() == ' ' || peek() == '\t')) take();
      // Only spaces and tabs were skipped after the name, so a "(" on the next line is refused.
      if (done() || peek() != '(') return failure("\"(\" was expected after " + command.name);
      take();
      if (auto failed = arguments(command)) return std::unexpected(*failed);
      out.push_back(std::move(command));
    }
  }

 private:
  bool done() const { return at_ >= text_.size(); }
  // Past the end this gives a null character, so looking ahead needs no bounds check. take() has
  // no such guard: call it only when a character is left.
  char peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
  char take() {
    char c = text_[at_++];
    if (c == '\n') ++line_;
    return c;
  }
  std::unexpected<std::string> failure(const std::string& what) const {
    return std::unexpected("line " + std::to_string(line_) + ": " + what);
  }

  // The "=" count of a bracket opening "[==[" at the reader, or nothing when there is none.
  std::optional<std::size_t> bracket_opening() const {
    // Only looks and consumes nothing: "[[" gives 0, "[==[" gives 2, and "[=x" gives nothing.
    if (peek() != '[') return std::nullopt;
    std::size_t level = 0;
    while (peek(1 + level) == '=') ++level;
    if (peek(1 + level) != '[') return std::nullopt;
    return level;
  }

  // Reads a bracket text whose opening is at the reader, up to its closing "]==]".
  std::expected<std::string, std::string> bracket(std::size_t level) {
    int opened_on = line_;
    // The opening is two "[" and the "=" signs between them, so level 2 takes four characters and
    // then looks for "]==]". A "]]" inside such a text does not end it.
    for (std::size_t i = 0; i < level + 2; ++i) take();
    const std::string closing = "]" + std::string(level, '=') + "]";
    std::size_t end = text_.find(closing, at_);
    if (end == std::string_view::npos) {
      return std::unexpected("line " + std::to_string(opened_on) + ": a bracket is never closed");
    }
    // Copied through take() rather than cut out at once, so that newlines inside the bracket are
    // counted.
    std::string content;
    while (at_ < end) content.push_back(take());
    for (std::size_t i = 0; i < closing.size(); ++i) take();
    // A newline straight after the opening bracket is not part of the text.
    if (content.starts_with('\n')) content.erase(0, 1);
    return content;
  }

  // Whitespace, newlines and comments between commands and between arguments.
  std::optional<std::string> skip_separation() {
    while (!done()) {
      if (std::isspace(static_cast<unsigned char>(peek()))) {
        take();
      } else if (peek() == '#') {
        take();
        // A "#" directly before a bracket opening starts a bracket comment, which may span lines.
        // Any other comment runs up to its newline, which is left for the whitespace branch to
        // take.
        if (auto level = bracket_opening()) {
          auto skipped = bracket(*level);
          if (!skipped) return skipped.error();
        } else {
          while (!done() && peek() != '\n') take();
        }
      } else {
        break;
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> arguments(Command& command) {
    // The command's own "(" is already consumed, hence 1. For "((A OR B) AND C)" the depth goes 1,
    // 2, 1, 0, and the words at both levels land in one flat list.
    int depth = 1;
    int opened_on = command.line;
    while (true) {
      if (auto failed = skip_separation()) return failed;
      if (done()) return "line " + std::to_string(opened_on) + ": " + command.name + "( is never closed";
      const int line = line_;
      if (peek() == ')') {
        take();
        if (--depth == 0) return std::nullopt;
      } else if (peek() == '(') {
        take();
        ++depth;
      } else if (peek() == '"') {
        take();
        std::string text;
        while (!done() && peek() != '"') {
          // The backslash is kept and the character after it is taken along, so an escaped quote
          // does not end the argument. The length test stops a backslash at the very end from
          // causing a read past the text.
          if (peek() == '\\' && at_ + 1 < text_.size()) text.push_back(take());
          text.push_back(take());
        }
        if (done()) return "line " + std::to_string(line) + ": a quoted argument is never closed";
        take();
        command.arguments.push_back(Argument{std::move(text), line, true});
      } else if (auto level = bracket_opening()) {
        auto text = bracket(*level);
        if (!text) return text.error();
        command.arguments.push_back(Argument{std::move(*text), line, true});
      } else {
        std::string text;
        // Separators and parentheses were dealt with above, so at least one character is taken
        // here and the loop always advances.
        while (!done() && !std::isspace(static_cast<unsigned char>(peek())) && peek() != '(' && peek() != ')' &&
               peek() != '#') {
          if (peek() == '\\' && at_ + 1 < text_.size()) text.push_back(take());
          text.push_back(take());
        }
        command.arguments.push_back(Argument{std::move(text), line, false});
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

std::expected<std::vector<Command>, std::string> parse(std::string_view text) { return Reader(text).commands(); }

}  // namespace qv::cmake_commands
