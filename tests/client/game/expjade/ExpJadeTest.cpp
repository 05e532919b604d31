/*
 * Tests the window that spends an experience jade, together with the daily counts behind it. A
 * small table of two jades replaces the real configuration, while role attributes, held month
 * cards and pushed day counts decide which options and how many uses are open. Open() selects a
 * jade and shows the window; the tests then choose an option, tap the button and check the request
 * or the notice.
 */
#include "client/game/expjade/ExpJadeCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "client/ports/MonthCardPort.h"
#include "engine/widgets/XButton.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

constexpr int JADE = 1320, OTHER_JADE = 1321;

class FakeMonthCards : public MonthCardPort {
 public:
  // Looks the card up at every call, so a test can change held at any time and the next query sees
  // it.
  double GetMonthCardTimeByType(int card) const override { return held.contains(card) ? 1 : 0; }
  std::set<int> held;

 private:
  Binding binding_{*this};
};

// Options open to everybody, from VIP 3 or 50 ingots, and from VIP 5 only.
std::vector<ExpJadeRow> Jades() {
  // The order of the rows matters, since day counts arrive as a bare list matched by position: the
  // first number belongs to JADE, the second to OTHER_JADE.
  return {{.itemId = JADE,
           .nLimitTimes = 2,
           .nAddTimes = {1, 2, 3},
           .nMaxStoreValue = 100000,
           .ExtractData = {{10000, 0, 0}, {20000, 3, 50}, {30000, 5, 0}}},
          {.itemId = OTHER_JADE, .nLimitTimes = 3, .nMaxStoreValue = 500000, .ExtractData = {{10000, 0, 0}}}};
}

class ExpJadeTest : public testing::Test {
 protected:
  void Open(int item_id = JADE) {
    // The jade has to be set before the window opens, because the window takes its options from
    // it.
    ctrl.SetExpJadeCellData({.series = {9}, .item_id = static_cast<uint16_t>(item_id), .num = 1, .expJadeValue = 500});
    ViewManager::Instance->Open(ViewName::ExpJadeView);
    ui.FinishLoading(View());
    ui.Step();
  }
  ExpJadeView& View() { return ctrl.View(); }
  XButton& Button() { return View().ui.Button("btn_get_jingyan"); }

  TestUi ui;
  Notices notices;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeMonthCards cards;
  ExpJadeCtrl ctrl{Jades()};
};

TEST_F(ExpJadeTest, MonthCardsRaiseTheDayLimitAndTheRemainderNeverGoesNegative) {
  cards.held = {1, 3};
  server.Push(SCExpJadeDayCount{.dayCountList = {4}});
  // The base limit of 2 grows by 1 for card 1 and by 3 for card 3, which makes 6; with 4 used, 2
  // remain. The later count of 9 would give -3 and is held at 0.
  EXPECT_EQ(ctrl.Data().GetExpJadeMaxDayCount(JADE), 6);
  EXPECT_EQ(ctrl.Data().GetExpJadeRemainCount(JADE), 2);
  EXPECT_EQ(ctrl.Data().GetExpJadeDayCount(OTHER_JADE), 0);  // A missing entry is 0.
  server.Push(SCExpJadeDayCount{.dayCountList = {9, 9}});
  EXPECT_EQ(ctrl.Data().GetExpJadeRemainCount(JADE), 0);
  EXPECT_EQ(ctrl.Data().GetExpJadeMaxDayCount(4321), 0);
}

TEST_F(ExpJadeTest, NoUsesLeftDisablesTheButtonUntilTheNextRefresh) {
  server.Push(SCExpJadeDayCount{.dayCountList = {2}});
  Open();
  EXPECT_FALSE(Button().isEnabled());
  cards.held = {1};
  ui.Step();
  EXPECT_FALSE(Button().isEnabled());  // A month card alone does not refresh the open window.
  // The count is the same as before, but its arrival refreshes the window. The limit is now 2 + 1
  // = 3, so one use is left and the button comes on.
  server.Push(SCExpJadeDayCount{.dayCountList = {2}});
  ui.Step();
  EXPECT_TRUE(Button().isEnabled());
}

// The window says what it is, and each option how many times the jade's capacity it gives: the table counts
// multiples in ten-thousandths.
TEST_F(ExpJadeTest, TheWindowShowsItsTitleAndEachOptionsMultiple) {
  Open();
  std::vector<std::string> texts;
  for (const RecordingCanvas::Record& record : CaptureOf(*View().GetRootNode())) {
    if (record.kind == RecordingCanvas::Kind::TEXT) texts.push_back(record.content);
  }
  // An option of 20000 stands for twice the capacity. The third option, 30000, turns the capacity
  // of 100000 into 300000 experience.
  EXPECT_THAT(texts, IsSupersetOf({"经验玉", "1倍", "2倍", "3倍", "100000经验", "300000经验"}));
  EXPECT_THAT(texts, Not(Contains(HasSubstr("0000倍"))));
}

TEST_F(ExpJadeTest, TheLastOptionTheOwnGradeOpensIsChosenAtEveryRefresh) {
  role.attrs[OBJ_ATTR::ACTOR_VIP_GRADE] = 4;
  Open();
  // Grade 4 meets the 0 of the first option and the 3 of the second but not the 5 of the third, so
  // the second is the last one open. Choosing the first by hand lasts only until the next refresh.
  EXPECT_EQ(View().ChosenOption(), 2);
  View().SelectExpBallRadioHandler(1);
  server.Push(SCExpJadeDayCount{.dayCountList = {0}});
  ui.Step();
  EXPECT_EQ(View().ChosenOption(), 2);
}

TEST_F(ExpJadeTest, AnOptionAboveTheGradeAsksForIngotsOrRefuses) {
  // One ingot short of the second option's price of 50.
  role.attrs[OBJ_ATTR::ACTOR_GOLD] = 49;
  Open();
  View().SelectExpBallRadioHandler(2);
  Tap(Button());
  EXPECT_THAT(notices.Shown(), ElementsAre(Language::Text("ExpJade", "MoneyTips")));
  // The third option has no price, so ingots cannot open it. The check below covers both taps:
  // neither may send a request.
  View().SelectExpBallRadioHandler(3);
  Tap(Button());
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());

  // Exactly the price is enough. The request carries the option's number in param, and the window
  // closes once the jade is used.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 50);
  View().SelectExpBallRadioHandler(2);
  Tap(Button());
  EXPECT_THAT(server.Take<CSUseItemReq>(), ElementsAre(testing::AllOf(Field(&CSUseItemReq::param, 2),
                                                                       Field(&CSUseItemReq::num, 1U))));
  EXPECT_FALSE(View().IsOpen());
}

TEST_F(ExpJadeTest, AToggleWithoutAnOptionIsDisabledAndSendsNothing) {
  Open(OTHER_JADE);
  ASSERT_NE(View().Options()->GetToggle(2), nullptr);
  EXPECT_TRUE(View().Options()->GetToggle(1)->isEnabled());
  EXPECT_FALSE(View().Options()->GetToggle(2)->isEnabled());
  // Calls the handler directly, as a disabled toggle would not lead here. This jade has a single
  // option, so number 4 lies beyond its table and the button must find nothing to send.
  View().SelectExpBallRadioHandler(4);
  Tap(Button());
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
