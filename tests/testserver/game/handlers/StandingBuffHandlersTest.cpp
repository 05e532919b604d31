// The buffs of a standing state, served in the process: told at entry, added when the state begins and taken
// back when it ends.

#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "testserver/game/handlers/PkHandlers.h"
#include "testserver/game/handlers/StandingBuffHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

class StandingBuffHandlersTest : public VillageFixture {
 protected:
  StandingBuffHandlersTest() {
    AddPkHandlers(game);
    AddStandingBuffHandlers(game, [this]() { return castellan; });
    // The first warrior of the world, older than Ann (a warrior too), so that she holds no ranking's title.
    leader = game.world.AddRole(game.world.AccountId("cid").value(), {.name = "cid", .prof = 1});
    EXPECT_TRUE(game.SetAttrs(*leader, {{.index = OBJ_ATTR::CREATURE_LEVEL, .value = 100}}));
    AddAnn(false);
  }
  // The buffs (id) added and the groups taken back by what `act` makes the server tell.
  std::pair<std::vector<int>, std::vector<int>> Told(const std::function<void()>& act) {
    line->Take();
    act();
    line->Take();
    std::pair<std::vector<int>, std::vector<int>> told;
    for (const SCAddBuff& add : line->All<SCAddBuff>()) {
      told.first.push_back(add.buff_id);
      EXPECT_EQ(add.buff_group, add.buff_id);
    }
    for (const SCDelBuff& del : line->All<SCDelBuff>()) told.second.push_back(del.buff_group);
    return told;
  }
  void Set(uint8_t index, double value) {
    ASSERT_TRUE(game.SetAttrs(*role, {{.index = index, .value = value}}));
  }
  void Enter() {
    game.role_entering.Emit(&line->Session(), role);
    game.role_entered.Emit(&line->Session(), role);
  }

  std::optional<uint32_t> castellan;
  Role* leader = nullptr;
};

using Ids = std::vector<int>;

TEST_F(StandingBuffHandlersTest, ANewcomerInPeaceIsProtectedUntilItLeavesPeaceOrReachesLevelFifty) {
  Set(OBJ_ATTR::CREATURE_LEVEL, 10);
  EXPECT_EQ(Told([&] { Enter(); }), std::pair(Ids{93}, Ids{}));
  EXPECT_EQ(Told([&] { line->Send(CSSetPKMode{.mode = 1}); }), std::pair(Ids{}, Ids{93}));
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_PK_MODE), 1);
  EXPECT_EQ(Told([&] { line->Send(CSSetPKMode{.mode = 0}); }), std::pair(Ids{93}, Ids{}));
  EXPECT_EQ(Told([&] { Set(OBJ_ATTR::CREATURE_LEVEL, 50); }), std::pair(Ids{}, Ids{93}));
  EXPECT_EQ(Told([&] { Set(OBJ_ATTR::CREATURE_LEVEL, 51); }), std::pair(Ids{}, Ids{}));
}

TEST_F(StandingBuffHandlersTest, EachStandingBonusAddsItsBuffWhileItHolds) {
  Set(OBJ_ATTR::CREATURE_LEVEL, 60);
  Enter();
  struct Case {
    uint8_t attr;
    double on;
    int buff;
  };
  for (const Case& bonus : {Case{OBJ_ATTR::ACTOR_VIP_GRADE, 3, 45}, Case{OBJ_ATTR::ACTOR_GUILD_ID, 7, 46},
                            Case{OBJ_ATTR::ACTOR_SOUL1, 1, 47}, Case{OBJ_ATTR::ACTOR_CIRCLE, 2, 49}}) {
    EXPECT_EQ(Told([&] { Set(bonus.attr, bonus.on); }), std::pair(Ids{bonus.buff}, Ids{})) << bonus.buff;
    EXPECT_EQ(Told([&] { Set(bonus.attr, bonus.on + 1); }), std::pair(Ids{}, Ids{})) << bonus.buff;
    EXPECT_EQ(Told([&] { Set(bonus.attr, 0); }), std::pair(Ids{}, Ids{bonus.buff})) << bonus.buff;
  }
  // At entry every bonus held is told at once.
  Set(OBJ_ATTR::ACTOR_VIP_GRADE, 1);
  Set(OBJ_ATTR::ACTOR_CIRCLE, 1);
  EXPECT_EQ(Told([&] { Enter(); }), std::pair(Ids{45, 49}, Ids{}));
}

TEST_F(StandingBuffHandlersTest, TheCastellanAndHisGuildHoldTheCastleWarsTitles) {
  Set(OBJ_ATTR::CREATURE_LEVEL, 60);
  Set(OBJ_ATTR::ACTOR_GUILD_ID, 7);
  Enter();
  castellan = role->id;
  EXPECT_EQ(Told([&] { game.castle_war_won.Emit(role->id); }), std::pair(Ids{38}, Ids{}));
  Role* lord = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 1});
  ASSERT_TRUE(game.SetAttrs(*lord, {{.index = OBJ_ATTR::ACTOR_GUILD_ID, .value = 7}}));
  castellan = lord->id;
  EXPECT_EQ(Told([&] { game.castle_war_won.Emit(lord->id); }), std::pair(Ids{40}, Ids{38}));
  EXPECT_EQ(Told([&] { Set(OBJ_ATTR::ACTOR_GUILD_ID, 0); }), std::pair(Ids{}, Ids{40, 46}));
}

// The first warrior and the first mage of their level rankings (the older role first among equals) hold
// titles 41 and 42; a level gained anywhere may move them.
TEST_F(StandingBuffHandlersTest, TheFirstWarriorAndMageOfTheirLevelRankingsHoldTheirTitles) {
  Set(OBJ_ATTR::CREATURE_LEVEL, 60);
  EXPECT_EQ(Told([&] { Enter(); }), std::pair(Ids{}, Ids{}));
  EXPECT_EQ(Told([&] { Set(OBJ_ATTR::CREATURE_LEVEL, 101); }), std::pair(Ids{41}, Ids{}));
  // Another's level, equal to hers: the older role is first again.
  EXPECT_EQ(
      Told([&] { ASSERT_TRUE(game.SetAttrs(*leader, {{.index = OBJ_ATTR::CREATURE_LEVEL, .value = 101}})); }),
      std::pair(Ids{}, Ids{41}));
  // A mage alone of her profession is first of the mages; a Taoist holds neither title.
  struct Case {
    int prof;
    Ids buffs;
  };
  for (const Case& profession : {Case{2, {42}}, Case{3, {}}}) {
    Set(OBJ_ATTR::ACTOR_PROF, profession.prof);
    EXPECT_EQ(Told([&] { Enter(); }), std::pair(profession.buffs, Ids{})) << profession.prof;
  }
}

}  // namespace
}  // namespace ostrel::testserver
