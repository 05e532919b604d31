#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/AttrTable.h"

namespace ostrel::testserver {

// A role as the world keeps it. Its level, sex, profession, camp and tile are slots of its attribute record.
struct Role {
  int64_t ObjId() const { return id; }

  uint32_t id = 0;
  uint32_t account_id = 0;
  std::string name;
  int scene_id = 0;
  uint8_t avatar = 0;
  uint8_t status = 0;
  AttrTable attr;
};

}  // namespace ostrel::testserver
