#pragma once

// The operator's notice of an order a player has paid, signed with the test settings' payment key and sent
// to the server's payment address, as the operator sends it.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Json.h"
#include "support/PayNotice.h"
#include "support/ServerProcess.h"

namespace ostrel::test {

inline std::string TestPayKey() {
  std::ifstream file(TestSettingsPath());
  std::stringstream text;
  text << file.rdbuf();
  return Json::Parse(text.str()).value_or(Json{})["pay_notify_key"].AsString();
}

inline void PayOrder(const ServerProcess& server, uint32_t role_id, const std::string& order_id,
                     int64_t amount) {
  const Json notice = SignedPayNotice(role_id, order_id, amount, TestPayKey());
  std::string reply;
  ASSERT_EQ(server.Fetch("/qbx/pay.php", reply, notice.Dump()), 200) << reply;
}

}  // namespace ostrel::test
