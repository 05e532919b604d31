/*
 * Checks how gained experience turns into levels, and how bonuses turn into fight slots, battle
 * power and hit points. The functions under test answer with lists of slot changes and leave the
 * role untouched, so a test that needs a new state sets it by hand. BySlot turns such a list into
 * a map, and a lookup with at() then fails the test if an expected slot is absent.
 */
#include "testserver/game/RoleProgress.h"

#include <gmock/gmock.h>

#include <map>

#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/RoleAttributes.h"

namespace ostrel::testserver {
namespace {

std::map<int, double> BySlot(const std::vector<AttrChange>& changes) {
  std::map<int, double> slots;
  for (const AttrChange& change : changes) slots[change.index] = change.value;
  return slots;
}

// The level table's needs: level 1 1020, 2 2160, 3 3540; level 100, the last row, 20100000.
TEST(RoleProgressTest, ExperienceLevelsTheRoleByTheLevelTableAndCarriesOver) {
  World world;
  RoleProgress progress(world);
  struct Case {
    int level;
    int64_t experience;
    int64_t gained;
    int level_after;
    int64_t experience_after;
    int64_t need_after;
  };
  // In the third row 500 + 6727 makes 7227; taking off 1020, 2160 and 3540 in turn leaves 507 at
  // level 4, less than its need of 5280. In the fourth, the gain is beyond 32 bits and the
  // experience stops at the last level's need.
  const Case cases[] = {
      {1, 0, 1019, 1, 1019, 1020},                              // Short of the need.
      {1, 0, 1020, 2, 0, 2160},                                 // Just the need.
      {1, 500, 1020 + 2160 + 3540 + 7, 4, 507, 5280},           // Several levels at once.
      {100, 20099000, 5'000'000'000, 100, 20100000, 20100000},  // The last level fills and stops.
      {1, 100, -50, 1, 100, 1020},                              // Nothing is taken away.
  };
  for (const Case& c : cases) {
    const std::map<int, double> slots = BySlot(progress.AfterGain(c.level, c.experience, c.gained));
    EXPECT_EQ(slots.at(OBJ_ATTR::CREATURE_LEVEL), c.level_after) << c.level << " +" << c.gained;
    EXPECT_EQ(slots.at(OBJ_ATTR::ACTOR_EXP_L), c.experience_after) << c.level << " +" << c.gained;
    EXPECT_EQ(slots.at(OBJ_ATTR::ACTOR_EXP_H), 0);
    EXPECT_EQ(slots.at(OBJ_ATTR::ACTOR_MAX_EXP_L), c.need_after) << c.level << " +" << c.gained;
  }
  // Past the last row there is no need to meet, so the answer is 0.
  EXPECT_EQ(progress.Need(101), 0);
  EXPECT_EQ(progress.KillExperience(1), 51);
  // Level 0 has no row of its own and gives what level 1 gives.
  EXPECT_EQ(progress.KillExperience(0), 51);
  EXPECT_EQ(progress.KillExperience(10), 1500);
}

// Only the missing need is listed; the level and the 20 experience already stand. Once the role
// holds level 3's need of 3540, settling finds nothing to do, so it can be repeated without
// effect.
TEST(RoleProgressTest, ARoleWhoseRecordLacksItsNeedIsSettled) {
  World world;
  Role role;
  role.attr.Set(OBJ_ATTR::CREATURE_LEVEL, 3);
  role.attr.Set(OBJ_ATTR::ACTOR_EXP_L, 20);
  EXPECT_THAT(RoleProgress(world).Settled(role),
              testing::ElementsAre(testing::Field(&AttrChange::index, OBJ_ATTR::ACTOR_MAX_EXP_L)));
  role.attr.Set(OBJ_ATTR::ACTOR_MAX_EXP_L, 3540);
  EXPECT_THAT(RoleProgress(world).Settled(role), testing::IsEmpty());
}

// A warrior's valuation: 0.1 a hit point, 0.05 a magic point, 2 and 3 the physical attack's bounds, 1 and
// 1.5 each defence's.
const Json WARRIOR = *Json::Parse(R"([{"attrId": 5, "unitVal": 0.1}, {"attrId": 7, "unitVal": 0.05},
  {"attrId": 9, "unitVal": 2}, {"attrId": 11, "unitVal": 3}, {"attrId": 21, "unitVal": 1},
  {"attrId": 23, "unitVal": 1.5}, {"attrId": 25, "unitVal": 1}, {"attrId": 27, "unitVal": 1.5}])");

// With no bonuses the power is 100 * 0.1 + 50 * 0.05 = 12.5, given as 12 because the fraction is
// dropped. The magic attack of 7 raises its slot but not the power, since the warrior's valuation
// doesn't list it. The share is in ten-thousandths and applies after the amount is added: (100 +
// 100) * 1.15 = 230.
TEST(RoleAttributesTest, BonusesRaiseTheFightSlotsAndTheBattlePowerScoresThem) {
  using namespace GAME_ATTRIBUTE_TYPE;
  struct Case {
    Bonuses bonuses;
    std::map<int, double> expected;
  };
  const Case cases[] = {
      {{},
       {{OBJ_ATTR::CREATURE_MAX_HP, 100},
        {OBJ_ATTR::CREATURE_MAX_MP, 50},
        {OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX, 0},
        {OBJ_ATTR::ACTOR_BATTLE_POWER, 12}}},
      {{{PHYSICAL_ATTACK_MIN_ADD, 20}, {PHYSICAL_ATTACK_MAX_ADD, 40}, {MAGIC_ATTACK_MAX_ADD, 7}},
       {{OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN, 20},
        {OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX, 40},
        {OBJ_ATTR::CREATURE_MAGIC_ATTACK_MAX, 7},
        {OBJ_ATTR::ACTOR_BATTLE_POWER, 12 + 40 + 120}}},
      // A share of the hit points: 15 % of the base and the amount.
      {{{MAX_HP_ADD, 100}, {MAX_HP_POWER, 1500}},
       {{OBJ_ATTR::CREATURE_MAX_HP, 230}, {OBJ_ATTR::ACTOR_BATTLE_POWER, 23 + 2}}},
      // The bounds of every profession's attack and defence.
      {{{ALL_MAX_ATTACK, 10}, {ALL_MIN_DEFENCE, 4}},
       {{OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX, 10},
        {OBJ_ATTR::CREATURE_WIZARD_ATTACK_MAX, 10},
        {OBJ_ATTR::CREATURE_PHYSICAL_DEFENCE_MIN, 4},
        {OBJ_ATTR::CREATURE_MAGIC_DEFENCE_MIN, 4},
        {OBJ_ATTR::ACTOR_BATTLE_POWER, 12 + 30 + 4 + 4}}},
  };
  for (const Case& c : cases) {
    const std::map<int, double> slots = BySlot(FightSlots(100, 50, c.bonuses, WARRIOR));
    // Only the slots a case names are compared; others may be present.
    for (const auto& [slot, value] : c.expected) EXPECT_EQ(slots.at(slot), value) << "slot " << slot;
  }
}

// A higher maximum adds its rise to the current points: 80 + (400 - 100) = 380. A lower one takes
// nothing off beyond the cap, so 80 becomes 50, not 30. An unchanged maximum yields no changes.
TEST(RoleAttributesTest, HitPointsFollowTheirMaximumUpAndNeverExceedIt) {
  Role role;
  role.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
  role.attr.Set(OBJ_ATTR::CREATURE_HP, 80);
  const auto hp_after = [&](double max_hp) {
    return BySlot(Changes(role, {{OBJ_ATTR::CREATURE_MAX_HP, max_hp}})).at(OBJ_ATTR::CREATURE_HP);
  };
  EXPECT_EQ(hp_after(400), 380);
  EXPECT_EQ(hp_after(50), 50);
  EXPECT_THAT(Changes(role, {{OBJ_ATTR::CREATURE_MAX_HP, 100}}), testing::IsEmpty());
  role.attr.Set(OBJ_ATTR::CREATURE_HP, 0);  // Dead.
  // A role at 0 must get no hit point change, or a raised maximum would bring it back to life.
  EXPECT_EQ(BySlot(Changes(role, {{OBJ_ATTR::CREATURE_MAX_HP, 400}})).count(OBJ_ATTR::CREATURE_HP), 0u);
}

}  // namespace
}  // namespace ostrel::testserver
