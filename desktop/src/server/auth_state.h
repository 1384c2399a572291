#pragma once

#include <optional>
#include <string>
#include <utility>

#include "server/clock.h"
#include "server/fifo_mutex.h"

namespace qv {

struct Session {
  std::string access_token;
  Clock::TimePoint expires_at;
};

// The session state: which service origin the user is signed in to and the access token, under
// one first-come-first-served lock. The refresh token is never here: it lives in the credential
// store.
class AuthState {
 public:
  // The locked state; the lock is held until the guard goes.
  class Guard {
   public:
    explicit Guard(AuthState& state) : state_(&state) { state_->mutex_.lock(); }
    Guard(Guard&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Guard& operator=(Guard&&) = delete;
    Guard(const Guard&) = delete;
    ~Guard() {
      if (state_ != nullptr) state_->mutex_.unlock();
    }
    // The service origin; empty when nobody has signed in or restored, and after sign-out.
    [[nodiscard]] std::string& server() { return state_->server_; }
    [[nodiscard]] std::optional<Session>& session() { return state_->session_; }

   private:
    AuthState* state_;
  };

  [[nodiscard]] Guard lock() { return Guard(*this); }

 private:
  FifoMutex mutex_;
  std::string server_;
  std::optional<Session> session_;
};

}  // namespace qv
