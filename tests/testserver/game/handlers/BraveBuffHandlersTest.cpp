// The brave checkpoint's buff items, served in the process with the packaged table: a use takes one from the
// bag and starts the buff of its row, kept with its end, which raises the role's attributes until it ends.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "testserver/game/BraveBuffs.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/BraveBuffHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ProgressHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

constexpr int WARRIOR_ITEM = 541;  // Buff 9: the physical attack's maximum, +30 for 600 seconds.
constexpr int WARRIOR_BUFF = 9;
constexpr int COMMON_ITEM = 557;  // Buff 60: the maximum hit points, +300.
constexpr int SECONDS = 600;
constexpr int POTION = 561;  // No buff item.

class BraveBuffHandlersTest : public VillageFixture {
 protected:
  BraveBuffHandlersTest() {
    AddItemHandlers(game, control);
    AddProgressHandlers(game);
    AddBraveBuffHandlers(game);
    AddAnn();
    role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  }

  StoredItem Give(int item_id, int64_t num) {
    const std::optional<StoredItem> item = Store(game).Add(
        role->id, {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = 0});
    EXPECT_TRUE(item.has_value());
    return item.value_or(StoredItem{});
  }
  void Use(const StoredItem& item) {
    line->Send(CSUseItemReq{.series = {item.series}});
    game.ticked.Emit(0);  // The attributes are worked out anew at the turn's end.
    line->Take();
  }
  int64_t Held(uint64_t series) {
    const std::optional<StoredItem> item = Store(game).Find(role->id, series);
    return item ? item->num : 0;
  }
  double AttackMax() const { return role->attr.Get(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX); }
  void PassSeconds(int64_t seconds) { ASSERT_TRUE(game.world.SetNow(game.world.Now() + seconds)); }
};

TEST_F(BraveBuffHandlersTest, AUseTakesOneAndKeepsItsBuffWhichRaisesTheRoleUntilItEnds) {
  const StoredItem item = Give(WARRIOR_ITEM, 2);
  const double before = AttackMax();
  const int64_t used_at = game.world.Now();
  Use(item);
  EXPECT_EQ(Held(item.series), 1);
  EXPECT_EQ(line->Last<SCUseItemResult>().result, 1);
  const SCAddBuff buff = line->Last<SCAddBuff>();
  EXPECT_EQ(buff.obj_id, role->ObjId());
  EXPECT_EQ(buff.buff_id, WARRIOR_BUFF);
  EXPECT_EQ(buff.buff_time.seconds, SECONDS);
  EXPECT_EQ(BraveBuffs(game.world).Running(role->id).at(WARRIOR_BUFF), used_at + SECONDS);
  EXPECT_EQ(AttackMax(), before + 30);

  // A second use while it runs adds its seconds to the end, not to the strength.
  PassSeconds(100);
  Use(item);
  EXPECT_EQ(Held(item.series), 0);
  EXPECT_EQ(line->Last<SCAddBuff>().buff_time.seconds, 2 * SECONDS - 100);
  EXPECT_EQ(BraveBuffs(game.world).Running(role->id).at(WARRIOR_BUFF), used_at + 2 * SECONDS);
  EXPECT_EQ(AttackMax(), before + 30);

  // At its end it goes from the client, the store and the attributes.
  PassSeconds(2 * SECONDS - 100);
  game.ticked.Emit(0);
  game.ticked.Emit(0);
  line->Take();
  EXPECT_TRUE(line->Received<SCDelBuff>());
  EXPECT_EQ(line->Last<SCDelBuff>().buff_type, buff.buff_type);
  EXPECT_TRUE(BraveBuffs(game.world).Running(role->id).empty());
  EXPECT_EQ(AttackMax(), before);
}

TEST_F(BraveBuffHandlersTest, ARoleThatEntersAgainIsToldTheBuffsThatStillRunAndForgetsTheEndedOnes) {
  Use(Give(COMMON_ITEM, 1));
  PassSeconds(60);
  test::RoleLine again(game, *role, 2);
  game.role_entering.Emit(&again.Session(), role);
  game.role_entered.Emit(&again.Session(), role);
  again.Take();
  EXPECT_EQ(again.Last<SCAddBuff>().buff_id, 60);
  EXPECT_EQ(again.Last<SCAddBuff>().buff_time.seconds, SECONDS - 60);

  // One that ended while the role was away is neither told nor kept.
  PassSeconds(SECONDS);
  test::RoleLine later(game, *role, 3);
  game.role_entering.Emit(&later.Session(), role);
  game.role_entered.Emit(&later.Session(), role);
  later.Take();
  EXPECT_FALSE(later.Received<SCAddBuff>());
  EXPECT_FALSE(KeptRecords(game.world, "role_brave_buffs").Read(role->id).has_value());
}

// The bag's own use then judges it: in this world the potion heals nothing, so it is kept and that told.
TEST_F(BraveBuffHandlersTest, AnItemOfNoBuffGoesOnToTheBagsOwnUseAndStartsNone) {
  const StoredItem potion = Give(POTION, 2);
  Use(potion);
  EXPECT_EQ(Held(potion.series), 2);
  ASSERT_TRUE(line->Received<SCUseItemResult>());
  EXPECT_EQ(line->Last<SCUseItemResult>().result, 0);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, TIP_NO_USE_OF_ITS_OWN);
  EXPECT_FALSE(line->Received<SCAddBuff>());
  EXPECT_TRUE(BraveBuffs(game.world).Running(role->id).empty());
}

}  // namespace
}  // namespace ostrel::testserver
