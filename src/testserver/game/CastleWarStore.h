#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "protocolcommon/protocol/CastleWarMessages.h"
#include "testserver/store/Database.h"

namespace ostrel::testserver {

// The last war's winners, as the client is told them, and the calendar's last war hour (unix time).
struct KeptCastleWar {
  SCGongChengWarWinInfo winners;
  int64_t last_slot = 0;
};

// The castle war in the store: the record of the last war and the guilds that have fought in the war under
// way. A read that fails is logged and answers nothing; a write answers false, with the reason logged and
// nothing of it kept, when the store fails. Inside another's transaction a write is part of it.
class CastleWarStore {
 public:
  explicit CastleWarStore(Database& database) : database_(database) {}

  // Nothing before the first war. Winners that do not decode are logged and read as none.
  std::optional<KeptCastleWar> War();
  bool SaveWar(const KeptCastleWar& war);

  std::set<int32_t> FoughtGuilds();
  // A guild counted again stays counted once.
  bool AddFought(int32_t guild_id);
  bool ClearFought();

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
