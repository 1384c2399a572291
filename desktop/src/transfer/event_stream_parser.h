#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lib/api_error.h"

// Server-sent events as the service writes them, cut into blocks as the bytes arrive.
namespace qv {

// One block: its event name ("message" when it names none) and its data, parsed as JSON when it
// is JSON and kept as a JSON string otherwise.
struct StreamBlock {
  std::string event;
  Json data;

  friend bool operator==(const StreamBlock&, const StreamBlock&) = default;
};

// Text not yet cut into blocks is held up to this size; a service that never ends its block
// would otherwise fill the memory.
inline constexpr std::size_t kLargestStreamBlock = 16 * 1024 * 1024;

class EventStreamParser {
 public:
  // Takes the next bytes of the body, which may end inside a character or a block, and gives
  // the blocks that they complete. "bad_response" once a block outgrows kLargestStreamBlock.
  [[nodiscard]] Result<std::vector<StreamBlock>> feed(std::string_view bytes);

 private:
  std::string undecoded_;  // the start of a character whose remaining bytes are still to come
  std::string text_;       // decoded text after the last complete block
  std::size_t searched_ = 0;  // text_ before this holds no "\n\n"
};

// One block's text, its closing blank line included.
[[nodiscard]] StreamBlock parse_stream_block(std::string_view block);

}  // namespace qv
