#include "shell/page_message.h"

#include "lib/json_limits.h"

namespace qv::shell {
namespace {

constexpr std::string_view kRefused = "refused";

std::unexpected<MessageError> refused(std::string text = std::string(kRefused)) {
  return std::unexpected(MessageError{MessageFault::refused, std::move(text)});
}

}  // namespace

std::expected<PageCall, MessageError> read_page_message(std::string_view text, bool from_our_page,
                                                        std::string_view token) {
  // Bounded before anything else reads it: every later copy, dump or comparison of the
  // arguments recurses over their nesting.
  auto parsed = parse_json_bounded(text);
  if (!parsed) return refused(std::string(kRefused) + ": " + parsed.error());
  Json& message = *parsed;
  if (!from_our_page || !message.is_object()) return refused();
  // Any frame can post here; only the top frame of our page holds the token, as a string.
  auto sent_token = message.find("token");
  if (sent_token == message.end() || !sent_token->is_string() || sent_token->get_ref<const std::string&>() != token) {
    return refused();
  }
  auto command = message.find("cmd");
  if (command == message.end() || !command->is_string()) return refused();

  PageCall call{command->get<std::string>(), Json::object()};
  if (auto bytes = message.find("bytes"); bytes != message.end()) {
    auto read = read_byte_array(*bytes);
    if (!read) {
      return std::unexpected(MessageError{MessageFault::rejected, invalid_argument_text(call.command, "bytes", read.error())});
    }
    call.payload = std::move(read).value();
  } else if (auto args = message.find("args"); args != message.end()) {
    call.payload = std::move(*args);
  }
  return call;
}

}  // namespace qv::shell
