/*
 * Checks the rules SkillData keeps for learned skills: when one may be cast, how long it cools
 * down, where a cast is aimed and which bar slot it gets. Some tests read the packaged tables, and
 * those that need particular values write a small skill of their own first. FakeCast records the
 * orders that would go to combat, and FakeSettings holds the bar and the auto-cast changes. The
 * clock stands at 100 until a test moves it, so an expected end of 102 means a cooldown of two
 * seconds.
 */
#include "client/game/skill/SkillData.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "SkillFakes.h"
#include "client/audio/AudioManager.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ResPath.h"
#include "client/ports/SkillInfoPort.h"
#include "client/systool/FrameClock.h"
#include "native/headless/HeadlessAudio.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Builds a bar entry for a skill. Entries written as {1, id} in the tests are of another type and
// must not be taken for skills.
constexpr SkillBarEntry Bar(int skill_id) {
  return {static_cast<int>(SKILL_BAR_TYPE::SKILL), skill_id};
}

class SkillDataTest : public testing::Test {
 protected:
  SkillDataTest() {
    Status.NowTime = 100;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    role.attrs[OBJ_ATTR::CREATURE_MP] = 100;
  }
  // The clock is global and outlives the fixture.
  ~SkillDataTest() override { Status.NowTime = 0; }

  // A skill of its own, with one level.
  void WriteSkill(int skill_id, std::string_view fields,
                  std::string_view level_fields = R"("cooldownTime": 1000)") {
    // The fields are pasted into the JSON as they are, so the caller passes complete pairs without
    // a trailing comma.
    ui.WriteModule(fmt::format("config/server/config/skill/skillData/Skill_{}", skill_id),
                   fmt::format(R"([{{"id": {}, "name": "s{}", {}}}])", skill_id, skill_id, fields));
    // Only level 1 is written. Raising such a skill to level 2 therefore gives a skill without a
    // level configuration.
    ui.WriteModule(fmt::format("config/server/config/skill/skillData/Skill_{}_1", skill_id),
                   fmt::format("[{{{}}}]", level_fields));
  }
  // Hands over a complete list with every skill at level 1. The first list and later ones are
  // treated differently, so a second call has to name the skills already known, or they would not
  // be part of the new list.
  void Learn(std::vector<int> skill_ids) {
    std::vector<SkillRecord> list;
    for (const int id : skill_ids) list.push_back({.skill_id = static_cast<uint16_t>(id), .skill_level = 1});
    data.SetSkillList(list);
  }

  TestUi ui;
  FakeRole role;
  FakeSettings settings;
  FakeCast cast;
  SkillData data;
};

TEST_F(SkillDataTest, EveryProfessionsSkillHasItsTablesAtEveryLevel) {
  for (const auto& row : ALL_SKILL_LIST) {
    for (const int skill_id : row) {
      const SkillCfg* cfg = data.GetSkillCfg(skill_id);
      ASSERT_NE(cfg, nullptr) << skill_id;
      EXPECT_EQ(cfg->id, skill_id);
      EXPECT_FALSE(cfg->name.empty());
      for (int level = 1; level <= SKILL_MAX_LEVEL; ++level) {
        const SkillLevelCfg* level_cfg = data.GetSkillLevelCfg(skill_id, level);
        ASSERT_NE(level_cfg, nullptr) << skill_id << " " << level;
        EXPECT_TRUE(level_cfg->action.has_value());
      }
      // One level past the last gives null, and the check of the error log below shows that such a
      // lookup is not logged as an error.
      EXPECT_EQ(data.GetSkillLevelCfg(skill_id, SKILL_MAX_LEVEL + 1), nullptr);
    }
  }
  EXPECT_FALSE(data.GetSkillEffect().effect.empty());
  EXPECT_THAT(ui.log.Errors(), IsEmpty());
}

TEST_F(SkillDataTest, TheSkillTipReadsTheNameTheLevelsCooldownAndItsText) {
  // The tip is asked for through the port, not through data, which shows that the skill data
  // answers behind it. The table's 9000 ms appear as 9 seconds in the text.
  const std::optional<SkillTipInfo> info = SkillInfoPort::Get().GetSkillTipInfo(20, 3);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->name, "护身符");
  EXPECT_EQ(info->cooldown_ms, 9000);
  EXPECT_EQ(info->desc, "护身符第3重：冷却9秒，射程1格。");
  EXPECT_EQ(info->icon_id, 20);
  // A level past the last and a skill without tables both give no tip at all, not a half-filled
  // one.
  EXPECT_FALSE(SkillInfoPort::Get().GetSkillTipInfo(20, SKILL_MAX_LEVEL + 1));
  EXPECT_FALSE(SkillInfoPort::Get().GetSkillTipInfo(950, 1));
}

TEST_F(SkillDataTest, TheProfessionListHoldsTheProfessionsSkillsInOrder) {
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 12;  // Profession 2 at stage 1.
  // The list is built from the profession held at this moment, so the attribute has to be set
  // first.
  data.InitAllSkillList();
  std::vector<int> ids;
  for (const SkillCfg& cfg : data.GetAllSkillList()) ids.push_back(cfg.id);
  EXPECT_THAT(ids, ElementsAre(7, 10, 11, 8, 9));
  EXPECT_THAT(data.GetShowSkillList().second, IsEmpty());
  // Positions count from 1 in the order of the list above, where skill 8 comes fourth. 0 means the
  // skill is in no list.
  EXPECT_EQ(SkillData::GetSkillClientIndex(8), 4);
  EXPECT_EQ(SkillData::GetSkillClientIndex(900), 0);
}

TEST_F(SkillDataTest, ACastStartsItsOwnCooldownOfAtLeastHalfASecondAndPushesTheGlobalOne) {
  struct Case {
    int cooldown_ms;
    std::string common;
    double own_end;
    double global_end;
  };
  // The cooldown of 300 ms is lifted to half a second and ends at 100.5. One data object runs
  // through all three cases, so the global end of 101 set by the first is still there in the
  // others: 200 ms would end at 100.2 and must not pull it back.
  for (const Case& c :
       {Case{300, R"("commonCd": 1000)", 100.5, 101}, Case{2000, R"("commonCd": 200)", 102, 101},
        Case{2000, R"("rangeType": 2)", 102, 101}}) {
    SCOPED_TRACE(c.cooldown_ms);
    // Mixing in the length of the text keeps the ids apart: the cases get 919, 935 and 934, so the
    // two with the same cooldown do not share tables.
    const int skill_id = 900 + c.cooldown_ms / 100 + static_cast<int>(c.common.size());
    WriteSkill(skill_id, c.common, fmt::format(R"("cooldownTime": {})", c.cooldown_ms));
    Learn({skill_id});
    data.OnUseSkill(skill_id);
    EXPECT_DOUBLE_EQ(data.GetSkill(skill_id)->skill_cd, c.own_end);
    EXPECT_DOUBLE_EQ(data.GetGlobalCD(), c.global_end);  // Never shortened by a smaller commonCd.
  }
}

TEST_F(SkillDataTest, ASkillOutsideTheGlobalCooldownIgnoresItAndShowsOnlyItsOwn) {
  WriteSkill(901, R"("commonCd": 3000)");
  WriteSkill(902, R"("isNotShareComomCd": true)", R"("cooldownTime": 1000)");
  Learn({901, 902});
  data.OnUseSkill(901);
  EXPECT_FALSE(data.CanUseSkill(901).first);
  EXPECT_TRUE(data.CanUseSkill(902).first);
  // The own cooldown ends at 101 but the global one at 103, and the later end is reported. Skill
  // 902 stands outside the global one and has not been cast, so it reports 0.
  EXPECT_DOUBLE_EQ(data.GetSkillCD(901), 103);
  EXPECT_DOUBLE_EQ(data.GetSkillCD(902), 0);
  EXPECT_DOUBLE_EQ(data.GetSkillCD(999), 103);  // Unknown: the global one.
  // The moment a cooldown ends already counts as ready.
  Status.NowTime = 103;
  EXPECT_TRUE(data.CanUseSkill(901).first);
}

TEST_F(SkillDataTest, SpellConditionsCheckHpAndMpAndTheLastDistanceGivesTheRange) {
  WriteSkill(903, R"("skillType": 2)",
             R"("cooldownTime": 0, "spellConds": [{"cond": 8, "value": 30}, {"cond": 7, "value": 5},
                {"cond": 13, "value": 4}, {"cond": 13, "value": 6}])");
  WriteSkill(904, R"("skillType": 2)");
  Learn({903, 904});
  role.attrs[OBJ_ATTR::CREATURE_HP] = 5;
  // One short of the 30 that condition 8 asks for. The refusal comes with range 0; with 30 the
  // cast passes with range 6, from the second of the two distance conditions.
  role.attrs[OBJ_ATTR::CREATURE_MP] = 29;
  EXPECT_EQ(data.CanUseSkill(903), std::make_pair(false, 0));
  role.attrs[OBJ_ATTR::CREATURE_MP] = 30;
  EXPECT_EQ(data.CanUseSkill(903), std::make_pair(true, 6));
  // One short of the 5 that condition 7 asks for. The mana is still enough, so only the health can
  // refuse here.
  role.attrs[OBJ_ATTR::CREATURE_HP] = 4;
  EXPECT_FALSE(data.CanUseSkill(903).first);
  EXPECT_EQ(data.CanUseSkill(904), std::make_pair(true, 1));  // No distance: range 1.
  EXPECT_FALSE(data.CanUseSkill(999).first);
  data.SetSkillLevel(904, 2);  // No level configuration.
  EXPECT_FALSE(data.CanUseSkill(904).first);
}

TEST_F(SkillDataTest, TheChargedStrikeIgnoresItsOwnCooldownAndStartsNone) {
  Learn({4});
  data.OnUseSkill(4);
  EXPECT_FALSE(data.CanUseSkill(4).first);
  Status.NowTime = 101;  // The global cooldown is over, the own one is not.
  // The buff group is what charges the strike. With it set, the state turns to 1 and the running
  // cooldown no longer stops the cast.
  cast.buff_groups[15] = true;
  EXPECT_EQ(data.GetLieHuoSkillStateBySkillId(4), 1);
  EXPECT_TRUE(data.CanUseSkill(4).first);
  // Both ends are remembered so that the charged cast can be shown to move neither of them.
  const double cd = data.GetSkill(4)->skill_cd;
  const double global = data.GetGlobalCD();
  data.OnUseSkill(4);
  EXPECT_EQ(data.GetSkill(4)->skill_cd, cd);
  EXPECT_EQ(data.GetGlobalCD(), global);
  // -1 means that the question does not apply: the skill is another one, or, as below, the role is
  // of another profession.
  EXPECT_EQ(data.GetLieHuoSkillStateBySkillId(2), -1);
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
  EXPECT_EQ(data.GetLieHuoSkillStateBySkillId(4), -1);
}

TEST_F(SkillDataTest, AnAreaSkillIsArmedOnceAndAnotherReplacesIt) {
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
  WriteSkill(905, R"("skillSpellType": 2)", R"("cooldownTime": 0, "spellConds": [{"cond": 13, "value": 5}])");
  Learn({8, 905});
  // Starts out in auto-battle so that the change to None is visible: arming an area skill stops
  // it.
  cast.guaji_type = GuajiType::Auto;
  EXPECT_TRUE(data.RealUseSkill(8));
  EXPECT_EQ(cast.area_skill_id, 8);
  EXPECT_EQ(cast.area_skill_range, 6);
  EXPECT_EQ(cast.guaji_type, GuajiType::None);
  // Arming the armed skill again is refused and leaves it armed; it does not switch it off.
  EXPECT_FALSE(data.RealUseSkill(8));
  EXPECT_EQ(cast.area_skill_id, 8);
  EXPECT_TRUE(data.RealUseSkill(905));
  EXPECT_EQ(cast.area_skill_id, 905);
  // Arming only notes the skill and its range. No attack order goes out until a place is chosen.
  EXPECT_THAT(cast.attacks, IsEmpty());
}

TEST_F(SkillDataTest, ATargetedCastGoesToCombatWithTheEnemyOrShowsThatThereIsNone) {
  Learn({2});
  // Queues skill 2 with the point (7, 8), which the first accepted cast has to use up.
  data.SetCurUseSkillId(2, 7, 8);
  EXPECT_FALSE(data.RealUseSkill(2));
  EXPECT_THAT(cast.texts, ElementsAre("附近没有可攻击的目标"));
  EXPECT_EQ(data.GetCurUseSkillId(), 2);  // A refused cast stays queued.
  cast.enemy = 77;
  EXPECT_TRUE(data.RealUseSkill(2));
  ASSERT_EQ(cast.attacks.size(), 1U);
  // The queued point replaces the still point and drops the target.
  EXPECT_EQ(cast.attacks[0], (AttackOrder{.skill_id = 2, .x = 7, .y = 8, .range = 2, .range_type = 2}));
  EXPECT_EQ(data.GetCurUseSkillId(), -1);
  EXPECT_EQ(data.GetCurUseSkillPos(), std::make_pair(0, 0));
  EXPECT_EQ(cast.guaji_type, GuajiType::HalfAuto);
  // The clock has not moved, yet the second cast passes: RealUseSkill starts no cooldown,
  // OnUseSkill does. With the queue empty the order now aims at the enemy, 77.
  EXPECT_TRUE(data.RealUseSkill(2));
  EXPECT_EQ(cast.attacks[1], (AttackOrder{.skill_id = 2, .target = 77, .range = 2, .range_type = 2}));
}

TEST_F(SkillDataTest, SelfAndFriendlySkillsAimAtTheRoleOrTheSelectedPlayer) {
  role.attrs[OBJ_ATTR::ACTOR_PROF] = 3;
  Learn({20, 16});
  // Goes out at the role's own place and facing, with no target.
  EXPECT_TRUE(data.RealUseSkill(20));
  EXPECT_EQ(cast.attacks.back(), (AttackOrder{.skill_id = 20, .x = 10, .y = 20, .dir = 3, .range = 0}));
  Status.NowTime = 200;
  cast.guaji_target = 55;
  EXPECT_TRUE(data.RealUseSkill(16));
  EXPECT_EQ(cast.attacks.back().target, 1);  // A monster is selected: the role heals itself.
  Status.NowTime = 300;
  cast.guaji_target_is_player = true;
  EXPECT_TRUE(data.RealUseSkill(16));
  // The same selection is now a player, so the heal goes to 55 and no longer to the role itself.
  EXPECT_EQ(cast.attacks.back().target, 55);
}

TEST_F(SkillDataTest, AQueuedCastThatStillCoolsDownIsRefusedAndStaysQueued) {
  Learn({2});
  data.OnUseSkill(2);
  data.SetCurUseSkillId(2);
  // The second argument marks a cast taken from the queue. It is refused for the cooldown and
  // keeps its place, so it can be tried again later.
  EXPECT_FALSE(data.RealUseSkill(2, true));
  EXPECT_EQ(data.GetCurUseSkillId(), 2);
  Status.NowTime = 102;
  EXPECT_TRUE(data.RealUseSkill(2, true));  // Queued: goes on without a target.
  EXPECT_EQ(data.GetCurUseSkillId(), -1);
  // Unlike a cast by hand, a queued one does not complain when there is no enemy.
  EXPECT_THAT(cast.texts, IsEmpty());
}

TEST_F(SkillDataTest, TheFirstListPlacesUsableAttackSkillsIntoEmptySlotsInOrder) {
  // Slot 0 holds an entry that is not a skill and must be left alone. Skill 3 already sits in slot
  // 5 and must not end up in two places.
  settings.bar[0] = SkillBarEntry{1, 980};
  settings.bar[5] = Bar(3);
  data.SetSkillList({{.skill_id = 5, .skill_level = 1},                   // Not an attack skill.
                     {.skill_id = 2, .skill_level = 0},                   // Not usable.
                     {.skill_id = 4, .skill_level = 1, .is_disable = 1},  // Switched off.
                     {.skill_id = 3, .skill_level = 1},
                     {.skill_id = 2 + 4, .skill_level = 1}});
  // The first three rows of the list are dropped, each for its own reason, so skills 3 and 6 take
  // the first two empty slots in the order of the list.
  EXPECT_EQ(settings.bar[1], Bar(3));  // Moved from slot 6 to slot 2.
  EXPECT_EQ(settings.bar[2], Bar(6));
  EXPECT_EQ(settings.bar[5], std::nullopt);
  std::vector<int> act;
  for (const SkillRecord* record : data.GetActSkillList()) act.push_back(record->skill_id);
  EXPECT_THAT(act, ElementsAre(3, 6));
  // Skills of the first list count as known already, so their auto-cast is not turned on.
  EXPECT_THAT(settings.auto_changes, IsEmpty());
}

TEST_F(SkillDataTest, WithEverySlotTakenNothingIsPlaced) {
  // All eight slots hold entries that are not skills. Placing must neither overwrite one nor write
  // past the last.
  for (int slot = 0; slot < 8; ++slot) settings.bar[slot] = SkillBarEntry{1, 979};
  const auto before = settings.bar;
  Learn({2, 3});
  EXPECT_EQ(settings.bar, before);
}

TEST_F(SkillDataTest, ASkillNewToALaterListTurnsOnItsAutoCastAndTheNextLevelResultPlacesIt) {
  Learn({2});
  // Clears what the first list placed, so that the slots filled by the second list can be seen.
  settings.bar = {};
  Learn({2, 3});
  // The change is recorded as 2 for skill 3, and as 1 for skill 2 in the next test, so this number
  // is not the skill id.
  EXPECT_THAT(settings.auto_changes, ElementsAre(2));
  EXPECT_EQ(settings.bar[0], Bar(2));  // The known skill is placed, the new one not yet.
  EXPECT_EQ(settings.bar[1], std::nullopt);
  // The result is for skill 2, but it runs the placing again over all records, and so skill 3 gets
  // its slot.
  data.UpSkillResult(2, 2);
  EXPECT_EQ(settings.bar[1], Bar(3));
}

TEST_F(SkillDataTest, ALevelResultForAnUnknownSkillMakesARecordAndTurnsOnADefaultSkill) {
  // An empty first list, so the skill in the result below has no record to update.
  Learn({});
  data.UpSkillResult(2, 1);  // canbeDefault in the packaged table.
  ASSERT_NE(data.GetSkill(2), nullptr);
  EXPECT_EQ(data.GetSkill(2)->skill_level, 1);
  EXPECT_THAT(settings.auto_changes, ElementsAre(1));
  EXPECT_EQ(settings.bar[0], Bar(2));
  data.UpSkillResult(3, 1);  // Not a default skill.
  EXPECT_THAT(settings.auto_changes, ElementsAre(1));
}

TEST_F(SkillDataTest, ALevelResultOfOnePlaysTheGuideSound) {
  std::optional<AudioManager> own_audio;
  // The audio manager is a singleton that may exist already, so one is made only when there is
  // none, and it ends with the test.
  if (AudioManager::Instance == nullptr) own_audio.emplace();
  auto* engine = dynamic_cast<HeadlessAudio*>(AudioAdapter::Instance);
  ASSERT_NE(engine, nullptr);
  engine->started_effects.clear();
  // The guide sound depends on this switch, so it is turned on first.
  AudioManager::Instance->isPlayGuideEffect = true;
  data.UpSkillResult(2, 1);
  data.UpSkillResult(3, 2);
  // One sound for two results: reaching level 1 plays it, level 2 does not.
  EXPECT_THAT(engine->started_effects, ElementsAre(ResPath::GetAudioGuideEffectResPath("skill_learned")));
}

TEST_F(SkillDataTest, ForgettingASkillRemovesItsRecordAndItsSlot) {
  Learn({2, 3});
  data.RemoveSkill(3);
  EXPECT_EQ(data.GetSkill(3), nullptr);
  EXPECT_EQ(settings.bar[0], Bar(2));
  // The freed slot stays empty and the other skill keeps its place.
  EXPECT_EQ(settings.bar[1], std::nullopt);
  data.RemoveSkill(3);  // Unknown: nothing.
  // Setting a cooldown on a skill without a record must not make one, whereas a level result does.
  data.SetSkillCD(3, 500);
  EXPECT_EQ(data.GetSkill(3), nullptr);
}

TEST_F(SkillDataTest, AListedSkillWithoutConfigurationIsNoAttackSkillAndIsLogged) {
  Learn({950, 2});
  // The server's record is kept even without tables. Only its use as an attack skill is given up.
  ASSERT_NE(data.GetSkill(950), nullptr);
  EXPECT_EQ(data.GetSkillCfg(950), nullptr);
  EXPECT_EQ(settings.bar[0], Bar(2));
  EXPECT_EQ(data.GetActSkillList().size(), 1U);
  EXPECT_TRUE(ui.log.Contains("[SkillData] skill 950 has no configuration and is taken for no attack skill"));
  EXPECT_FALSE(data.RealUseSkill(950));
  data.OnUseSkill(950);
  // Without a configuration no cooldown can be worked out, so the global one stays untouched.
  EXPECT_EQ(data.GetGlobalCD(), 0);
}

TEST_F(SkillDataTest, BarItemsOfOneIdAddUpAndOtherItemsAreNotListed) {
  ItemData items{ItemData::Requests{}};
  items.SetDataList({{.series = {1}, .item_id = 980, .durability = 40000, .num = 5},
                     {.series = {2}, .item_id = 11, .num = 1},
                     {.series = {3}, .item_id = 980, .durability = 40000, .num = 3},
                     {.series = {4}, .item_id = 980, .num = 2},
                     {.series = {5}, .item_id = 979, .num = 1}});
  std::map<int, std::pair<int64_t, int>> listed;
  // Collected by item id: a second entry of the same id would overwrite the first, so the sum
  // below also proves that there is only one. 5 + 3 + 2 make 10, and the durabilities add up to
  // 80000 and are capped at 65535.
  for (const ItemRecord& item : SkillData::GetSkillBarItemList())
    listed[item.item_id] = {item.num, item.durability};
  EXPECT_THAT(listed, ElementsAre(Pair(979, Pair(1, 0)), Pair(980, Pair(10, 65535))));
}

TEST_F(SkillDataTest, AttackingATargetUsesAutoBattlesPickOrQueuesItWhileTheRoleRuns) {
  struct Case {
    const char* name;
    int prof;
    bool learned;
    int pick;
    bool in_run;
    bool in_range;
    size_t attacks;
    int queued;
    int start_atk_target;
  };
  // The pick is what auto-battle chose, with 0 for a plain attack, which goes out only if the role
  // has no skills and is not a mage. While the role runs, a pick in range is queued and one out of
  // range is handed to auto-battle's start instead.
  for (const Case c : {Case{"a skill", 1, true, 2, false, false, 1, -1, 0},
                       {"a plain attack of a role without skills", 1, false, 0, false, false, 1, -1, 0},
                       {"no plain attack while skills are held", 1, true, 0, false, false, 0, -1, 0},
                       {"no plain attack for a mage", 2, false, 0, false, false, 0, -1, 0},
                       {"running, in range", 1, true, 2, true, true, 0, 2, 0},
                       {"running, out of range", 1, true, 2, true, false, 0, -1, 1}}) {
    SCOPED_TRACE(c.name);
    // Each case has its own fake and its own data, so no queued skill or order carries over to the
    // next.
    FakeCast fresh;
    SkillData skills;
    role.attrs[OBJ_ATTR::ACTOR_PROF] = c.prof;
    if (c.learned) skills.SetSkillList({{.skill_id = 2, .skill_level = 1}});
    fresh.pick = {.skill_id = c.pick, .range = 2};
    fresh.in_run = c.in_run;
    fresh.in_range = c.in_range;
    skills.OnSelectAtkObj(40);
    EXPECT_EQ(fresh.attacks.size(), c.attacks);
    EXPECT_EQ(skills.GetCurUseSkillId(), c.queued);
    EXPECT_EQ(fresh.start_atk_target, c.start_atk_target);
    if (c.attacks == 0) continue;
    EXPECT_EQ(fresh.attacks[0],
              (AttackOrder{.skill_id = c.pick, .x = 12, .y = 20, .target = 40, .dir = 2, .range = 2}));
    EXPECT_EQ(fresh.guaji_type, GuajiType::HalfAuto);
    EXPECT_THAT(fresh.selected, ElementsAre(40));
  }
  cast.fight_move_pending = true;
  data.OnSelectAtkObj(40, true);  // Not checked for a run: a quest's fight move starts full auto-battle.
  EXPECT_EQ(cast.guaji_type, GuajiType::Auto);
  // Without a target nothing happens: the single order counted here is from the call before.
  data.OnSelectAtkObj(std::nullopt);
  EXPECT_EQ(cast.attacks.size(), 1U);
}

}  // namespace
}  // namespace ostrel::test
