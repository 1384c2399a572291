#include "lib/written_record.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(WrittenRecordTest, KeepsTheMembersInTheOrderGivenAndReadsBackAsTheSameObject) {
  Json record = written_record({{"id", "u-1"}, {"stage", "sending"}, {"sent", 5}, {"total", 9}});
  ASSERT_TRUE(is_written_record(record));
  EXPECT_EQ(page_text(record), R"({"id":"u-1","stage":"sending","sent":5,"total":9})");
  EXPECT_EQ(page_value(record), (Json{{"total", 9}, {"sent", 5}, {"stage", "sending"}, {"id", "u-1"}}));
}

TEST(WrittenRecordTest, NestedValuesAndOtherValuesAreWrittenAsEveryAnswerIs) {
  // A member's own object keeps the sorted order of any Json value; text that is not UTF-8 is
  // replaced rather than failing the whole answer.
  Json record = written_record({{"id", "s"}, {"event", "message"}, {"data", Json{{"b", 1}, {"a", std::string("\xff")}}}});
  EXPECT_EQ(page_text(record), "{\"id\":\"s\",\"event\":\"message\",\"data\":{\"a\":\"\xEF\xBF\xBD\",\"b\":1}}");
  EXPECT_FALSE(is_written_record(Json{{"b", 1}, {"a", 2}}));
  EXPECT_EQ(page_text(Json{{"b", 1}, {"a", 2}}), R"({"a":2,"b":1})");
  EXPECT_FALSE(is_written_record(Json::binary({1, 2, 3})));
  EXPECT_EQ(page_value(Json{{"a", 1}}), (Json{{"a", 1}}));
}

}  // namespace
}  // namespace qv
