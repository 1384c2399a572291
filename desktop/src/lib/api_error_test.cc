/*
 * Pins the exact JSON text and the fixed wording of the error records. The JSON tests compare
 * whole dumps, so a renamed, added or reordered member fails them, and the constructor tests look
 * at the fields directly.
 */
#include "lib/api_error.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ApiErrorJson, HasExactlyThreeMembersInNameOrderWithoutDuplicate) {
  Json json = serialize_api_error(errors::folder_unreachable());
  EXPECT_EQ(json.dump(), R"({"code":"offline","message":"The case folder isn't reachable.","status":0})");
  EXPECT_FALSE(json.contains("duplicateOf"));
  // The dump alone can't tell a signed 0 from an unsigned one, so the stored number type is
  // checked separately.
  EXPECT_TRUE(json["status"].is_number_unsigned());
}

TEST(ApiErrorJson, DuplicateCarriesItsValueEvenWhenNull) {
  ApiError error = api_error(409, "duplicate", "Already uploaded.");
  // The optional now holds a JSON null, which differs from an empty optional: the member must
  // appear with the value null.
  error.duplicateOf = Json(nullptr);
  EXPECT_EQ(serialize_api_error(error).dump(),
            R"({"code":"duplicate","duplicateOf":null,"message":"Already uploaded.","status":409})");
  // A braced list of pairs that start with a string becomes an object, here {"id":"ev_1"}, and not
  // an array.
  error.duplicateOf = Json{{"id", "ev_1"}};
  EXPECT_EQ(serialize_api_error(error)["duplicateOf"]["id"], "ev_1");
}

TEST(ApiErrorJson, ServiceStatusAndTextsPassThrough) {
  ApiError error = api_error(422, "invalid_body", "Title is required.");
  EXPECT_EQ(serialize_api_error(error).dump(),
            R"({"code":"invalid_body","message":"Title is required.","status":422})");
}

TEST(ApiErrorConstructors, DisplayFormHasStatusZero) {
  ApiError error = api_error_from_display(codes::file, "No such file or directory (os error 2)");
  EXPECT_EQ(error.status, 0);
  EXPECT_EQ(error.code, "file");
  EXPECT_EQ(error.message, "No such file or directory (os error 2)");
  EXPECT_FALSE(error.duplicateOf.has_value());
}

TEST(ApiErrorConstructors, FixedErrorsOfTheCodeTable) {
  // One row for each error checked, with the fields expected of it. The rows include both messages
  // of a refused sign-in and one message completed with the transport's text.
  struct Case {
    ApiError error;
    std::uint16_t status;
    std::string_view code;
    std::string_view message;
  };
  const Case cases[] = {
      {errors::signed_out(), 401, "signed_out", "Signed out."},
      {errors::file_missing(), 404, "missing", "The file isn't in the case folder any more."},
      {errors::upload_refused(), 409, "conflict", "The upload was refused."},
      {errors::sign_in_refused("access_denied"), 403, "access_denied", "Sign-in was cancelled."},
      {errors::sign_in_refused("server_error"), 403, "server_error", "Sign-in failed."},
      {errors::unreachable("Connection refused"), 0, "network", "Can't reach Quorvane: Connection refused"},
      {errors::sign_in_timed_out(), 0, "timeout", "Sign-in timed out. Try again."},
  };
  for (const Case& c : cases) {
    // The code is added to the failure text because the status alone, often 0, would not tell
    // which row failed.
    EXPECT_EQ(c.error.status, c.status) << c.code;
    EXPECT_EQ(c.error.code, c.code);
    EXPECT_EQ(c.error.message, c.message);
  }
  EXPECT_EQ(errors::server_answered(502), "The server answered 502.");
}

}  // namespace
}  // namespace qv
