#include "transfer/event_stream_parser.h"

#include "lib/json_limits.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the character that `lead` starts, 0 for a byte that starts none.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `second` may follow `lead` in a well-formed character (no overlong form, surrogate or
// code point beyond U+10FFFF).
bool valid_second(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return is_continuation(second);
  }
}

// How many bytes at the end begin a character that the next bytes may still complete.
std::size_t unfinished_character(std::string_view bytes) {
  for (std::size_t k = 1; k <= 3 && k <= bytes.size(); ++k) {
    auto lead = static_cast<unsigned char>(bytes[bytes.size() - k]);
    if (is_continuation(lead)) continue;
    if (sequence_length(lead) <= k) return 0;
    if (k >= 2 && !valid_second(lead, static_cast<unsigned char>(bytes[bytes.size() - k + 1]))) return 0;
    return k;  // any third byte present is a continuation, or the loop would have stopped there
  }
  return 0;
}

}  // namespace

Result<std::vector<StreamBlock>> EventStreamParser::feed(std::string_view bytes) {
  undecoded_.append(bytes);
  std::size_t keep = unfinished_character(undecoded_);
  text_ += utf8_lossy(std::string_view(undecoded_).substr(0, undecoded_.size() - keep));
  undecoded_.erase(0, undecoded_.size() - keep);

  std::vector<StreamBlock> blocks;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text_.find("\n\n", std::max(start, searched_));
    if (end == std::string::npos) break;
    blocks.push_back(parse_stream_block(std::string_view(text_).substr(start, end + 2 - start)));
    start = end + 2;
  }
  text_.erase(0, start);
  searched_ = text_.empty() ? 0 : text_.size() - 1;
  if (text_.size() > kLargestStreamBlock) {
    return std::unexpected(api_error(0, codes::bad_response, "The service sent an event larger than 16 MB."));
  }
  return blocks;
}

StreamBlock parse_stream_block(std::string_view block) {
  StreamBlock out{"message", nullptr};
  std::string data;
  std::size_t pos = 0;
  while (pos < block.size()) {
    std::size_t feed = block.find('\n', pos);
    std::size_t end = feed == std::string_view::npos ? block.size() : feed;
    std::string_view line = block.substr(pos, end - pos);
    pos = feed == std::string_view::npos ? block.size() : feed + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with("event: ")) {
      out.event = std::string(trim_unicode_space(line.substr(7)));
    } else if (line.starts_with("data: ")) {
      if (!data.empty()) data.push_back('\n');
      data.append(line.substr(6));
    }
  }
  // Data nested too deep for the pages to walk safely goes out as the text it is.
  auto parsed = parse_json_bounded(data);
  out.data = parsed ? std::move(parsed).value() : Json(std::move(data));
  return out;
}

}  // namespace qv
