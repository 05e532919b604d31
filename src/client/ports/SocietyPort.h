#pragma once

#include <cstdint>
#include <string>

#include "client/ports/Port.h"

namespace ostrel {

enum class SOCIETY_OPERATE_TYPE : uint8_t;
enum class SOCIETY_RELATION_TYPE : uint8_t;

// The player's friends, enemies and blacklist.
class SocietyPort : public Port<SocietyPort> {
 public:
  // Asks the server to add the role to a list or to take it off; a role id of 0 names the role by name.
  virtual void AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE /*operation*/, SOCIETY_RELATION_TYPE /*list*/,
                                      int32_t /*role_id*/, const std::string& /*role_name*/) {}
};

}  // namespace ostrel
