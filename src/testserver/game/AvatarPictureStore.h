#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "testserver/store/Database.h"

namespace ostrel::testserver {

// The head pictures that the avatar host keeps of each role, a big one and a small one, as the game asks
// about them.
class AvatarPictureStore {
 public:
  explicit AvatarPictureStore(Database& database) : database_(database) {}

  // Whether the role has uploaded both of its pictures; false, logged, when the store cannot be read.
  bool HasBoth(uint32_t role_id);
  // Keeps the picture of a size ("big" or "small"), over the one before; false, logged, when the store cannot
  // take it.
  bool Save(uint32_t role_id, std::string_view size, std::string_view picture);
  // The role's picture of a size: nothing when there is none; `failed` when the store cannot be read (logged).
  std::optional<std::string> Find(uint32_t role_id, std::string_view size, bool& failed);

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
