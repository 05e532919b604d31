#include <gmock/gmock.h>

#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/EquipmentStore.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/ProgressHandlers.h"
#include "testserver/game/handlers/WearHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::IsEmpty;

// A sword of 20-40 physical attack and a dress of 300 hit points; a warrior's new role has 100 hit points.
constexpr std::string_view WORLD = R"({"new_role": {"hp": 100, "mp": 0, "bag_cells": 60}, "items": [
  {"item_id": 1001, "type": 1, "attrs": [[9, 20], [11, 40]]},
  {"item_id": 1002, "type": 2, "attrs": [[5, 300]]}]})";
constexpr int SWORD = 1001, DRESS = 1002;

class ProgressHandlersTest : public testing::Test {
 protected:
  ProgressHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddWearHandlers(game);
    AddProgressHandlers(game);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
    // Guild 1 stands at level 1 and guild 2 at level 6; no other guild stands.
    game.guild_level_of = [](int32_t guild_id) { return guild_id == 1 ? 1 : guild_id == 2 ? 6 : 0; };
  }

  uint64_t Give(int item_id) {
    ItemStore store = Store(game);
    const auto added =
        store.Add(role->id, {.item_id = static_cast<uint16_t>(item_id),
                             .num = 1,
                             .page = ItemStore::BAG,
                             .cell = store.FreeCell(role->id, ItemStore::BAG, 0, 60).value_or(0)});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  // Serves the request, then ends the turn; what changed of the role's slots.
  template <class M>
  std::map<int, double> Serve(const M& request) {
    line->Send(request);
    game.ticked.Emit(0);
    line->Take();
    std::map<int, double> changed;
    for (const SCMainRoleAttrChange& message : line->All<SCMainRoleAttrChange>())
      for (const AttrChange& change : message.attr_list) changed[change.index] = change.value;
    return changed;
  }
  double Power() const { return role->attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(ProgressHandlersTest, ARoleEntersWithItsNeedAndTheAttributesOfWhatItWears) {
  ItemStore store = Store(game);
  ASSERT_TRUE(store.Move(Give(SWORD), ItemStore::WORN, 0));
  line->Enter();
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_MAX_EXP_L), 1020);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN), 20);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX), 40);
  EXPECT_EQ(Power(), 10 + 40 + 120);  // 0.1 a hit point, 2 and 3 the attack's bounds.
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ProgressHandlersTest, ExperiencePaidByAnotherFeatureLevelsTheRoleAsAGainDoes) {
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_EXP_L, 5000}}));  // As an escort's reward writes it.
  line->Take();
  EXPECT_EQ(line->Last<SCMainRoleLevelUp>().level, 3);  // 1020 and 2160 to level 3, 1820 held.
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_EXP_L), 1820);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_MAX_EXP_L), 3540);
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_EXP_L, 1900}}));  // Short of the need: no level.
  line->Take();
  EXPECT_FALSE(line->Received<SCMainRoleLevelUp>());
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 3);
}

TEST_F(ProgressHandlersTest, WearingStrengtheningWingsAndRunesMakeTheRoleStrongerAndItsPlayerIsTold) {
  line->Enter();
  EXPECT_EQ(Power(), 10);
  const uint64_t sword = Give(SWORD);
  std::map<int, double> changed = Serve(CSFitOutEquip{.series = {sword}});
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX], 40);
  EXPECT_EQ(changed[OBJ_ATTR::ACTOR_BATTLE_POWER], 170);

  // The dress's hit points: the role's rise with them.
  changed = Serve(CSFitOutEquip{.series = {Give(DRESS)}});
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_MAX_HP], 400);
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_HP], 400);
  EXPECT_EQ(Power(), 200);

  // The weapon position's first strengthen row: 3 more on each attack's upper bound.
  ASSERT_TRUE(EquipmentStore(game.world).SaveLevel(role->id, 0, 1));
  // The first wing level: 300 hit points, 10-20 physical attack and 8 physical defence for a warrior.
  ASSERT_TRUE(
      KeptRecords(game.world, "role_wings").Write(role->id, *Json::Parse(R"({"level": 1, "exp": 0})")));
  // The first vessel's first rune: 20 hit points.
  ASSERT_TRUE(KeptRecords(game.world, "role_runes")
                  .Write(role->id, *Json::Parse(R"({"vessels": [{"index": 0, "level": 1, "essence": 0,
                                                    "holes": [{"hole": 0, "item_id": 2201}]}]})")));
  // The handlers that change them say so; until one does, the role's attributes are not worked out again.
  EXPECT_THAT(Serve(CSGetOwnEquipInfo{}), IsEmpty());
  game.strength_changed.Emit(role->id);
  changed = Serve(CSGetOwnEquipInfo{});
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN], 30);
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX], 63);
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_MAX_HP], 720);
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_PHYSICAL_DEFENCE_MIN], 8);
  EXPECT_EQ(Power(), 72 + 60 + 189 + 8);

  // Nothing changed, nothing told.
  EXPECT_THAT(Serve(CSGetOwnEquipInfo{}), IsEmpty());
  // Taking the sword off takes its attack away again.
  changed = Serve(CSTakeOffEquip{.series = {sword}});
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX], 23);
  EXPECT_EQ(Power(), 72 + 20 + 69 + 8);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// Every source of attributes adds its table row into the role's slots and battle power, told at the end of
// the turn in which it changed: a warrior of level 1 has 100 hit points, no magic points and 10 power.
TEST_F(ProgressHandlersTest, EachSourceRaisesTheAttributesAndBattlePowerByItsTableRow) {
  using namespace OBJ_ATTR;
  line->Enter();
  struct Case {
    const char* source;
    uint8_t slot;
    double value;
    double max_hp;
    double max_mp;
    double attack_max;
    double power;  // 0.1 a hit point, 0.05 a magic point, 2 and 3 the attack's bounds.
  };
  for (const Case& c : {
           // The first medal row: 7-18 physical attack, 515 hit points, 52 magic points.
           Case{"medal 1, star 1", ACTOR_MEDAL_LEVEL, (1 << 16) | 1, 615, 52, 18, 132},
           // Its second star: 14-36, 1030, 104.
           Case{"medal 1, star 2", ACTOR_MEDAL_LEVEL, (1 << 16) | 2, 1130, 104, 36, 254},
           // 初出茅庐: 10-20 physical attack.
           Case{"title 1", ACTOR_CURNEWTITLE_VALUE, 1, 100, 0, 20, 90},
           // VIP 1: 10 hit points, 5 magic points; VIP 3: 30 and 15.
           Case{"VIP 1", ACTOR_VIP_GRADE, 1, 110, 5, 0, 11},
           Case{"VIP 3", ACTOR_VIP_GRADE, 3, 130, 15, 0, 13},
           // A guild of level 1: its welfare's 100 hit points and 50 minimum attack, and its first flag's 200
           // hit points.
           Case{"a guild of level 1", ACTOR_GUILD_ID, 1, 400, 0, 0, 140},
           // Level 6: 600 hit points and 300 minimum attack, and the second flag's 400 hit points.
           Case{"a guild of level 6", ACTOR_GUILD_ID, 2, 1100, 0, 0, 710},
           // The first office, for a warrior: 5-10 physical attack.
           Case{"office 1", PROP_ACTOR_EXPLOIT_LEVEL, 1, 100, 0, 10, 50},
           // A warrior's second level: 30 hit points, 5 magic points, 2-3 attack, 1-2 and 0.5-1 defence.
           Case{"level 2", CREATURE_LEVEL, 2, 130, 5, 3, 31},
       }) {
    ASSERT_EQ(Power(), 10) << c.source;
    ASSERT_TRUE(game.SetAttrs(*role, {{c.slot, c.value}}));
    std::map<int, double> changed = Serve(CSGetOwnEquipInfo{});
    EXPECT_EQ(role->attr.Get(CREATURE_MAX_HP), c.max_hp) << c.source;
    EXPECT_EQ(role->attr.Get(CREATURE_MAX_MP), c.max_mp) << c.source;
    EXPECT_EQ(role->attr.Get(CREATURE_PHYSICAL_ATTACK_MAX), c.attack_max) << c.source;
    EXPECT_EQ(changed[ACTOR_BATTLE_POWER], c.power) << c.source;
    // Taken away again, the source's attributes go with it.
    ASSERT_TRUE(game.SetAttrs(*role, {{c.slot, c.slot == CREATURE_LEVEL ? 1.0 : 0.0}}));
    Serve(CSGetOwnEquipInfo{});
    EXPECT_EQ(role->attr.Get(CREATURE_MAX_HP), 100) << c.source;
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// The attributes are worked out where what they come from changes, not after every request.
TEST_F(ProgressHandlersTest, APlainRequestWorksNothingOutAWornPieceAndALevelDo) {
  line->Enter();
  // The first wing level's 300 hit points, kept behind the handlers' backs.
  ASSERT_TRUE(
      KeptRecords(game.world, "role_wings").Write(role->id, *Json::Parse(R"({"level": 1, "exp": 0})")));
  EXPECT_THAT(Serve(CSGetOwnEquipInfo{}), IsEmpty());
  EXPECT_THAT(Serve(CSTakeOffEquip{.series = {12345}}), IsEmpty());  // Refused: nothing changed.
  EXPECT_EQ(Serve(CSFitOutEquip{.series = {Give(DRESS)}})[OBJ_ATTR::CREATURE_MAX_HP], 700);

  ASSERT_TRUE(EquipmentStore(game.world).SaveLevel(role->id, 0, 1));  // 3 more on the attack's upper bound.
  EXPECT_THAT(Serve(CSGetOwnEquipInfo{}), IsEmpty());
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 2}}));
  // And a warrior's second level 3 more again, with its first hit, dodge and critical rates.
  std::map<int, double> changed = Serve(CSGetOwnEquipInfo{});
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX], 26);
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_HIT_RATE], 20);
  EXPECT_EQ(changed[OBJ_ATTR::CREATURE_DOGE_RATE], 5);
  EXPECT_EQ(changed[OBJ_ATTR::ACTOR_CRITRATE], 5);
  EXPECT_EQ(changed[OBJ_ATTR::ACTOR_CRIT_POWER], 1);
  EXPECT_EQ(role->attr.Get(OBJ_ATTR::CREATURE_HIT_RATE), 20);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
