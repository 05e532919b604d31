// The auto-battle decisions on small hand-made snapshots.

#include "client/game/fight/AutoBattleRules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace ostrel::AutoBattle {
namespace {

// Players in these tests are built with this helper too, since a fighter's side is carried by
// is_enemy and not by its type. Fields that are not named, such as is_dead and is_pet, keep their
// defaults.
Fighter Enemy(int64_t id, int x, int y, int monster_id = 0) {
  return {.obj_id = id, .pos = {x, y}, .is_enemy = true, .monster_id = monster_id};
}

TEST(AutoBattleTargetTest, SearchComparesSquaredDistanceWithSquaredReach) {
  struct Case {
    std::vector<Fighter> monsters;
    double reach;
    std::optional<int64_t> expected;
  };
  // The reach is inclusive: (30, 40) gives 900 + 1600 = 2500, which equals 50 * 50, while (31, 40)
  // gives 2561 and is refused. In the fourth row (2, 2) wins with 8 against 9 for (3, 0). The tie
  // row lists the higher id first, so keeping whichever fighter was seen first would fail it. The
  // friendly and the dead fighter both stand nearer than id 2 and must still be passed over.
  const std::vector<Case> cases = {
      {{Enemy(1, 30, 0)}, 50, 1},    // 900 cells squared: beyond a reach of 50 if compared unsquared.
      {{Enemy(1, 30, 40)}, 50, 1},   // Exactly on the reach.
      {{Enemy(1, 31, 40)}, 50, {}},  // Just beyond.
      {{Enemy(1, 3, 0), Enemy(2, 2, 2)}, 50, 2},
      {{Enemy(2, 3, 0), Enemy(1, 0, 3)}, 50, 1},  // Equal distance: the lower id.
      {{{.obj_id = 1, .pos = {1, 0}, .is_enemy = false}, Enemy(2, 5, 0)}, 50, 2},
      {{{.obj_id = 1, .pos = {1, 0}, .is_enemy = true, .is_dead = true}, Enemy(2, 5, 0)}, 50, 2},
      {{}, 50, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(SelectTarget(cases[i].monsters, {}, false, {0, 0}, cases[i].reach), cases[i].expected) << i;
}

// The monster stands at squared distance 16. A player at 9 replaces it, a player at exactly 16
// does not, and with the flag off even the nearer player is ignored. Without a monster a player
// only has to be in reach: (30, 30) gives 1800, below 2500.
TEST(AutoBattleTargetTest, PlayerReplacesMonsterOnlyWhenStrictlyNearerAndAllowed) {
  const std::vector<Fighter> monsters = {Enemy(1, 4, 0)};
  EXPECT_EQ(SelectTarget(monsters, std::vector{Enemy(9, 3, 0)}, true, {0, 0}, 50), 9);
  EXPECT_EQ(SelectTarget(monsters, std::vector{Enemy(9, 0, 4)}, true, {0, 0}, 50), 1);
  EXPECT_EQ(SelectTarget(monsters, std::vector{Enemy(9, 3, 0)}, false, {0, 0}, 50), 1);
  EXPECT_EQ(SelectTarget({}, std::vector{Enemy(9, 30, 30)}, true, {0, 0}, 50), 9);
}

// The caller's enemy test may be costly, so the number and order of its calls are part of the
// contract. None of these fighters sets is_enemy, which shows that the callback decides in place
// of that flag.
TEST(AutoBattleTargetTest, TheEnemyTestIsAskedOnlyInReachAndNearestFirst) {
  const std::vector<Fighter> monsters = {{.obj_id = 1, .pos = {3, 0}},
                                         {.obj_id = 2, .pos = {1, 0}},
                                         {.obj_id = 3, .pos = {2, 0}},
                                         {.obj_id = 4, .pos = {60, 0}}};
  std::vector<int64_t> asked;
  // Refusing id 2, the nearest, forces the search on to the next candidate instead of giving up.
  const auto found = SelectTarget(monsters, {}, false, {0, 0}, 50, [&](const Fighter& fighter) {
    asked.push_back(fighter.obj_id);
    return fighter.obj_id != 2;
  });
  EXPECT_EQ(found, 3);
  // Id 1 is in reach but farther than the accepted id 3, so it is never asked about; id 4 lies 60
  // cells away, beyond the reach of 50.
  EXPECT_EQ(asked, (std::vector<int64_t>{2, 3}));
}

// Each wrong candidate fails for a single reason: id 1 is nearest but of kind 7, id 4 is of kind 8
// and nearer than id 2 but dead, and id 3 lies exactly on the reach but farther away. With a reach
// of 1, id 2 at squared distance 4 is out as well.
TEST(AutoBattleTargetTest, KindSearchTakesNearestLiveMonsterOfThatKind) {
  const std::vector<Fighter> monsters = {Enemy(1, 1, 0, 7),
                                         Enemy(2, 2, 0, 8),
                                         Enemy(3, 30, 40, 8),
                                         {.obj_id = 4, .pos = {1, 1}, .is_dead = true, .monster_id = 8}};
  EXPECT_EQ(NearestOfKind(monsters, 8, {0, 0}, 50), 2);
  EXPECT_EQ(NearestOfKind(monsters, 8, {0, 0}, 1), std::nullopt);
  EXPECT_EQ(NearestOfKind(monsters, 9, {0, 0}, 50), std::nullopt);
}

// The area is a square and not a circle: (12, 8) is 2 off on both axes, so range 2 takes it in
// although its straight distance is about 2.8. Monsters and players add up to one total, which
// must come to two.
TEST(AutoBattleCrowdTest, ManyTargetsNeedTwoLivingEnemiesInTheSquareMonstersOrPlayers) {
  struct Case {
    std::vector<Fighter> monsters;
    std::vector<Fighter> players;
    int range;
    bool expected;
  };
  // The friendly and the dead fighter stand on the centre cell itself, so only their flags can
  // keep them out of the count.
  const Fighter friendly{.obj_id = 3, .pos = {10, 10}};
  const Fighter dead{.obj_id = 4, .pos = {10, 10}, .is_enemy = true, .is_dead = true};
  const std::vector<Case> cases = {
      {{Enemy(1, 10, 10), Enemy(2, 12, 8)}, {}, 2, true},
      {{Enemy(1, 10, 10), Enemy(2, 13, 10)}, {}, 2, false},  // Outside the square.
      {{Enemy(1, 10, 10)}, {Enemy(9, 9, 11)}, 1, true},      // A player counts as well.
      {{Enemy(1, 10, 10), friendly, dead}, {}, 3, false},
      {{}, {}, 5, false},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(IsMultiTarget(cases[i].monsters, cases[i].players, {10, 10}, cases[i].range), cases[i].expected)
        << i;
}

// The count starts at 1 for the target, and the square reaches one cell from it. A direction of -1
// leaves no side out; any other drops the neighbours on the far side. The last argument is the
// object id of the role's own pet, which is why the fighter with id 5 is not counted.
TEST(AutoBattleCrowdTest, CountsNeighboursExceptFarSideAndPets) {
  struct Case {
    Fighter other;
    int dir;
    int expected;
  };
  const std::vector<Case> cases = {
      {Enemy(2, 11, 11), -1, 2},
      {Enemy(2, 12, 10), -1, 1},                                // Outside the square.
      {{.obj_id = 2, .pos = {11, 10}, .is_pet = true}, -1, 1},  // A pet.
      {{.obj_id = 5, .pos = {11, 10}}, -1, 1},                  // The role's own pet.
      {{.obj_id = 2, .pos = {11, 10}, .is_dead = true}, -1, 1},
      {Enemy(2, 10, 9), 0, 1},   // Direction 0: (0, -1) is on the far side.
      {Enemy(2, 10, 11), 0, 2},  // ... (0, +1) is not.
      {Enemy(2, 9, 10), 1, 1},   // Direction 1 excludes (-1, 0).
      {Enemy(2, 11, 10), 5, 1},  // Direction 5 excludes (1, 0).
      {Enemy(2, 9, 9), 5, 2},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // The target is in the list itself, on the centre cell, and must not be counted a second time:
    // the first row expects 2, not 3.
    const std::vector<Fighter> monsters = {Enemy(1, 10, 10), cases[i].other};
    EXPECT_EQ(CrowdCount(monsters, 1, {10, 10}, cases[i].dir, 5), cases[i].expected) << i;
  }
  // The target counts even when the list does not hold it, so the result never drops to 0 here.
  EXPECT_EQ(CrowdCount({}, 1, {10, 10}, -1, 0), 1);
}

// The defaults describe a role with a living target, no crowd and nothing usable, so each row
// names only what matters to it.
struct Role {
  int profession = 1;
  std::map<int, int> usable;  // Skill id to its reach.
  std::set<int> buffs;
  bool pet_out = false;
  bool has_target = true;
  bool poisoned = false;
  int crowd = 1;
};

// The query's callbacks hold references to the role, which is fine because the query is used up
// before this function returns.
SkillChoice Choose(const Role& role) {
  const auto tables = DefaultGuaJiSkillPriList();
  SkillQuery query{
      .profession = role.profession,
      .usable = [&](int id) -> std::pair<bool, int> {
        const auto it = role.usable.find(id);
        // A skill missing from the map answers as not usable with reach 0, the way an unlearned or
        // cooling skill would.
        return it == role.usable.end() ? std::pair{false, 0} : std::pair{true, it->second};
      },
      .has_buff = [&](int group) { return role.buffs.contains(group); },
      .pet_out = role.pet_out,
      .has_target = role.has_target,
      .target_poisoned = role.poisoned,
      .crowd = [&] { return role.crowd; },
  };
  // Professions count from 1 and the tables from 0. A profession of 0 would become a huge index
  // through the cast.
  return ChooseSkill(tables[static_cast<size_t>(role.profession - 1)], query);
}

TEST(AutoBattleSkillTest, ChoosesByPriorityBuffAndCrowd) {
  struct Case {
    Role role;
    int skill;
    int range;
  };
  // A range of 0 goes with a skill that is cast to switch a missing buff on or to bring the pet
  // out. Profession 3 prefers 15 to 14 until the target is poisoned, yet the row with only 20 and
  // 14 usable expects 14 on an unpoisoned target, because 15 cannot be cast there.
  const std::vector<Case> cases = {
      {{.profession = 1, .usable = {{6, 3}, {2, 1}}}, 6, 3},         // First list wins.
      {{.profession = 1, .usable = {{2, 1}}, .buffs = {15}}, 4, 1},  // Flaming strike while buffed.
      {{.profession = 1, .usable = {{4, 1}, {2, 1}}}, 4, 0},         // Switch the buff on.
      {{.profession = 1, .usable = {{2, 1}, {3, 2}}, .buffs = {}, .crowd = 1}, 2, 1},
      {{.profession = 1, .usable = {{2, 1}, {3, 2}}, .crowd = 2}, 3, 2},
      {{.profession = 1, .usable = {{2, 1}}, .crowd = 2}, 2, 1},           // Falls back to the other.
      {{.profession = 1, .usable = {{2, 1}}, .has_target = false}, 0, 1},  // No target: melee.
      {{.profession = 2, .usable = {{9, 1}, {7, 4}}}, 9, 0},               // Buff missing.
      {{.profession = 2, .usable = {{9, 1}, {7, 4}}, .buffs = {13}}, 7, 4},
      {{.profession = 3, .usable = {{20, 5}, {14, 4}}, .pet_out = true}, 20, 0},  // Group 16 missing.
      {{.profession = 3, .usable = {{20, 5}, {14, 4}}, .buffs = {16}, .pet_out = true}, 14, 4},
      {{.profession = 3, .usable = {{19, 1}, {14, 4}}, .buffs = {1, 16}}, 19, 0},  // No pet out.
      {{.profession = 3, .usable = {{14, 4}, {15, 4}}, .buffs = {16}, .pet_out = true},
       15,
       4},  // Not poisoned.
      {{.profession = 3, .usable = {{14, 4}, {15, 4}}, .buffs = {16}, .pet_out = true, .poisoned = true},
       14,
       4},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const SkillChoice choice = Choose(cases[i].role);
    EXPECT_EQ(choice.skill_id, cases[i].skill) << i;
    EXPECT_EQ(choice.range, cases[i].range) << i;
  }
}

// The callback calls every skill usable and the crowd is 2, so only the table's switches can keep
// a skill from being chosen.
TEST(AutoBattleSkillTest, DisabledCrowdSkillsAreNotTried) {
  auto tables = DefaultGuaJiSkillPriList();
  tables[0].MANY_TARGET.enabled = false;
  const SkillQuery query{.profession = 1,
                         .usable =
                             [](int) {
                               return std::pair{true, 2};
                             },
                         .has_buff = [](int group) { return group == 15; },
                         .has_target = true,
                         .crowd = [] { return 2; }};
  // The copy is taken after the crowd skills were disabled, so it carries that setting. Its first
  // list is then emptied, as any entry there would win at once.
  GuaJiSkillPri table = tables[0];
  table.PRI_FIRST_LIST.clear();
  table.BUFF_SKILL = {4, 99};
  EXPECT_EQ(ChooseSkill(table, query).skill_id, 4);  // Buff 99 missing: the buff skill itself.
  // A buff skill of 0 takes the buff step out even though group 15 is active, and the choice falls
  // to the single-target skill.
  table.BUFF_SKILL = {0, 15};
  EXPECT_EQ(ChooseSkill(table, query).skill_id, 2);
  table.ONE_TARGET.enabled = false;
  EXPECT_EQ(ChooseSkill(table, query).skill_id, 0);
}

TEST(AutoBattleWanderTest, WalksAlongDirectionAndTurnsOnBlockedOrTwentyCells) {
  struct Case {
    int dir;
    int drawn_limit;
    std::set<std::pair<int, int>> blocked;
    TilePoint expected;
    int next_dir;
    size_t draws;
  };
  // The seven other directions are always drawn as their third.
  const std::vector<Case> cases = {
      {1, 15, {}, {100, 115}, 1, 1},
      {2, 25, {}, {125, 125}, 2, 1},  // A diagonal moves that many cells on both axes.
      {9, 15, {}, {100, 115}, 1, 1},  // Outside 1-8 counts as 1.
      {7, 16, {{84, 100}}, {116, 100}, 3, 2},
      // Exactly 20 cells turns: 3 draws 4, then 5, ..., 9 counts as 1, ... until the tenth try shrinks the
      // distance to 18 cells along direction 4.
      {3, 20, {}, {118, 82}, 4, 2},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Wander wander{.centre = {100, 100}, .dir = c.dir};
    size_t draws = 0;
    // The stub tells the two kinds of draw apart by their lower bound: 15 to 25 for the distance,
    // 1 to 7 for one of the other directions. Any other range fails the test.
    const RandomInt random = [&](int lo, int hi) {
      ++draws;
      EXPECT_TRUE((lo == 15 && hi == 25) || (lo == 1 && hi == 7));
      return lo == 15 ? c.drawn_limit : 3;
    };
    // The callback answers true for a blocked cell. In the fourth row (84, 100) is blocked, and
    // the third direction other than 7 is 3, which leads to (116, 100).
    const auto point = FindWanderPoint(
        wander,
        [&](TilePoint p) {
          return c.blocked.contains({p.x, p.y});
        },
        random);
    ASSERT_TRUE(point.has_value()) << i;
    EXPECT_EQ(*point, c.expected) << i;
    EXPECT_EQ(wander.dir, c.next_dir) << i;
    // Only the first turn is drawn. Later turns add one to the direction, so even the row that
    // needs ten tries makes two draws.
    EXPECT_EQ(draws, c.draws) << i;
  }
}

TEST(AutoBattleWanderTest, LaterTriesTurnByOneAndShrinkThenGiveUp) {
  Wander wander{.centre = {0, 0}, .dir = 1};
  int tries = 0;
  // The comma expression counts the call and then reports the cell as blocked, so the search can
  // end only by its own limit.
  const auto point = FindWanderPoint(
      wander, [&](TilePoint) { return ++tries, true; }, [](int lo, int) { return lo == 15 ? 16 : 1; });
  EXPECT_FALSE(point.has_value());
  EXPECT_EQ(tries, 81);

  // Everything blocked but the ninth try's point: directions go 1, 2 (drawn), 3, ... and the distance
  // shrinks to ceil(16 * 0.9) = 15 from the tenth try on.
  Wander second{.centre = {0, 0}, .dir = 1};
  std::vector<TilePoint> seen;
  const auto found = FindWanderPoint(
      second,
      [&](TilePoint p) {
        seen.push_back(p);
        // The point is recorded before the comparison, so sizes 1 to 9 are refused and the tenth
        // point is accepted.
        return seen.size() < 10;
      },
      [](int lo, int) { return lo == 15 ? 16 : 1; });
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(seen[1], (TilePoint{16, 16}));  // Drawn 1 of the seven others after direction 1: direction 2.
  EXPECT_EQ(seen[2], (TilePoint{16, 0}));   // Then one more: direction 3.
  EXPECT_EQ(*found, (TilePoint{15, 15}));   // Tenth try (count 11): direction 2 again, scale 0.9.
}

TEST(AutoBattlePickTest, LowestPriorityThenNearestAmongUnlockedRemindedFiltered) {
  // A drop from this helper meets every condition, so each variant below changes one field alone.
  const auto drop = [](int64_t id, int x, int priority) {
    return Drop{
        .obj_id = id, .pos = {x, 0}, .passes_filter = true, .is_remind = true, .fall_priority = priority};
  };
  struct Case {
    std::vector<Drop> drops;
    std::optional<int64_t> expected;
  };
  // The four variants are nearer than drop 2 and have a lower priority number, so they would win
  // if they were allowed. The unlocked one proves it, and its lock ending at exactly 10, the time
  // passed in, no longer holds.
  Drop filtered = drop(1, 1, 0);
  filtered.passes_filter = false;
  Drop silent = drop(1, 1, 0);
  silent.is_remind = false;
  Drop locked = drop(1, 1, 0);
  locked.locked_until = 11;
  Drop unlocked = drop(1, 1, 0);
  unlocked.locked_until = 10;
  const std::vector<Case> cases = {
      {{drop(1, 50, 1), drop(2, 1, 2)}, 1},  // Priority wins wherever it lies.
      {{drop(1, 5, 1), drop(2, 3, 1)}, 2},  {{filtered, drop(2, 9, 3)}, 2}, {{silent, drop(2, 9, 3)}, 2},
      {{locked, drop(2, 9, 3)}, 2},         {{unlocked, drop(2, 9, 3)}, 1}, {{}, std::nullopt},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(ChoosePickUp(cases[i].drops, {0, 0}, 10), cases[i].expected) << i;
}

}  // namespace
}  // namespace ostrel::AutoBattle
