#pragma once

#include <map>
#include <optional>

#include "testserver/game/Guild.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// The guilds in the world's store. Reads that fail are logged and answer nothing; a write replaces every
// guild in one transaction and answers false, with the reason logged, when it fails.
class GuildStore {
 public:
  explicit GuildStore(World& world) : world_(world) {}

  std::optional<std::map<int32_t, Guild>> Load();
  bool Save(const std::map<int32_t, Guild>& guilds);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
