#pragma once

#include <cstdint>

namespace ostrel::RoleIds {

// A role id holds its server in its upper 12 bits and the role's number there in the lower 20.
inline constexpr int ROLE_NUMBER_BITS = 20;

constexpr int ServerIdOf(uint32_t role_id) {
  return static_cast<int>(role_id >> ROLE_NUMBER_BITS);
}

}  // namespace ostrel::RoleIds
