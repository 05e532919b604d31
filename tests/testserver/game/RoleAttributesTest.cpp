// A level raises a role's base attributes by the rule of its profession.

#include "testserver/game/RoleAttributes.h"

#include <gmock/gmock.h>

#include <map>

#include "client/protocolcommon/ObjAttr.h"

namespace ostrel::testserver {
namespace {

std::map<int, double> SlotsAt(int prof, int level) {
  std::map<int, double> slots;
  for (const AttrChange& change : FightSlots(100, 50, LevelBonuses(prof, level), Json::Array()))
    slots[change.index] = change.value;
  return slots;
}

TEST(RoleAttributesTest, EachLevelAboveTheFirstAddsItsProfessionsHitPointsAttackAndDefence) {
  using namespace OBJ_ATTR;
  struct Case {
    int prof;
    int level;
    double max_hp;
    double max_mp;
    uint8_t attack_min_slot;
    double attack_min;
    double attack_max;
    double physical_defence_max;
    double magic_defence_max;
  };
  for (const Case& c : {
           Case{PROF_WARRIOR, 1, 100, 50, CREATURE_PHYSICAL_ATTACK_MIN, 0, 0, 0, 0},
           Case{PROF_WARRIOR, 25, 820, 170, CREATURE_PHYSICAL_ATTACK_MIN, 48, 72, 48, 24},
           Case{PROF_MAGE, 25, 532, 410, CREATURE_MAGIC_ATTACK_MIN, 48, 96, 24, 36},
           Case{PROF_TAOIST, 3, 148, 70, CREATURE_WIZARD_ATTACK_MIN, 4, 6, 3, 3},
           Case{0, 25, 100, 50, CREATURE_PHYSICAL_ATTACK_MIN, 0, 0, 0, 0},  // No profession, no rule.
       }) {
    const std::map<int, double> slots = SlotsAt(c.prof, c.level);
    const auto attack_max_slot = static_cast<uint8_t>(c.attack_min_slot + 1);
    EXPECT_EQ(slots.at(CREATURE_MAX_HP), c.max_hp) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_MAX_MP), c.max_mp) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(c.attack_min_slot), c.attack_min) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(attack_max_slot), c.attack_max) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_PHYSICAL_DEFENCE_MAX), c.physical_defence_max) << c.prof << " at " << c.level;
    EXPECT_EQ(slots.at(CREATURE_MAGIC_DEFENCE_MAX), c.magic_defence_max) << c.prof << " at " << c.level;
  }
}

}  // namespace
}  // namespace ostrel::testserver
