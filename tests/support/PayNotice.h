#pragma once

// The operator's notice of a paid order, as the bundled server's payment address reads it: signed with the
// payment key over the order, the role, the amount and the server (1, the bundled server's).

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Digest.h"
#include "engine/base/Json.h"

namespace ostrel::test {

inline Json SignedPayNotice(uint32_t role_id, const std::string& order_id, int64_t amount,
                            std::string_view key) {
  const std::string role = std::to_string(role_id);
  const std::string sign = Md5Hex(fmt::format("{}{}{}{}{}", order_id, role, amount, 1, key));
  return Json::Object(
      {{"orderid", order_id}, {"roleid", role}, {"amount", amount}, {"serverid", 1}, {"sign", sign}});
}

}  // namespace ostrel::test
