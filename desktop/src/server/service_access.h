#pragma once

#include <string>

#include "server/auth_state.h"
#include "server/clock.h"
#include "server/credential_store.h"

namespace qv {

// What the service commands share for the whole process.
struct ServiceAccess {
  AuthState auth;
  CredentialStore& credentials;
  // The application identifier: the service name of the stored refresh tokens.
  std::string identifier;
  Clock& clock;
};

}  // namespace qv
