/*
 * Checks how a command's arguments are read out of its payload. Args pairs a payload, either a
 * JSON object or raw bytes, with the command's name, and its getters return an expected whose
 * error is a JSON string. The tests cover where the getters differ: which of them take a missing
 * key or a null, and which value types they refuse.
 */
#include "lib/command_args.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

Payload object(const char* text) { return Json::parse(text); }

// Throws unless the rejection is a JSON string, so a change in the error's type fails the tests
// too.
std::string rejection_text(const Json& rejection) { return rejection.get<std::string>(); }

TEST(Args, TextRefusesMissingNullAndWrongTypeNamingKeyAndCommand) {
  for (const char* payload : {R"({})", R"({"root":null})", R"({"root":3})", R"({"root":["a"]})"}) {
    Payload p = object(payload);
    Args args("drive_status", p);
    auto root = args.text("root");
    // An assert, since error() may only be read when there is no value.
    ASSERT_FALSE(root.has_value()) << payload;
    std::string text = rejection_text(root.error());
    EXPECT_NE(text.find("`root`"), std::string::npos) << text;
    EXPECT_NE(text.find("drive_status"), std::string::npos) << text;
  }
  Payload ok = object(R"({"root":"/cases/a"})");
  EXPECT_EQ(Args("drive_status", ok).text("root").value(), "/cases/a");
}

TEST(Args, OptionalTextTakesMissingAndNullAsNone) {
  Payload p = object(R"({"pane":null,"matterId":"m1"})");
  Args args("open_prefs", p);
  // Success holding an empty optional; the wrong type below is a failure of the outer expected
  // instead.
  EXPECT_EQ(args.optional_text("pane").value(), std::nullopt);
  EXPECT_EQ(args.optional_text("absent").value(), std::nullopt);
  EXPECT_EQ(args.optional_text("matterId").value(), "m1");
  Payload wrong = object(R"({"pane":7})");
  EXPECT_FALSE(Args("open_prefs", wrong).optional_text("pane").has_value());
}

TEST(Args, JsonValueAcceptsNullButNotMissing) {
  Payload p = object(R"({"body":null,"fields":{"a":1}})");
  Args args("api_stream", p);
  EXPECT_TRUE(args.value("body").value().is_null());
  EXPECT_FALSE(args.value("missing").has_value());
  EXPECT_EQ(args.value("fields").value()["a"], 1);
  // The same null that value() keeps as JSON null becomes nullopt here.
  EXPECT_EQ(args.optional_value("body").value(), std::nullopt);
  EXPECT_EQ(args.optional_value("missing").value(), std::nullopt);
}

TEST(Args, BytesAcceptOnlyIntegersFrom0To255) {
  Payload good = object(R"({"bytes":[0,1,255]})");
  EXPECT_EQ(Args("save_bytes_file", good).bytes("bytes").value(), (std::vector<std::uint8_t>{0, 1, 255}));
  // 256 and -1 sit just outside the range; 1.5 is a number but no integer.
  for (const char* payload : {R"({"bytes":[256]})", R"({"bytes":[-1]})", R"({"bytes":["a"]})", R"({"bytes":[1.5]})",
                              R"({"bytes":"abc"})", R"({"bytes":null})", R"({})"}) {
    Payload p = object(payload);
    auto bytes = Args("save_bytes_file", p).bytes("bytes");
    ASSERT_FALSE(bytes.has_value()) << payload;
    EXPECT_NE(rejection_text(bytes.error()).find("`bytes`"), std::string::npos);
  }
}

// A bytes payload has no keys, so the error names both the payload's kind and the key asked for.
TEST(Args, BytesPayloadFailsTheFirstKey) {
  Payload raw = std::vector<std::uint8_t>{1, 2, 3};
  auto dest = Args("save_text_file", raw).text("dest");
  ASSERT_FALSE(dest.has_value());
  std::string text = rejection_text(dest.error());
  EXPECT_NE(text.find("bytes payload"), std::string::npos);
  EXPECT_NE(text.find("`dest`"), std::string::npos);
}

}  // namespace
}  // namespace qv
