// The damage rule of every blow, case by case, with the draws it takes laid out in advance.

#include "testserver/game/scene/FightRules.h"

#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "testserver/game/RoleAttributes.h"

namespace ostrel::testserver {
namespace {

// Answers the values given, in order, and fails a test that draws a value outside the bounds asked for or
// more values than it was given.
class LaidOutDraws final : public FightDraws {
 public:
  explicit LaidOutDraws(std::vector<int> values) : values_(std::move(values)) {}
  int Between(int low, int high) override {
    // Answering low after the failure keeps the index inside the list and lets the blow be worked
    // out to its end.
    if (next_ == values_.size()) {
      ADD_FAILURE() << "an extra draw from " << low << " to " << high;
      return low;
    }
    const int value = values_[next_++];
    // Both bounds are inclusive. A value outside them fails the test but is still returned.
    EXPECT_GE(value, low);
    EXPECT_LE(value, high);
    return value;
  }
  // Catches the opposite mistake to an extra draw: a value laid out that the rule never asked for.
  bool IsSpent() const { return next_ == values_.size(); }

 private:
  std::vector<int> values_;
  size_t next_ = 0;
};

constexpr int FORCE = 50;  // A plain attack's.

Fighter Sword(int min, int max) {
  return {.attack = {min, max}};
}
Fighter Armour(int min, int max) {
  return {.physical_defence = {min, max}};
}

// A plain hit is the force plus the attack less the defence: 50 + 10 - 15 = 45, or with draws 50 +
// 7 - 3 = 54. The result never goes below MIN_HURT.
TEST(FightRulesTest, ABlowFollowsTheAttackTheDefenceTheDodgeAndTheCriticalRate) {
  struct Case {
    const char* what;
    Fighter attacker;
    Fighter defender;
    // The values in the order the rule must ask for them. An empty list also states that a fixed
    // range or a rate of zero draws nothing.
    std::vector<int> draws;
    // Empty leaves the outcome to the rates; a value forces it, and the dodge and critical draws
    // are skipped.
    std::optional<Blow> scripted;
    Blow blow;
    int hurt;
  };
  // Against the defender with 40 physical and 5 magic defence this gives 50 + 30 - 5 = 75; the
  // physical defence would leave 40.
  const Fighter mage{.attack = {30, 30}, .is_magic = true};
  // A draw equal to the rate still counts: 3000 against a dodge of 3000 misses, 3001 lands. Hit is
  // taken off first, so 3000 - 1000 leaves 2000 and a draw of 2001 lands. A critical is twice the
  // plain hurt plus its power, 2 * 60 + 7 = 127.
  const std::vector<Case> cases{
      {"the force and a fixed attack, nothing drawn", Sword(10, 10), {}, {}, {}, Blow::Hit, 60},
      {"a stronger weapon", Sword(20, 20), {}, {}, {}, Blow::Hit, 70},
      {"higher defence", Sword(10, 10), Armour(15, 15), {}, {}, Blow::Hit, 45},
      {"the attack's range is drawn, then the defence's",
       Sword(5, 10),
       Armour(2, 6),
       {7, 3},
       {},
       Blow::Hit,
       54},
      {"a defence above the blow leaves a point", Sword(0, 0), Armour(500, 500), {}, {}, Blow::Hit, MIN_HURT},
      {"magic meets the magic defence",
       mage,
       {.physical_defence = {40, 40}, .magic_defence = {5, 5}},
       {},
       {},
       Blow::Hit,
       75},
      {"a draw within the dodge misses", Sword(10, 10), {.dodge = 3000}, {3000}, {}, Blow::Dodge, 0},
      {"a draw above the dodge lands", Sword(10, 10), {.dodge = 3000}, {3001}, {}, Blow::Hit, 60},
      {"hit takes off dodge", {.attack = {10, 10}, .hit = 1000}, {.dodge = 3000}, {2001}, {}, Blow::Hit, 60},
      {"hit above dodge leaves nothing to draw",
       {.attack = {10, 10}, .hit = 4000},
       {.dodge = 3000},
       {},
       {},
       Blow::Hit,
       60},
      {"a critical doubles and adds its power",
       {.attack = {10, 10}, .crit_rate = 500, .crit_power = 7},
       {},
       {500},
       {},
       Blow::Crit,
       127},
      {"a draw above the critical rate is plain",
       {.attack = {10, 10}, .crit_rate = 500},
       {},
       {501},
       {},
       Blow::Hit,
       60},
      {"a scripted dodge needs no dodge", Sword(10, 10), {}, {}, Blow::Dodge, Blow::Dodge, 0},
      {"a scripted critical needs no rate", Sword(10, 10), {.dodge = 9000}, {}, Blow::Crit, Blow::Crit, 120},
      {"a scripted hit is neither dodged nor critical",
       {.attack = {10, 10}, .crit_rate = RATE_WHOLE},
       {.dodge = RATE_WHOLE},
       {},
       Blow::Hit,
       Blow::Hit,
       60},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so values left over from one cannot feed the next.
    LaidOutDraws draws(c.draws);
    const BlowOutcome outcome = ResolveBlow(c.attacker, c.defender, FORCE, draws, c.scripted);
    EXPECT_EQ(outcome.blow, c.blow) << c.what;
    EXPECT_EQ(outcome.hurt, c.hurt) << c.what;
    EXPECT_TRUE(draws.IsSpent()) << c.what;
  }
}

// With a force of 0 the wolf's blow is 12 - 4 = 8. Its attack_max of 0 lies below its attack, and
// the empty draw list proves that such a range is taken as a fixed 12. Its single defence serves
// against both physical and magic blows.
TEST(FightRulesTest, AMonstersBlowHasNoForceOfItsOwn) {
  LaidOutDraws draws({});
  const SceneObject wolf{.attack = 12, .attack_max = 0, .defence = 3};
  EXPECT_EQ(ResolveBlow(FighterOf(wolf), Armour(4, 4), 0, draws).hurt, 8);
  EXPECT_EQ(FighterOf(wolf).physical_defence.min, 3);
  EXPECT_EQ(FighterOf(wolf).magic_defence.max, 3);
}

TEST(FightRulesTest, ARolesAttackIsItsProfessions) {
  struct Case {
    int prof;
    uint8_t min_slot;
    bool is_magic;
  };
  // The last case shows that a code ten above PROF_TAOIST still takes that profession's attack,
  // and that this attack meets the magic defence as the mage's does.
  for (const Case& c : {Case{PROF_WARRIOR, OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN, false},
                        Case{PROF_MAGE, OBJ_ATTR::CREATURE_MAGIC_ATTACK_MIN, true},
                        Case{PROF_TAOIST + 10, OBJ_ATTR::CREATURE_WIZARD_ATTACK_MIN, true}}) {
    Role role;
    role.attr.Set(OBJ_ATTR::ACTOR_PROF, c.prof);
    // Only this profession's pair of slots is filled, so reading another profession's pair would
    // not give 11 and 19.
    role.attr.Set(c.min_slot, 11);
    role.attr.Set(static_cast<uint8_t>(c.min_slot + 1), 19);  // Each maximum follows its minimum.
    role.attr.Set(OBJ_ATTR::CREATURE_MAGIC_DEFENCE_MAX, 4);
    role.attr.Set(OBJ_ATTR::CREATURE_DOGE_RATE, 250);
    const Fighter fighter = FighterOf(role);
    EXPECT_EQ(fighter.attack.min, 11) << c.prof;
    EXPECT_EQ(fighter.attack.max, 19) << c.prof;
    EXPECT_EQ(fighter.is_magic, c.is_magic) << c.prof;
    EXPECT_EQ(fighter.magic_defence.max, 4);
    EXPECT_EQ(fighter.dodge, 250);
  }
}

// Two sources with the same seed are drawn in step, one value each per round, since an additional
// draw from either would shift its sequence against the other.
TEST(FightRulesTest, SeededDrawsStayWithinTheirBoundsAndRepeatWithTheSeed) {
  SeededDraws one(7);
  SeededDraws two(7);
  for (int i = 0; i < 200; ++i) {
    const int value = one.Between(-3, 4);
    EXPECT_GE(value, -3);
    EXPECT_LE(value, 4);
    EXPECT_EQ(two.Between(-3, 4), value);
  }
  EXPECT_EQ(one.Between(5, 5), 5);
  // Bounds the wrong way round answer the low one, as equal bounds do.
  EXPECT_EQ(one.Between(5, 2), 5);
}

}  // namespace
}  // namespace ostrel::testserver
