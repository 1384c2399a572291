#include "server/service_pages.h"

#include <gtest/gtest.h>

#include "context/asset_scope.h"
#include "lib/opener.h"
#include "lib/testing/fake_app.h"
#include "server/service_access.h"
#include "server/testing/fake_clock.h"
#include "server/testing/memory_credential_store.h"

namespace qv {
namespace {

struct RecordingOpener final : Opener {
  std::expected<void, std::string> open_uri(std::string_view uri) override {
    opened.emplace_back(uri);
    if (failure) return std::unexpected(*failure);
    return {};
  }
  std::expected<void, std::string> reveal(const std::filesystem::path&) override { return {}; }
  std::vector<std::string> opened;
  std::optional<std::string> failure;
};

struct OpenWeb : ::testing::Test {
  testing::FakeApp app;
  AssetScope scope{{}};
  testing::MemoryCredentialStore store;
  testing::FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = "com.quorvane.desktop", .clock = clock};
  RecordingOpener opener;
  Services services{.app = app, .asset_scope = scope, .service = &access, .opener = &opener};

  Answer open(Json path) {
    Payload payload = Json{{"path", std::move(path)}};
    return open_web(services, CommandCall{Args("open_web", payload), "prefs"});
  }
};

TEST_F(OpenWeb, OpensTheServicePageUnchanged) {
  EXPECT_EQ(open("/billing"), Json(nullptr));
  access.auth.lock().server() = "http://127.0.0.1:4100";
  EXPECT_EQ(open("/"), Json(nullptr));
  EXPECT_EQ(open("/billing?tab=usage#top"), Json(nullptr));
  EXPECT_EQ(opener.opened, (std::vector<std::string>{std::string(kDefaultServiceOrigin) + "/billing",
                                                     "http://127.0.0.1:4100/", "http://127.0.0.1:4100/billing?tab=usage#top"}));
}

TEST_F(OpenWeb, RefusesAnythingButAPathOnTheServiceWithAPlainText) {
  for (const char* path : {"", "billing", "//evil.example/x", "//", "https://evil.example"}) {
    auto answer = open(path);
    ASSERT_FALSE(answer.has_value()) << path;
    EXPECT_EQ(answer.error(), Json("Only Quorvane pages can be opened.")) << path;
  }
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_FALSE(open(7).has_value());
}

TEST_F(OpenWeb, TheOpenersFailureIsTheAnswer) {
  opener.failure = "no browser";
  EXPECT_EQ(open("/usage").error(), Json("no browser"));
}

}  // namespace
}  // namespace qv
