#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "lib/services.h"

// Reading one message that a page sent over the command bridge. No GTK here.
namespace qv::shell {

// A call from the top frame of one of our own pages.
struct PageCall {
  std::string command;
  Payload payload;
};

enum class MessageFault {
  // Not from our page's top frame (no or a wrong token, another origin) or not a message at all:
  // the sender learns nothing but the refusal.
  refused,
  // From our page, but its payload breaks a rule: the call is rejected as any failing call is.
  rejected,
};

struct MessageError {
  MessageFault fault = MessageFault::refused;
  std::string text;  // the refusal text, or the rejection value's text
};

// `text` is the message as the page's internals sent it: {"cmd", "token", "args" | "bytes"};
// `from_our_page` says whether the view shows our own page; `token` is the window's.
[[nodiscard]] std::expected<PageCall, MessageError> read_page_message(std::string_view text, bool from_our_page,
                                                                      std::string_view token);

}  // namespace qv::shell
