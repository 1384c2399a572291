/*
 * Checks the command table and the dispatcher that runs its commands. Dispatch sends one
 * invocation, waits for its answer callback and records the thread that callback ran on, which is
 * how the tests tell quick commands from those run as tasks. An unknown name gives no answer at
 * all, while a bad argument gives an answer that holds an error.
 */
#include "lib/dispatcher.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "context/asset_scope.h"
#include "lib/command_table.h"
#include "lib/testing/fake_app.h"

namespace qv {
namespace {

struct Dispatch {
  testing::FakeApp app;
  AssetScope scope{{}};
  // Declared last of the three: members are initialised in declaration order, and this one is
  // built from the other two.
  Services services{app, scope, nullptr};

  // Dispatches and waits for the one answer; nullopt when the call was not handled.
  std::optional<Answer> call(std::string command, Payload payload = Json::object()) {
    // Shared with the callback, because get() can return while set_value is still finishing on
    // another thread; the callback's copy keeps the promise alive until then.
    auto answered = std::make_shared<std::promise<std::pair<Answer, std::thread::id>>>();
    auto future = answered->get_future();
    bool handled = dispatch_command(services, Invocation{std::move(command), std::move(payload), "main",
                                                         [answered](Answer a) mutable {
                                                           answered->set_value({std::move(a), std::this_thread::get_id()});
                                                         }});
    // Must come before get(): with no answer on its way, the promise still held here would keep
    // the wait from ever ending.
    if (!handled) return std::nullopt;
    auto [answer, thread] = future.get();
    last_thread = thread;
    return answer;
  }

  std::thread::id last_thread;
};

TEST(CommandTable, HasTheTwentyEightCommandsElevenOfThemQuick) {
  auto table = command_table();
  EXPECT_EQ(table.size(), 28u);
  int quick = 0;
  for (const auto& entry : table) {
    quick += entry.kind == CommandKind::quick;
    // Comparing addresses also catches a duplicate name, since one lookup cannot return both
    // entries.
    EXPECT_EQ(match_command(entry.name), &entry);
  }
  EXPECT_EQ(quick, 11);
}

TEST(CommandTable, MatchingIsExactAndCaseSensitive) {
  // Near misses: changed case, one letter short, one letter over, a bare prefix and the empty
  // name.
  for (std::string_view name : {"Open_case", "OPEN_CASE", "open_cas", "open_casee", "api_met", "", "drive_fingerprints",
                                "save_bytes_filE"}) {
    EXPECT_EQ(match_command(name), nullptr) << name;
  }
}

TEST(Dispatcher, UnknownNameIsNotHandled) {
  Dispatch d;
  EXPECT_FALSE(d.call("Open_case").has_value());
  EXPECT_FALSE(d.call("plugin:window|title").has_value());
}

TEST(Dispatcher, QuickCommandsAnswerOnTheCallingThread) {
  Dispatch d;
  auto answer = d.call("show_cases");
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->value().is_null());
  EXPECT_EQ(d.last_thread, std::this_thread::get_id());
}

TEST(Dispatcher, TaskCommandsReadTheirArgumentsOnTheirOwnTask) {
  Dispatch d;
  // The empty object leaves out every argument; the thread that delivers the error shows where
  // they were read.
  auto answer = d.call("drive_status", Json::object());
  ASSERT_TRUE(answer.has_value());
  ASSERT_FALSE(answer->has_value());
  EXPECT_NE(d.last_thread, std::this_thread::get_id());
}

TEST(Dispatcher, ArgumentFailureRunsNothing) {
  Dispatch d;
  // `matterId` is given but `title` is not, and the refusal must come before a window opens.
  auto answer = d.call("open_case", Json{{"matterId", "m1"}});
  ASSERT_TRUE(answer.has_value());
  ASSERT_FALSE(answer->has_value());
  EXPECT_NE(answer->error().get<std::string>().find("`title`"), std::string::npos);
  EXPECT_TRUE(d.app.windows.empty());
}

}  // namespace
}  // namespace qv
