/*
 * Checks the command table, and which thread the dispatcher answers on and how often, against a
 * fake application. The Dispatch fixture sends a call, waits for its reply and notes the thread
 * that gave it, which is how the tests tell a quick command from a task. The last two tests bring
 * their own TaskRunner, one whose launcher fails and one that counts its threads, and pass their
 * own reply to count the answers.
 */
#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "commands/command_table.h"
#include "context/asset_scope.h"
#include "lib/task_runner.h"
#include "lib/testing/fake_app.h"

namespace qv {
namespace {

struct Dispatch {
  testing::FakeApp app;
  AssetScope scope{{}};
  Services services{app, scope, nullptr};

  // Dispatches and waits for the one answer; nullopt when the call was not handled.
  std::optional<Answer> call(std::string command, Payload payload = Json::object()) {
    // std::function needs a callable that can be copied, and a promise cannot be, so the promise
    // is shared. A second answer would make set_value throw.
    auto answered = std::make_shared<std::promise<std::pair<Answer, std::thread::id>>>();
    auto future = answered->get_future();
    bool handled = dispatch_command(services, Invocation{std::move(command), std::move(payload), "main",
                                                         [answered](Answer a) mutable {
                                                           answered->set_value({std::move(a), std::this_thread::get_id()});
                                                         }});
    // An unhandled call gets no reply, so a wait on the future would not end.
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
    // Comparing addresses also catches a duplicate name, since the lookup returns the first of the
    // two.
    EXPECT_EQ(match_command(entry.name), &entry);
  }
  EXPECT_EQ(quick, 11);
}

TEST(CommandTable, MatchingIsExactAndCaseSensitive) {
  // The 7-byte, empty and 18-byte names fall to the length bounds; the others have a permitted
  // length and fail the comparison.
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
  auto answer = d.call("drive_status", Json::object());
  ASSERT_TRUE(answer.has_value());
  ASSERT_FALSE(answer->has_value());
  EXPECT_NE(d.last_thread, std::this_thread::get_id());
}

TEST(Dispatcher, ArgumentFailureRunsNothing) {
  Dispatch d;
  // `title` is left out, so reading the arguments fails before a window is opened.
  auto answer = d.call("open_case", Json{{"matterId", "m1"}});
  ASSERT_TRUE(answer.has_value());
  ASSERT_FALSE(answer->has_value());
  EXPECT_NE(answer->error().get<std::string>().find("`title`"), std::string::npos);
  EXPECT_TRUE(d.app.windows.empty());
}

TEST(Dispatcher, ATaskCommandThatCannotStartIsRejectedOnceAndTheProgramGoesOn) {
  // The launcher throws as std::thread does when the system has no thread to give.
  TaskRunner no_threads(4, [](std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "pthread_create");
  });
  Dispatch d;
  d.services.tasks = &no_threads;
  int answers = 0;
  Answer last;
  // The reply runs inside dispatch_command on this thread, from the copy taken before the call
  // moved into the task, so a plain counter will do.
  ASSERT_TRUE(dispatch_command(d.services, Invocation{"drive_status", Json{{"root", "/"}}, "main", [&](Answer a) {
                                 ++answers;
                                 last = std::move(a);
                               }}));
  EXPECT_EQ(answers, 1);
  ASSERT_FALSE(last.has_value());
  EXPECT_NE(last.error().get<std::string>().find("command drive_status failed"), std::string::npos) << last.error();
  // Quick commands need no thread and still answer.
  EXPECT_TRUE(d.call("show_cases").has_value());
}

TEST(Dispatcher, AFloodOfTaskCallsUnderASmallThreadLimitIsAnsweredInFull) {
  constexpr int kCalls = 500;
  // Shared with the threads, which may still be unwinding when the runner has let go of them.
  struct Counts {
    std::atomic<int> live{0};
    std::atomic<int> most{0};
  };
  auto counts = std::make_shared<Counts>();
  // These three stand outside the runner's block, so that they outlive the runner whose tasks
  // reply through them.
  std::mutex mutex;
  std::condition_variable done;
  int answered = 0;
  {
    TaskRunner runner(3, [counts](std::function<void()> body) {
      std::thread([counts, body = std::move(body)] {
        int now = ++counts->live;
        // Raises `most` to `now` unless another thread has already recorded as much. A failed
        // exchange reloads `seen`, so the condition is tested again with the newer value.
        for (int seen = counts->most.load(); now > seen && !counts->most.compare_exchange_weak(seen, now);) {
        }
        body();
        --counts->live;
      }).detach();
    });
    Dispatch d;
    d.services.tasks = &runner;
    for (int i = 0; i < kCalls; ++i) {
      // Rejected for its missing argument, on a task as every task command is.
      ASSERT_TRUE(dispatch_command(d.services, Invocation{"drive_status", Json::object(), "main", [&](Answer a) {
                                     EXPECT_FALSE(a.has_value());
                                     std::lock_guard lock(mutex);
                                     ++answered;
                                     done.notify_all();
                                   }}));
    }
    std::unique_lock lock(mutex);
    // The tasks refer to `d`, so all 500 must have answered before the block ends. The time limit
    // turns a lost answer into a failure instead of a hang.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(60), [&] { return answered == kCalls; }));
  }
  EXPECT_LE(counts->most.load(), 3);
}

}  // namespace
}  // namespace qv
