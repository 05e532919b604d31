#pragma once

#include <string>
#include <utility>

#include "protocolcommon/protocol/LoginMessages.h"
#include "engine/base/Digest.h"
#include "native/Settings.h"

namespace ostrel::test {

// The login request of `account` with the password, sign and identity the client is set up with, which the
// test server accepts.
inline CSLoginReq Login(std::string account) {
  return {.account = std::move(account),
          .password = Md5Hex(Settings::GetString(Settings::LOGIN_PASSWORD)),
          .sign = Settings::GetString(Settings::LOGIN_SIGN),
          .identity = Settings::GetString(Settings::LOGIN_IDENTITY)};
}

}  // namespace ostrel::test
