#pragma once

// The table check of the timed events' claims, draws, purchases and exchanges: a request answered with
// success changes the role by its table's row (one item's count in the bag, the ingots, the bound ingots),
// and the same request again is refused, reaches the player and changes nothing.

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/RoleLine.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/EquipmentItems.h"

namespace ostrel::testserver {

// What a row gives (positive) or takes (negative).
struct RowChange {
  int item_id = 0;
  int64_t items = 0;
  int64_t ingots = 0;
  int64_t bound_ingots = 0;
};

struct RoleFigures {
  int64_t items = 0;
  int64_t ingots = 0;
  int64_t bound_ingots = 0;

  bool operator==(const RoleFigures&) const = default;

  static RoleFigures Of(Game& game, const Role& role, int item_id) {
    return {.items = item_id != 0 ? BagEquipmentItems(game).Count(role.id, item_id) : 0,
            .ingots = role.attr.GetInt(OBJ_ATTR::ACTOR_GOLD),
            .bound_ingots = role.attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD)};
  }
};

// How a second request of the row is answered: refused with a tip (or the not-enough message), by the
// request's own message alone, or served again (a stock sold more than once, a pack with a next level).
enum class Again { REFUSED, ANSWERED, SERVED };

// Runs `ask` and checks the role's figures against `row`; then, unless the row may be served again, runs it
// once more and checks that the player is told and nothing changed.
inline void ExpectRow(Game& game, const Role& role, test::RoleLine& line, const RowChange& row,
                      const std::function<void()>& ask, Again again = Again::REFUSED) {
  line.Take();
  const RoleFigures before = RoleFigures::Of(game, role, row.item_id);
  ask();
  const std::vector<uint16_t> answer = line.Take();
  EXPECT_THAT(answer, testing::Not(testing::Contains(SCSystemTipsMsg::MSG_TYPE)));
  EXPECT_THAT(answer, testing::Not(testing::Contains(SCSendNotEnough::MSG_TYPE)));
  const RoleFigures after = RoleFigures::Of(game, role, row.item_id);
  EXPECT_EQ(after.items - before.items, row.items) << "item " << row.item_id;
  EXPECT_EQ(after.ingots - before.ingots, row.ingots);
  EXPECT_EQ(after.bound_ingots - before.bound_ingots, row.bound_ingots);
  if (again == Again::SERVED) return;
  ask();
  const std::vector<uint16_t> refusal = line.Take();
  EXPECT_FALSE(refusal.empty());
  if (again == Again::REFUSED) {
    EXPECT_THAT(refusal, testing::AnyOf(testing::Contains(SCSystemTipsMsg::MSG_TYPE),
                                        testing::Contains(SCSendNotEnough::MSG_TYPE)));
  }
  EXPECT_EQ(RoleFigures::Of(game, role, row.item_id), after);
}

}  // namespace ostrel::testserver
