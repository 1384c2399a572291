// Messages over the command bridge that no page of ours sends: from frames without the window's
// token, with the wrong types, and nested without bound. The program refuses each and lives on.
#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using HostilePageTest = ProgramTest;

// Posts `message` (any value) to the bridge from the frame `where`: "top", or "blank", an
// about:blank frame of the page's origin, which has the bridge but not the token. (A srcdoc frame
// never loads: the views navigate to nothing but our page and asset addresses.)
// and answers how the post settled: {settled: "resolved" | "rejected", text}.
constexpr const char* kPost = R"(
  const [where, message, done] = arguments;
  const settle = (post) => post.then((text) => done({settled: 'resolved', text: String(text)}),
                                     (error) => done({settled: 'rejected', text: String(error && error.message)}));
  if (where === 'top') return settle(window.webkit.messageHandlers.quorvane.postMessage(message));
  const frame = document.createElement('iframe');

  frame.onload = () => {
    try {
      settle(frame.contentWindow.webkit.messageHandlers.quorvane.postMessage(message));
    } catch (error) {
      done({settled: 'threw', text: String(error), where: String(frame.contentWindow.location)});
    }
  };
  document.body.appendChild(frame);
)";

// The page's bridge still answers: the program is alive and its main loop runs.
void expect_alive(Program& program) {
  Json answer = program.invoke("plugin:app|name");
  EXPECT_EQ(answer["ok"], true) << answer;
}

TEST_F(HostilePageTest, TokensOfTheWrongTypeFromAnyFrameAreRefused) {
  const std::vector<std::string> messages = {
      R"({"cmd": "show_cases", "token": 7, "args": {}})",
      R"({"cmd": "show_cases", "token": null, "args": {}})",
      R"({"cmd": "show_cases", "token": {"a": 1}, "args": {}})",
      R"({"cmd": "show_cases", "token": ["x"], "args": {}})",
      R"({"cmd": "show_cases", "args": {}})",
      R"({"cmd": 5, "token": "nope"})",
      R"([1, 2, 3])",
  };
  for (const char* where : {"top", "blank"}) {
    for (const std::string& message : messages) {
      Json settled = program->execute_async(kPost, Json::array({where, message}));
      EXPECT_EQ(settled["settled"], "rejected") << where << " " << message << " " << settled;
      EXPECT_EQ(settled["text"], "refused") << where << " " << message;
    }
    // Not even a string.
    Json number = program->execute_async(kPost, Json::array({where, 42}));
    EXPECT_EQ(number["settled"], "rejected") << where << number;
    expect_alive(*program);
  }
}

TEST_F(HostilePageTest, NestingWithoutBoundIsRefusedNamingTheLimit) {
  // Sent raw, past anything the page's own JSON writer would make.
  Json raw = program->execute_async(R"(
    const done = arguments[arguments.length - 1];
    const deep = '['.repeat(100000) + ']'.repeat(100000);
    window.webkit.messageHandlers.quorvane.postMessage('{"cmd": "show_cases", "token": "x", "args": ' + deep + '}')
      .then(() => done('resolved'), (error) => done(String(error && error.message)));
  )");
  EXPECT_NE(raw.get<std::string>().find("512"), std::string::npos) << raw;
  expect_alive(*program);

  // Through the page's own door: an emitted payload and a command's argument.
  Json through = program->execute_async(R"(
    const done = arguments[arguments.length - 1];
    let deep = 0;
    for (let i = 0; i < 600; i++) deep = [deep];
    const internals = window.__QUORVANE_INTERNALS__;
    const outcome = (call) => call.then(() => 'resolved', (error) => String(error && error.message || error));
    Promise.all([outcome(internals.invoke('plugin:event|emit', {event: 'deep', payload: deep})),
                 outcome(internals.invoke('api_request', {method: 'POST', path: '/api/v1/x', body: deep}))])
      .then(done);
  )");
  ASSERT_TRUE(through.is_array()) << through;
  for (const Json& outcome : through) EXPECT_NE(outcome.get<std::string>().find("512"), std::string::npos) << outcome;
  expect_alive(*program);
}

}  // namespace
}  // namespace qv::e2e
