#include "shell/credential_store.h"

#include <gtest/gtest.h>

#include "server/credentials.h"
#include "server/testing/fake_clock.h"
#include "shell/testing/private_session.h"

namespace qv {
namespace {

using testing::PrivateSession;
using testing::find_program;

constexpr std::string_view kService = "com.quorvane.desktop";

// A read as text: the secret, "nothing stored", or the failure.
template <typename E>
std::string shown(const std::expected<std::optional<std::string>, E>& read) {
  if (!read) {
    if constexpr (std::is_same_v<E, std::string>) {
      return "failed: " + read.error();
    } else {
      return "failed: " + read.error().message;
    }
  }
  return read->has_value() ? **read : "nothing stored";
}

// Without a keyring on the bus the store says so, and the session code reports "keychain".
TEST(SecretServiceStore, SaysClearlyWhenNoSecretServiceIsRunning) {
  if (!find_program("gnome-keyring-daemon")) GTEST_SKIP() << "gnome-keyring-daemon is not installed";
  ASSERT_TRUE(PrivateSession::get().bus_ready());
  // In a run of the whole suite in one process the other test may have started it already.
  if (PrivateSession::get().keyring_running()) GTEST_SKIP() << "the keyring already runs in this process";
  shell::SecretServiceStore store;
  auto entry = store.entry(kService, "https://quorvane.test");
  ASSERT_FALSE(entry.has_value());
  EXPECT_TRUE(entry.error().starts_with("No Secret Service is running")) << entry.error();

  testing::FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = std::string(kService), .clock = clock};
  auto loaded = load_credentials(access, "https://quorvane.test");
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().code, "keychain");
  EXPECT_EQ(loaded.error().status, 0);
}

TEST(SecretServiceStore, StoresReadsReplacesAndDeletesAnEntry) {
  if (!find_program("gnome-keyring-daemon")) GTEST_SKIP() << "gnome-keyring-daemon is not installed";
  ASSERT_TRUE(PrivateSession::get().bus_ready());
  ASSERT_TRUE(PrivateSession::get().start_keyring());

  shell::SecretServiceStore store;
  const std::string origin = "https://quorvane.test";
  auto entry = store.entry(kService, origin);
  ASSERT_TRUE(entry.has_value()) << entry.error();
  EXPECT_EQ(shown((*entry)->read()), "nothing stored");
  ASSERT_TRUE((*entry)->write("rt-1").has_value());
  ASSERT_TRUE((*entry)->write("rt-2 \xC3\xA9").has_value());

  // Another handle, and so another lookup, finds the latest secret under the same two names only.
  shell::SecretServiceStore again;
  EXPECT_EQ(shown((*again.entry(kService, origin))->read()), "rt-2 \xC3\xA9");
  EXPECT_EQ(shown((*again.entry(kService, "http://localhost:3000"))->read()), "nothing stored");
  EXPECT_EQ(shown((*again.entry("com.other.app", origin))->read()), "nothing stored");

  ASSERT_TRUE((*entry)->remove().has_value());
  EXPECT_EQ(shown((*entry)->read()), "nothing stored");
  EXPECT_TRUE((*entry)->remove().has_value());

  // The same through the session's own calls.
  testing::FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = std::string(kService), .clock = clock};
  {
    AuthState::Guard state = access.auth.lock();
    ASSERT_TRUE(store_credentials(access, state, origin, {"at", 60, "rt-3"}).has_value());
  }
  EXPECT_EQ(shown(load_credentials(access, origin)), "rt-3");
  clear_credentials(access, origin);
  EXPECT_EQ(shown(load_credentials(access, origin)), "nothing stored");
}

}  // namespace
}  // namespace qv
