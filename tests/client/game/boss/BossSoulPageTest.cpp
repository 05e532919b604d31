/*
 * Checks the soul grid, its tip and the energy exchange, mostly through static functions that work
 * from a point count or BossData. Progress is one running count with 12 points to a grade and 16
 * grades, so count 15 means grade 1 full and 3 points in grade 2. The role's attributes supply
 * count, energy, level and circle, and the tables supply costs and requirements. Clicks go through
 * BossCtrl, which sends a request, opens the tip, or does both.
 */
#include "client/game/boss/BossSoulPage.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/boss/BossCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "engine/base/Json.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Grade 1 point 1 costs 10000 and adds attribute 9; point 2 asks level 80 and circle 1 and costs 12000.
BossTables Tables() {
  // Only the first two points of grade 1 are configured, so tests that read costs or attributes
  // stay on those.
  return BossTables::FromJson(Json::Object(), Json::Object(), *Json::Parse(R"({
    "soulLayers": [[{"consumeEnergy": 10000, "addAttrs": [[{"type": 9, "value": 7}]]},
                    {"consumeEnergy": 12000, "level": 80, "circle": 1, "addAttrs": [[{"type": 9, "value": 12}]]}]],
    "ExChangeEneryCfg": {"everyDayTims": 3, "consumeLevel": 1,
                         "DataConfig": [{"level": 90, "giveEnery": 562500}]}})"));
}

class BossSoulPageTest : public testing::Test {
 protected:
  BossSoulPageTest() { role.attrs[OBJ_ATTR::ACTOR_PROF] = 1; }
  // Leaving out the energy resets it to 0 as well, so a test that needs energy must pass it with
  // the count.
  void Soul(int count, int energy = 0) {
    role.attrs[OBJ_ATTR::ACTOR_SOUL1] = count;
    role.attrs[OBJ_ATTR::ACTOR_ENERGY] = energy;
  }
  BossData& Data() { return ctrl.Data(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  BossCtrl ctrl{Tables()};
};

TEST_F(BossSoulPageTest, TheGridHoldsTheCurrentGradeAndTheNextOnceItIsFull) {
  const struct {
    int count, pages;
  } cases[] = {{0, 1}, {1, 1}, {11, 1}, {12, 2}, {13, 2}, {180, 16}, {192, 16}};
  for (const auto& c : cases) {
    EXPECT_EQ(BossSoulPage::PageCount(c.count), c.pages) << c.count;
    EXPECT_EQ(BossSoulPage::JumpPage(c.count), c.pages) << c.count;
  }
  EXPECT_TRUE(BossSoulPage::CanMoveTo(2, 12));
  EXPECT_FALSE(BossSoulPage::CanMoveTo(3, 12));
  EXPECT_FALSE(BossSoulPage::CanMoveTo(0, 12));
  // Even with everything full there is no page past 16.
  EXPECT_FALSE(BossSoulPage::CanMoveTo(17, 192));
}

TEST_F(BossSoulPageTest, PointsShowActiveAndNextEffects) {
  using BossSoulPage::ACTIVE_EFFECT, BossSoulPage::NEXT_EFFECT;
  // Count 15 on page 2 leaves 15 - 12 = 3 active points, and the fourth is marked as next. Page 1
  // is wholly active, and page 3 stays blank because the next point is not on it.
  std::vector<int> current(12, 0);
  current[0] = current[1] = current[2] = ACTIVE_EFFECT;
  current[3] = NEXT_EFFECT;
  EXPECT_EQ(BossSoulPage::PointEffects(2, 15), current);
  EXPECT_EQ(BossSoulPage::PointEffects(1, 15), std::vector<int>(12, ACTIVE_EFFECT));
  EXPECT_EQ(BossSoulPage::PointEffects(3, 15), std::vector<int>(12, 0));
  std::vector<int> after_full(12, 0);
  after_full[0] = NEXT_EFFECT;
  // At exactly 12 the next mark moves to the first point of page 2.
  EXPECT_EQ(BossSoulPage::PointEffects(2, 12), after_full);
  EXPECT_EQ(BossSoulPage::PointEffects(1, 0), after_full);  // Nothing yet: point 1 of grade 1 is next.
  // The styles repeat after four pages, so page 5 uses style 1 again.
  EXPECT_EQ(BossSoulPage::PageStyle(4), 4);
  EXPECT_EQ(BossSoulPage::PageStyle(5), 1);
}

TEST_F(BossSoulPageTest, TheTitleCountsThePointsOfThePageAndMarksTheLastGrade) {
  Soul(15);
  const std::string ji = Language::Text("Common", "Ji");
  EXPECT_EQ(BossSoulPage::PageTitle(Data(), 2),
            "{wordcolor;ffff66;" + BossData::GetSoulName(2) + "(3" + ji + ")}");
  // A page shows at most its own 12 points, even though the total is 15.
  EXPECT_THAT(BossSoulPage::PageTitle(Data(), 1), HasSubstr("(12" + ji + ")"));
  EXPECT_THAT(BossSoulPage::PageTitle(Data(), 16),
              HasSubstr("(0" + ji + ")}" + Language::Text("Boss", "IsTheMaxSoul")));
}

TEST_F(BossSoulPageTest, AClickActivatesTheNextPointOnceAndOpensTheTipWhenItCannotBePaid) {
  // The energy equals the cost of point 1, which counts as enough.
  Soul(0, 10000);
  EXPECT_TRUE(BossSoulPage::CheckShouHunCanAct(Data()) > 0);
  EXPECT_FALSE(BossSoulPage::IsEnergyShort(Data()));
  ctrl.OnClickSoulPoint(1, 1);
  // The count has not changed since the first click, so the controller must hold back a second
  // request for the same point.
  ctrl.OnClickSoulPoint(1, 1);
  EXPECT_EQ(server.Take<CSActSoulReq>().size(), 1u);
  EXPECT_EQ(ctrl.SoulTips(), nullptr);

  Soul(1, 50000);  // Point 2 asks level 80 and circle 1, which the role lacks.
  ctrl.OnClickSoulPoint(1, 2);
  // Take hands over the earlier request for good, so this one belongs to point 2. It is sent
  // although level and circle fall short, and the tip opens as well.
  EXPECT_EQ(server.Take<CSActSoulReq>().size(), 1u);
  ASSERT_NE(ctrl.SoulTips(), nullptr);
  EXPECT_TRUE(ctrl.SoulTips()->IsOpen());

  // Closed first, so that finding it open below proves the click opened it again.
  ctrl.SoulTips()->Close();
  ctrl.OnClickSoulPoint(1, 5);  // Not the next point: the tip only.
  EXPECT_TRUE(server.Take<CSActSoulReq>().empty());
  EXPECT_TRUE(ctrl.SoulTips()->IsOpen());
}

TEST_F(BossSoulPageTest, TheTipTellsStateRequirementCostAndAttributes) {
  // Energy 11000 is below the 12000 of point 2 but covers the 10000 of point 1, so the two cost
  // lines differ in colour.
  Soul(1, 11000);
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 85;
  const std::vector<std::string> lines = BossSoulTips::Lines(Data(), 1, 2);
  // Stops the test before the fixed indexes below could read past a shorter list.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_THAT(lines[0], HasSubstr("{wordcolor;ff2828;[" + Language::Text("Role", "NotActive") + "]}"));
  EXPECT_EQ(lines[1], Language::Text("Boss", "UpReq") + "{wordcolor;ff2828;1转80级}");  // Circle 1 missing.
  EXPECT_EQ(lines[2], Language::Text("Boss", "EnergyCost") + "{wordcolor;ff2828;12000}");
  EXPECT_EQ(lines[3], "-");
  EXPECT_THAT(lines[4], HasSubstr("：12"));
  EXPECT_EQ(lines.back(), "{wordcolor;ff2828;" + Language::Text("Boss", "ClickCanAct") + "}");

  const std::vector<std::string> done = BossSoulTips::Lines(Data(), 1, 1);
  EXPECT_THAT(done[0], HasSubstr("{wordcolor;1eff00;[" + Language::Text("Role", "HadActive") + "]}"));
  // Point 1 has no level or circle in the tables, so the requirement line is left out and the cost
  // moves up to index 1.
  EXPECT_EQ(done[1], Language::Text("Boss", "EnergyCost") + "{wordcolor;1eff00;10000}");  // No requirement.
}

TEST_F(BossSoulPageTest, TheOpenTipDrawsItsLinesOverAFittedBackground) {
  Soul(1, 0);
  ctrl.OpenSoulTips(1, 1);
  ui.FinishLoading(*ctrl.SoulTips());
  ui.Step();
  EXPECT_FALSE(ctrl.SoulTips()->ShownLines().empty());
  const double height = ctrl.SoulTips()->ui.Image("img9_bg").getContentSize().height;
  // The height has to grow beyond 140 with the text, while the width stays constant.
  EXPECT_GT(height, 28.0 * 5);
  EXPECT_EQ(ctrl.SoulTips()->ui.Image("img9_bg").getContentSize().width, BossSoulTips::WIDTH);
}

TEST_F(BossSoulPageTest, TheExchangePanelShowsWhatAnExchangeGivesAndTheTimesLeft) {
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 90;
  BossSoulPage::ExchangeLabels labels = BossSoulPage::GetExchangeLabels(Data());
  // An exchange costs one level, so 90 becomes 89.
  EXPECT_EQ(labels.after_level, "89");
  EXPECT_EQ(labels.give_energy, "562500");
  EXPECT_EQ(labels.times_left, "3/3");
  EXPECT_TRUE(labels.has_times_left);
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 89;
  // exchange_times counts those already used, so 3 of 3 leaves 0.
  server.Push(SCSoulInfo{.exchange_times = 3});
  labels = BossSoulPage::GetExchangeLabels(Data());
  EXPECT_EQ(labels.level, "89");
  // Level 89 is below the table's entry for 90, so there is nothing to give, and the level after
  // an exchange shows as dashes.
  EXPECT_EQ(labels.after_level, "--");
  EXPECT_EQ(labels.give_energy, "0");
  EXPECT_EQ(labels.times_left, "0/3");
  EXPECT_FALSE(labels.has_times_left);
}

}  // namespace
}  // namespace ostrel::test
