/*
 * Checks the rows that the task guide shows for the dungeon the player is in. Enter, Kills and
 * SetFinish put state into FubenData; GetTaskData turns it into a table of slots whose rows hold
 * texts, items and buttons. Pressing a button calls back through FubenRowActions, which the
 * fixture fills with recorders, so a test sees which request a button leads to and whether a
 * confirmation came first. Time comes from the fixture's clock, which a test moves by hand.
 */
#include "client/game/fuben/FubenTaskRows.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/fuben/FubenData.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::HasSubstr;

// A material dungeon 19 with a doubled reward for 98, a personal boss 10 without one, the checkpoint
// challenge 24 (checkpoint 3 needs 4 kills and gives 5) and the tower defence 65.
FubenTables Tables() {
  return FubenTables::FromJson(
      *Json::Parse(R"([{"fubenId": 19, "Number": 13, "doubleConsume": {"count": 98},
                       "award": [{"type": 2, "id": 0, "count": 400}, {"type": 0, "id": 501, "count": 2}]}])"),
      *Json::Parse(R"({"fubenList": [{"fubenId": 10, "bossId": 203, "Number": 13}]})"),
      *Json::Parse(R"({"fubenId": 65, "totalExp": 50000000})"), Json(),
      *Json::Parse(R"({"fubenId": 24, "awardItemId": 880, "RoundList": [{"monsterCount": 1},
                       {"monsterCount": 2}, {"monsterCount": 4, "awardItemCount": 5}]})"));
}

class FubenTaskRowsTest : public testing::Test {
 protected:
  FubenTaskRowsTest() {
    // No dialog is shown: its text and its OK action are kept, and a test runs last_ok to answer
    // yes.
    actions.confirm = [this](std::string text, std::function<void()> ok) {
      confirms.push_back(text);
      last_ok = std::move(ok);
    };
    actions.out_fuben = [this](int id) { outs.push_back(id); };
    actions.rec_reward = [this](int type) { claims.push_back(type); };
    actions.leave_strength = [this] { ++strength_leaves; };
  }
  void Enter(int fuben_id, uint8_t type, uint32_t left = 1800, std::optional<StrengthFubenInfo> info = {}) {
    data.SetFubenInfo(
        SCEnterFubenInit{
            .fuben_id = fuben_id, .fuben_type = type, .fuben_left_time = left, .fuben_info = info},
        5);
  }
  void Kills(int fuben_id, int killed) {
    data.SetFubenMonsterNum(SCFubenMonsterNum{.fuben_id = static_cast<uint8_t>(fuben_id),
                                              .cur_monster_num = static_cast<uint8_t>(killed)});
  }
  // The reference points into the table's slot, so the table must outlive it; callers that read a
  // row in several statements name the table first.
  static const TaskGuideRow& Row(const TaskGuideTable& table, std::string_view slot) {
    return *table.at(std::string(slot)).render_data.As<TaskGuideRow>();
  }
  static void Press(const GuideRowBtn& button) {
    // The handler gets a button that lives only for this call.
    XButton node;
    button.event(node);
  }

  TestUi ui;
  double clock = 1000;
  // Declared after clock, which its lambda reads through the fixture.
  FubenData data{Tables(), [this] { return clock; }};
  FubenRowActions actions;
  std::vector<std::string> confirms;
  std::function<void()> last_ok;
  std::vector<int> outs, claims;
  int strength_leaves = 0;
};

TEST_F(FubenTaskRowsTest, TheKillLineTurnsGreenWhenTheMonstersAreAllKilled) {
  Enter(10, FubenType::PersonalBoss);
  Kills(10, 12);
  // The unnamed table lives to the end of this statement, long enough for the row read from it.
  // One kill short of 13, the count is white.
  EXPECT_THAT(Row(GetTaskData(data, actions), OTHER_TASK_GUIDE::RIGHT).texts.at("monster").content,
              HasSubstr("{wordcolor;ffffff;12/13}"));
  Kills(10, 13);
  const TaskGuideTable table = GetTaskData(data, actions);
  const TaskGuideRow& right = Row(table, OTHER_TASK_GUIDE::RIGHT);
  EXPECT_THAT(right.texts.at("monster").content, HasSubstr("{wordcolor;1eff00;13/13}"));
  EXPECT_EQ(right.texts.at("monster").line, 6);
  EXPECT_EQ(table.at(std::string(OTHER_TASK_GUIDE::RIGHT)).btn_path, "task_btn_fuben");
  EXPECT_EQ(table.at(std::string(OTHER_TASK_GUIDE::RIGHT)).guide_name, "fb_personal_boss");
}

TEST_F(FubenTaskRowsTest, AnUnfinishedVisitCountsDownOnLineOneAndItsExitAsksFirst) {
  Enter(19, FubenType::Material, 600);
  // 600 seconds at entry minus the 100 passed gives the timer of 500.
  clock += 100;
  const TaskGuideTable table = GetTaskData(data, actions);
  const TaskGuideRow& right = Row(table, OTHER_TASK_GUIDE::RIGHT);
  const GuideRowText& left = right.texts.at("left_time");
  EXPECT_EQ(left.line, 1);
  EXPECT_EQ(left.timer, 500);
  EXPECT_THAT(left.content, HasSubstr("{wordcolor;ff2828;%s}"));
  ASSERT_EQ(right.items.size(), 2u);
  EXPECT_EQ(right.items.at(1).type, 2);
  EXPECT_EQ(right.items.at(2).id, 501);
  const TaskGuideRow& bottom = Row(table, OTHER_TASK_GUIDE::BOTTOM);
  ASSERT_EQ(bottom.btns.size(), 1u);
  const GuideRowBtn& out = bottom.btns.at("out_fuben");
  EXPECT_FALSE(out.x.has_value());
  Press(out);
  // The press has asked but not left yet; the exit with the dungeon's id comes with the OK.
  ASSERT_EQ(confirms.size(), 1u);
  EXPECT_TRUE(outs.empty());
  last_ok();
  EXPECT_THAT(outs, testing::ElementsAre(19));
}

TEST_F(FubenTaskRowsTest, AFinishedVisitOffersTheNormalAndThePulsingDoubledClaim) {
  Enter(19, FubenType::Material);
  data.SetFinish(true);
  const TaskGuideTable table = GetTaskData(data, actions);
  EXPECT_FALSE(Row(table, OTHER_TASK_GUIDE::RIGHT).texts.contains("left_time"));
  const TaskGuideRow& bottom = Row(table, OTHER_TASK_GUIDE::BOTTOM);
  // Two buttons side by side get an x each; a lone one, as for dungeon 10 below, has none.
  EXPECT_EQ(bottom.btns.at("rec_normal").x, 62);
  const GuideRowBtn& doubled = bottom.btns.at("rec_double");
  EXPECT_EQ(doubled.x, 193);
  EXPECT_TRUE(doubled.effect.has_value());
  Press(bottom.btns.at("rec_normal"));
  Press(doubled);
  // Of the two presses only the doubled one asks, naming its price of 98. The normal claim went
  // out at once as type 1, so after the OK the claims read 1, 2.
  ASSERT_EQ(confirms.size(), 1u);
  EXPECT_THAT(confirms[0], HasSubstr("98"));
  last_ok();
  EXPECT_THAT(claims, testing::ElementsAre(1, 2));

  Enter(10, FubenType::PersonalBoss);
  data.SetFinish(true);
  const TaskGuideTable single = GetTaskData(data, actions);
  EXPECT_EQ(Row(single, OTHER_TASK_GUIDE::BOTTOM).btns.size(), 1u);
  EXPECT_FALSE(Row(single, OTHER_TASK_GUIDE::BOTTOM).btns.at("rec_normal").x.has_value());
}

TEST_F(FubenTaskRowsTest, TheTowerDefenceStateFollowsTheTimeLeftAndItsRowsConsumeTheFinish) {
  struct Case {
    // The defence runs while time is left: 200 seconds with none passed is running, 200 with 300
    // passed is over, and 0 at entry gives no countdown line at all.
    uint32_t left;
    double passed;
    bool running;
  } cases[] = {{0, 0, false}, {200, 0, true}, {200, 300, false}};
  for (const Case& c : cases) {
    Enter(65, FubenType::Tafang, c.left);
    clock += c.passed;
    const TaskGuideTable table = GetTaskData(data, actions);
    ASSERT_EQ(table.size(), 1u);
    const TaskGuideRow& right = Row(table, OTHER_TASK_GUIDE::RIGHT);
    EXPECT_EQ(right.texts.contains("left_time"), c.running) << c.left;
    if (c.running) EXPECT_EQ(right.texts.at("left_time").line, 2);
    EXPECT_THAT(right.texts.at("state").content,
                HasSubstr(c.running ? "ff2828;" + Language::Text("Fuben", "IsOpen")
                                    : "1eff00;" + Language::Text("Fuben", "NotOpen")));
    EXPECT_THAT(right.texts.at("finish").content, HasSubstr("50000000"));
    EXPECT_TRUE(right.btns.empty());
  }
  data.SetFinish(true);
  bool finished = false;
  // Building the rows reports the finish through the flag and clears it in the data, so a second
  // build reports nothing.
  GetTaskData(data, actions, &finished);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(data.IsFinish());
  finished = false;
  GetTaskData(data, actions, &finished);
  EXPECT_FALSE(finished);
}

TEST_F(FubenTaskRowsTest, TheCheckpointRowsCountThisCheckpointsAwardIntoTheTotal) {
  // Checkpoint 3 is the third RoundList entry, so levels count from 1: 4 kills needed, 5 awarded.
  Enter(24, FubenType::Strength, 300, StrengthFubenInfo{.Level = 3, .left_award_num = 2});
  Kills(24, 4);
  const TaskGuideTable table = GetTaskData(data, actions);
  const TaskGuideRow& right = Row(table, OTHER_TASK_GUIDE::RIGHT);
  EXPECT_EQ(right.items.at(1).count, 5);
  // The 2 from left_award_num plus this checkpoint's 5, counted once its 4 kills are reached; the
  // same total is kept in the other info.
  EXPECT_EQ(right.items.at(2).count, 7);
  EXPECT_EQ(right.items.at(2).id, 880);
  EXPECT_THAT(*right.items.at(2).item_desc_format, HasSubstr("x 7}"));
  EXPECT_THAT(right.texts.at("monster").content, HasSubstr("1eff00;4/4"));
  EXPECT_EQ(right.texts.at("level").line, 7);
  ASSERT_TRUE(data.GetOtherInfo().total_award_data.has_value());
  EXPECT_EQ(data.GetOtherInfo().total_award_data->num, 7);
  EXPECT_EQ(right.btns.at("tips").x, 225);
  EXPECT_EQ(right.btns.at("tips").y, 92);
  // The challenge's exit asks first too, but its OK goes to leave_strength, which takes no id.
  Press(Row(table, OTHER_TASK_GUIDE::BOTTOM).btns.at("out_fuben"));
  last_ok();
  EXPECT_EQ(strength_leaves, 1);

  Kills(24, 3);
  // At 3 of 4 kills the 5 drops out again and the total falls back to 2.
  EXPECT_EQ(Row(GetTaskData(data, actions), OTHER_TASK_GUIDE::RIGHT).items.at(2).count, 2);
}

TEST_F(FubenTaskRowsTest, WithoutRowsADungeonShowsItsTabOverAnEmptyRenderAndOutsideNothing) {
  EXPECT_TRUE(GetTaskData(data, actions).empty());
  // Level 9 lies past the three checkpoints in the tables, so there are no rows to build.
  Enter(24, FubenType::Strength, 300, StrengthFubenInfo{.Level = 9});
  const TaskGuideTable table = GetTaskData(data, actions);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at(std::string(OTHER_TASK_GUIDE::RIGHT)).guide_name, "null");
  EXPECT_EQ(table.at(std::string(OTHER_TASK_GUIDE::RIGHT)).btn_path, "task_btn_fuben");
}

}  // namespace
}  // namespace ostrel::test
