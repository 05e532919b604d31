#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Json.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// The buff items of the brave checkpoint (the guideItems rows of fuben/challenge_fuben_cfg: {prof, buffId,
// itemId, name, seconds, attrs}) and the buffs that the roles hold from them. A buff runs for its row's
// seconds of the game's clock from its use, a second use while it runs adding them to its end; while it runs
// its row's attrs count among the role's attributes (StrengthOf). Kept in the store by role:
// {"<buff id>": the second it ends}.
class BraveBuffs {
 public:
  static const std::string TABLE;

  explicit BraveBuffs(World& world) : world_(world), kept_(world, "role_brave_buffs") {}

  // The row of a buff item, or of a buff; nothing for an item or buff that has none.
  std::optional<Json> RowOfItem(int item_id);
  std::optional<Json> RowOfBuff(int buff_id);

  // The buffs that still run for the role, by buff id: the second each ends.
  std::map<int, int64_t> Running(uint32_t role_id);
  // The rows of the buffs that run for the role.
  std::vector<Json> RunningRows(uint32_t role_id);
  // Starts the buff of `row` for the role, or lengthens the one that runs; the second it now ends, or
  // nothing when the store does not take it.
  std::optional<int64_t> Extend(uint32_t role_id, const Json& row);
  // Forgets the buffs that have ended; those it forgot, by buff id.
  std::vector<int> DropEnded(uint32_t role_id);

 private:
  std::map<int, int64_t> Kept(uint32_t role_id);
  bool Keep(uint32_t role_id, const std::map<int, int64_t>& ends);

  World& world_;
  KeptRecords kept_;
};

}  // namespace ostrel::testserver
