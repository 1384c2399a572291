/*
 * Checks how the parser cuts a byte stream into blocks and how it reads each block's name and
 * data. Table cases go through parse_all, which feeds one parser chunk by chunk; the later tests
 * call parse_stream_block directly or feed a block that never ends.
 */
#include "transfer/event_stream_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

struct Case {
  const char* name;
  std::vector<std::string> chunks;
  std::vector<StreamBlock> blocks;
};

// One parser takes all the chunks, so text and partial characters carry over between them. A
// refused chunk fails the test but adds no blocks, and the loop goes on.
std::vector<StreamBlock> parse_all(const std::vector<std::string>& chunks) {
  EventStreamParser parser;
  std::vector<StreamBlock> out;
  for (const std::string& chunk : chunks) {
    auto blocks = parser.feed(chunk);
    EXPECT_TRUE(blocks.has_value());
    if (blocks) out.insert(out.end(), blocks->begin(), blocks->end());
  }
  return out;
}

TEST(EventStreamParser, CutsBlocksAsTheBytesArrive) {
  // A block ends only at two adjacent newlines, so "\r\n\r\n" closes none, while "\r\n\n" does.
  // Data lines are joined by a newline only once some data is held: "a", "", "b" give "a\n\nb",
  // but "", "b" give just "b". In the four-byte case the parser holds back two bytes, then three,
  // until the last one completes the character.
  const std::vector<Case> cases = {
      {"named event with JSON", {"event: status\ndata: {\"step\":1}\n\n"}, {{"status", Json{{"step", 1}}}}},
      {"text data", {"data: hello\n\n"}, {{"message", "hello"}}},
      {"number data", {"data: 42\n\n"}, {{"message", 42}}},
      {"JSON with space around it", {"data:  [1, 2] \n\n"}, {{"message", Json::array({1, 2})}}},
      {"two data lines", {"data: a\ndata: b\n\n"}, {{"message", "a\nb"}}},
      {"empty first data line", {"data: \ndata: b\n\n"}, {{"message", "b"}}},
      {"empty middle data line", {"data: a\ndata: \ndata: b\n\n"}, {{"message", "a\n\nb"}}},
      {"data kept untrimmed", {"data:   x \n\n"}, {{"message", "  x "}}},
      {"data without the space", {"data:hello\n\n"}, {{"message", ""}}},
      {"event without the space", {"event:status\ndata: 1\n\n"}, {{"message", 1}}},
      {"comment only", {": keep-alive\n\n"}, {{"message", ""}}},
      {"id and retry ignored", {"id: 7\nretry: 10\ndata: x\n\n"}, {{"message", "x"}}},
      {"event name trimmed", {"event:   status  \ndata: 1\n\n"}, {{"status", 1}}},
      {"empty event name", {"event: \ndata: 1\n\n"}, {{"", 1}}},
      {"later event line wins", {"event: a\nevent: b\n\n"}, {{"b", ""}}},
      {"CRLF lines", {"event: s\r\ndata: 1\r\n\n"}, {{"s", 1}}},
      {"CRLF blank lines make no block", {"data: 1\r\n\r\ndata: 2\r\n\r\n"}, {}},
      {"block split across chunks", {"ev", "ent: s\nda", "ta: {\"a\":", "1}\n", "\n"}, {{"s", Json{{"a", 1}}}}},
      {"two-byte character split", {"data: caf\xC3", "\xA9\n\n"}, {{"message", "caf\xC3\xA9"}}},
      {"four-byte character split three ways", {"data: \xF0\x9F", "\x98", "\x80\n\n"}, {{"message", "\xF0\x9F\x98\x80"}}},
      {"invalid bytes replaced", {"data: a\xFF", "b\n\n"}, {{"message", "a\xEF\xBF\xBD" "b"}}},
      {"cut-off character replaced", {"data: a\xC3", "b\n\n"}, {{"message", "a\xEF\xBF\xBD" "b"}}},
      {"several blocks in one chunk", {"data: 1\n\ndata: 2\n\nda"}, {{"message", 1}, {"message", 2}}},
      {"tail without blank line", {"data: 1\n\ndata: 2\n"}, {{"message", 1}}},
      {"lone blank line is a block", {"\n\n"}, {{"message", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_all(c.chunks), c.blocks) << c.name;
}

TEST(EventStreamParser, DataThatIsNotOneSafeJsonValueGoesOutAsText) {
  using namespace std::string_literals;
  // 100,000 nested arrays are valid JSON but too deep for the bounded parse, so they must come out
  // as text.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  // The s suffix keeps the embedded zero bytes, where a plain literal would be cut at the first.
  for (const std::string& data : {deep, "{\"a\":1}\0tail"s, "42 43"s, "[1]\0"s}) {
    StreamBlock block = parse_stream_block("data: " + data + "\n\n");
    EXPECT_EQ(block.event, "message");
    // Stops here on a mismatch, since get<std::string> throws on other types. The message is cut
    // to 20 characters because the nested case is 200,000 long.
    ASSERT_TRUE(block.data.is_string()) << data.substr(0, 20);
    EXPECT_EQ(block.data.get<std::string>(), data);
  }
  EXPECT_EQ(parse_stream_block("data:  {\"a\":1} \n\n").data, Json({{"a", 1}}));
}

TEST(EventStreamParser, ABlockThatNeverEndsIsRefusedOnceTooLarge) {
  EventStreamParser parser;
  std::string piece(1024 * 1024, 'x');
  // The finished block is dropped from the buffer, leaving only the 6 bytes of "data: " to count
  // towards the limit.
  ASSERT_TRUE(parser.feed("data: 1\n\ndata: ").has_value());
  // Counts accepted bytes. The 16th piece brings the buffer to 16 MB plus 6 bytes and is refused
  // with fed at 15 MB; the bound on fed ends the loop even if nothing is refused.
  std::size_t fed = 0;
  Result<std::vector<StreamBlock>> last;
  while (fed <= kLargestStreamBlock && (last = parser.feed(piece)).has_value()) fed += piece.size();
  ASSERT_FALSE(last.has_value());
  EXPECT_EQ(last.error().code, codes::bad_response);
}

}  // namespace
}  // namespace qv
