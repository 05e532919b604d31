/*
 * Checks the rules that role data derives from its record: profession, level and experience
 * arithmetic, bit tests, award filtering and what certain scenes hide. No controller or window
 * takes part; a test writes raw attributes into the record and asks the role object, or a static
 * function, for the result. The data fixture supplies the tables and language texts that some
 * rules read. Scene rules are tested first with explicit ids and then through a fake scene port.
 */
#include <gtest/gtest.h>

#include "client/config/Language.h"
#include "client/game/login/UserVo.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ScenePort.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

using namespace OBJ_ATTR;

// Stands in for the current scene; a test changes the id between checks, and the rules without
// arguments read it anew.
struct FakeScene : ScenePort {
  int GetSceneId() const override { return scene_id; }

  int scene_id = 0;
  Binding binding{*this};
};

class RoleDataRulesTest : public test::DataFixture {
 protected:
  // Writes straight into the record, past any announcement, which is enough because the rules read
  // the record when called.
  void Set(int slot, double value) { records.GetMainRoleVo().attr.Set(slot, value); }

  GameVoManager records;
  // Built from a reference to the records, so it has to be declared after them.
  RoleData role{records};
};

// The ones digit is the base profession and the tens digit the stage: 12 splits into base 2, stage
// 1. Without an argument the role's own profession is split, 21 giving 1 and 2.
TEST_F(RoleDataRulesTest, ProfessionsSplitIntoBaseAndStage) {
  struct Case {
    int prof;
    std::pair<int, int> split;
  };
  for (const Case& c : {Case{12, {2, 1}}, Case{3, {3, 0}}, Case{0, {0, 0}}, Case{31, {1, 3}}}) {
    EXPECT_EQ(role.GetRoleBaseProf(c.prof), c.split) << c.prof;
  }
  Set(ACTOR_PROF, 21);
  EXPECT_EQ(role.GetRoleBaseProf(), std::make_pair(1, 2));
  EXPECT_EQ(RoleData::GetProfNameByType(2), "法师");
  EXPECT_EQ(RoleData::GetProfNameByType(9), "");
}

TEST_F(RoleDataRulesTest, LevelTextsUnpackAPackedLevel) {
  // A packed level is the reincarnation times 1000 plus the level: 3005 is level 5 at
  // reincarnation 3, and 999 is still reincarnation 0.
  EXPECT_EQ(RoleData::GetLevelString(3005), RoleData::GetLevelString(5, 3));
  EXPECT_EQ(RoleData::GetLevelString(80, 0), "80级(0转)");
  EXPECT_EQ(RoleData::GetLevelString(5, 3), "5级(3转)");
  EXPECT_EQ(RoleData::GetLevelString(999), "999级(0转)");
}

TEST_F(RoleDataRulesTest, LevelAndReincarnationLimits) {
  Set(CREATURE_LEVEL, 60);
  Set(ACTOR_CIRCLE, 2);
  struct Case {
    int level;
    std::optional<int> zhuan;
    bool enough;
  };
  for (const Case& c :
       {Case{60, {}, true}, Case{61, {}, false}, Case{1, 2, true}, Case{1, 3, false}, Case{61, 0, false}}) {
    EXPECT_EQ(role.IsEnoughLevelZhuan(c.level, c.zhuan), c.enough) << c.level << " " << c.zhuan.value_or(-1);
  }
}

TEST_F(RoleDataRulesTest, DerivedNumbers) {
  Set(ACTOR_EXP_L, 5);
  Set(ACTOR_EXP_H, 2);
  // The largest 32-bit value must be read as unsigned; taken as signed, the low half would spoil
  // the joined 64-bit number.
  Set(ACTOR_MAX_EXP_L, 4294967295.0);
  Set(ACTOR_MAX_EXP_H, 0);
  EXPECT_EQ(role.GetExp(), (uint64_t{2} << 32) + 5);
  EXPECT_EQ(role.GetMaxExp(), 4294967295U);
  Set(CREATURE_ATTACK_SPEED, 1000);
  EXPECT_DOUBLE_EQ(role.GetAtkSpeed(), 1.1);
}

TEST_F(RoleDataRulesTest, BitsOfTheSocialMaskAndTheState) {
  // Bits 1 and 3 are set here, while the state below has all 32 set. Bits outside 0 to 31 read as
  // false instead of being shifted out of range.
  Set(ACTOR_SOCIAL_MASK, 0b1010);
  Set(CREATURE_STATE, 4294967295.0);
  struct Case {
    int bit;
    bool social;
    bool state;
  };
  for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{3, true, true}, Case{31, false, true},
                        Case{32, false, false}, Case{-1, false, false}, Case{64, false, false}}) {
    EXPECT_EQ(role.IsSocialMask(c.bit), c.social) << c.bit;
    EXPECT_EQ(role.IsEntityState(c.bit), c.state) << c.bit;
  }
}

TEST_F(RoleDataRulesTest, BuffGroupsAreLookedUpInTheRecordsBuffs) {
  EXPECT_FALSE(RoleData::HasBuffGroup(3));
  records.GetMainRoleVo().buff_list.push_back({.buff_group = 3});
  EXPECT_TRUE(RoleData::HasBuffGroup(3));
  EXPECT_FALSE(RoleData::HasBuffGroup(4));
}

TEST_F(RoleDataRulesTest, AwardsFitTheRolesProfessionAndSex) {
  Set(ACTOR_PROF, 2);
  Set(ACTOR_SEX, 1);
  const Json list = Json::Parse(R"([
      {"id": 1}, {"id": 2, "job": 0, "sex": -1}, {"id": 3, "job": 2}, {"id": 4, "job": 1},
      {"id": 5, "sex": 1}, {"id": 6, "sex": 0}, {"id": 7, "job": 2, "sex": 0}, {"id": 8, "job": -1, "sex": 1}])")
                        .value();
  const std::optional<std::vector<Json>> kept = role.FilterAward(list);
  ASSERT_TRUE(kept);
  std::vector<int> ids;
  for (const Json& row : *kept) ids.push_back(row["id"].AsInt());
  // A missing job, 0 or -1 suits every profession, and a missing sex or -1 suits both. Sex 0 is a
  // real value, which drops rows 6 and 7; row 4 wants another job.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, 8}));
  // An empty list gives no value, just as a null one does, so callers need a single test.
  EXPECT_FALSE(role.FilterAward(Json::Array()).has_value());
  EXPECT_FALSE(role.FilterAward(Json()).has_value());
}

TEST_F(RoleDataRulesTest, SmallKeepings) {
  EXPECT_TRUE(role.RoleInfoIsOk());
  EXPECT_EQ(role.GetRoleInfo().Size(), 0U);
  EXPECT_EQ(role.GetTaskFlyRemainTime(), 0);
  role.SetTaskFlyRemainTime(12.5);
  EXPECT_EQ(role.GetTaskFlyRemainTime(), 12.5);
  // Unset is told apart from zero here, unlike the remaining time above, which starts at 0.
  EXPECT_EQ(role.GetDayRevivalTimes(), std::nullopt);
  role.SetDayRevivalTimes(2);
  EXPECT_EQ(role.GetDayRevivalTimes(), 2);
  role.SetCapabilityList({{1, 300}});
  EXPECT_EQ(role.GetCapabilityByType(1), 300);
  EXPECT_EQ(role.GetCapabilityByType(2), std::nullopt);
  EXPECT_EQ(RoleData::GetCampColorByType(3), 3);
}

TEST_F(RoleDataRulesTest, TheTestFlagAndTheContactAreTheAccounts) {
  records.GetUserVo().is_show_member_num = "QQ 123";
  EXPECT_EQ(role.GetShowSuperMemberNumber(), "QQ 123");
  EXPECT_EQ(role.GetTestAccountsFlag(), 0);
  role.SetTestAccountsFlag(1);
  // The setter writes to the account's record rather than to a copy held by the role.
  EXPECT_EQ(records.GetUserVo().test_accounts_flag, 1);
  EXPECT_EQ(role.GetTestAccountsFlag(), 1);
}

TEST_F(RoleDataRulesTest, TheCampBattleAndTheBattlefieldHideWhatTheyHide) {
  struct Case {
    int scene_id;
    bool title;
    bool guild;
    bool head_bar;
    int name;
  };
  const MaskScenes scenes{.camp_war_scene_id = 114, .warfare_scene_id = 170};
  for (const Case& c :
       {Case{170, true, true, true, 3}, Case{114, true, true, false, 1}, Case{1, false, false, false, 1}}) {
    SCOPED_TRACE(c.scene_id);
    EXPECT_EQ(RoleData::IsMaskRoleTitle(c.scene_id, scenes), c.title);
    EXPECT_EQ(RoleData::IsMaskRoleGuild(c.scene_id, scenes), c.guild);
    EXPECT_EQ(RoleData::IsMaskRoleHeadBar(c.scene_id, scenes), c.head_bar);
    EXPECT_EQ(RoleData::IsMaskOrChangeRoleName(c.scene_id, scenes), c.name);
  }
  EXPECT_FALSE(RoleData::IsMaskRoleTitle(0, MaskScenes{}));  // No tables, no such scenes.
}

TEST_F(RoleDataRulesTest, TheSceneRulesReadTheServersTablesAndTheCurrentScene) {
  // The ids are read from the fixture's tables and must match those used above, or the scene
  // checks below would test ordinary scenes.
  const MaskScenes scenes = MaskScenes::FromTables();
  EXPECT_EQ(scenes.camp_war_scene_id, 114);
  EXPECT_EQ(scenes.warfare_scene_id, 170);
  FakeScene scene;
  scene.scene_id = 170;
  EXPECT_EQ(RoleData::IsMaskOrChangeRoleName(), RoleData::CHANGE_ROLE_NAME);
  EXPECT_TRUE(RoleData::IsMaskRoleHeadBar());
  scene.scene_id = 114;
  EXPECT_TRUE(RoleData::IsMaskRoleTitle());
  EXPECT_TRUE(RoleData::IsMaskRoleGuild());
  EXPECT_FALSE(RoleData::IsMaskRoleHeadBar());
  EXPECT_EQ(RoleData::IsMaskOrChangeRoleName(), 1);
  EXPECT_EQ(Language::Text("Common", "ChangeRoleNameLab1"), "神秘人");
}

}  // namespace
}  // namespace ostrel
