// A level raises a role's base attributes and the rates of its blows by the rule of its profession.

#include "testserver/game/RoleAttributes.h"

#include <gmock/gmock.h>

#include <map>

#include "protocolcommon/ObjAttr.h"

namespace ostrel::testserver {
namespace {

// The base is fixed at 100 hit points and 50 magic points, so whatever exceeds these in a result
// comes from the level. The empty array means no attribute has a valuation, which matters only to
// the battle power.
std::map<int, double> SlotsAt(int prof, int level) {
  std::map<int, double> slots;
  for (const AttrChange& change : FightSlots(100, 50, LevelBonuses(prof, level), Json::Array()))
    slots[change.index] = change.value;
  return slots;
}

// Growth is counted from level 1, so level 25 has 24 steps. A warrior gains 30 hit points a step,
// 100 + 24 * 30 = 820, and 5 magic points, 50 + 24 * 5 = 170. Some steps are halves: his least
// magic defence grows by 0.5, giving 12.
TEST(RoleAttributesTest, EachLevelAboveTheFirstAddsItsProfessionsHitPointsAttackAndDefence) {
  using namespace OBJ_ATTR;
  struct Case {
    int prof;
    int level;
    double max_hp;
    double max_mp;
    // The kind of attack differs by profession, so each case names the slot where its lower bound
    // lies.
    uint8_t attack_min_slot;
    double attack_min;
    double attack_max;
    double physical_defence_min;
    double physical_defence_max;
    double magic_defence_min;
    double magic_defence_max;
  };
  for (const Case& c : {
           Case{PROF_WARRIOR, 1, 100, 50, CREATURE_PHYSICAL_ATTACK_MIN, 0, 0, 0, 0, 0, 0},
           Case{PROF_WARRIOR, 25, 820, 170, CREATURE_PHYSICAL_ATTACK_MIN, 48, 72, 24, 48, 12, 24},
           Case{PROF_MAGE, 25, 532, 410, CREATURE_MAGIC_ATTACK_MIN, 48, 96, 12, 24, 24, 36},
           Case{PROF_TAOIST, 3, 148, 70, CREATURE_WIZARD_ATTACK_MIN, 4, 6, 2, 3, 2, 3},
           Case{0, 25, 100, 50, CREATURE_PHYSICAL_ATTACK_MIN, 0, 0, 0, 0, 0, 0},  // No profession, no rule.
       }) {
    const std::map<int, double> slots = SlotsAt(c.prof, c.level);
    // Relies on each attack's upper bound having the slot right after its lower one. The sum is an
    // int, hence the cast back.
    const auto attack_max_slot = static_cast<uint8_t>(c.attack_min_slot + 1);
    EXPECT_EQ(slots.at(CREATURE_MAX_HP), c.max_hp) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_MAX_MP), c.max_mp) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(c.attack_min_slot), c.attack_min) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(attack_max_slot), c.attack_max) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_PHYSICAL_DEFENCE_MIN), c.physical_defence_min) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_PHYSICAL_DEFENCE_MAX), c.physical_defence_max) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_MAGIC_DEFENCE_MIN), c.magic_defence_min) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_MAGIC_DEFENCE_MAX), c.magic_defence_max) << c.prof << " at " << c.level;
  }
}

// Rates grow by the same count of steps: a warrior at level 70 has 69 * 20 = 1380 to hit. At level
// 1000 that would be 999 * 20 = 19980, so it is held at 10000, while his dodge of 999 * 5 = 4995
// stays below the cap.
TEST(RoleAttributesTest, EachLevelAboveTheFirstAddsItsProfessionsHitDodgeAndCriticalRates) {
  using namespace OBJ_ATTR;
  struct Case {
    int prof;
    int level;
    double hit;
    double dodge;
    double crit_rate;
    double crit_power;
  };
  for (const Case& c : {
           Case{PROF_WARRIOR, 1, 0, 0, 0, 0},  // A new role's blows are plain.
           Case{PROF_WARRIOR, 2, 20, 5, 5, 1},
           Case{PROF_WARRIOR, 70, 1380, 345, 345, 69},
           Case{PROF_MAGE, 70, 1035, 552, 552, 138},
           Case{PROF_TAOIST, 70, 1242, 690, 414, 69},
           Case{PROF_WARRIOR, 0, 0, 0, 0, 0},       // Below the first level: nothing taken away.
           Case{PROF_WARRIOR, 1000, 10000, 4995, 4995, 999},  // A rate stops at the whole.
           Case{0, 70, 0, 0, 0, 0},                 // No profession, no rule.
       }) {
    std::map<int, double> rates;
    for (const AttrChange& change : LevelRates(c.prof, c.level)) rates[change.index] = change.value;
    // The four slots are expected even where their values are 0, as for a role with no profession.
    // Stopping here also keeps the lookups below from throwing on a missing slot.
    ASSERT_EQ(rates.size(), 4U);
    EXPECT_EQ(rates.at(CREATURE_HIT_RATE), c.hit) << c.prof << " at " << c.level;
    EXPECT_EQ(rates.at(CREATURE_DOGE_RATE), c.dodge) << c.prof << " at " << c.level;
    EXPECT_EQ(rates.at(ACTOR_CRITRATE), c.crit_rate) << c.prof << " at " << c.level;
    EXPECT_EQ(rates.at(ACTOR_CRIT_POWER), c.crit_power) << c.prof << " at " << c.level;
  }
}

}  // namespace
}  // namespace ostrel::testserver
