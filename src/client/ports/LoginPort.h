#pragma once

#include <string>

#include "client/ports/Port.h"
#include "engine/base/Log.h"

namespace ostrel {

// What the channel service needs of the login: the account it has logged in.
class LoginPort : public Port<LoginPort> {
 public:
  // The channel's account and its token: the login verifies them and goes on. Unserved, they are logged as
  // an error.
  virtual void TakeChannelLogin(const std::string& account_name, const std::string& /*token*/,
                                const std::string& /*extra_args*/) {
    ErrorLog("[LoginPort] no login takes the channel's account:", account_name);
  }
};

}  // namespace ostrel
