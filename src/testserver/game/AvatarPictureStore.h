#pragma once

#include <cstdint>

#include "testserver/store/Database.h"

namespace ostrel::testserver {

// The head pictures that the avatar host keeps of each role, a big one and a small one, as the game asks
// about them.
class AvatarPictureStore {
 public:
  explicit AvatarPictureStore(Database& database) : database_(database) {}

  // Whether the role has uploaded both of its pictures; false, logged, when the store cannot be read.
  bool HasBoth(uint32_t role_id);

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
