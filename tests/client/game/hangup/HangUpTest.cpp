/*
 * Drives the hang-up feature end to end: messages pushed from a fake server, the controller's
 * data, the welfare page and the use panel, checked by the requests that come out. Two plain tests
 * cover the state rules and the configuration reading; the rest share a fixture. One button
 * handler starts, stops or claims depending on the state, and that state changes when the server
 * answers, not when the request leaves. So each step of a test sends, checks the request, pushes
 * the answer and then looks at the page. Time is moved by the UI helper, which is what makes
 * polling and countdowns happen.
 */
#include "client/game/hangup/HangUpCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/hangup/HangUpPage.h"
#include "client/game/hangup/HangUpUseView.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int SPEED = HangUpUseView::SPEED_ITEM;
constexpr int STRONG = HangUpUseView::STRONG_ITEM;

// Gives one entry per amount, zeros included. A zero entry adds to the list's size but does not by
// itself mean that a reward waits.
SCShowRewadHangUp Rewards(std::vector<int32_t> amounts) {
  SCShowRewadHangUp list;
  for (const int32_t num : amounts)
    list.baseReward.push_back({.type = 2, .item_id = 0, .num = num, .bind = 1});
  return list;
}

TEST(HangUpDataTest, TheStateFollowsTheAreaHeldAndTheRewardFlag) {
  HangUpData data{HangUpConfig{}};
  EXPECT_EQ(data.GetHangUpState(), HangUpData::IDLE);
  // A positive list while no area is held: a reward waits.
  data.SetShowReward(Rewards({0, 5}));
  // The setters store their values and ChangeState derives the state from them, so it is called
  // before each look at the state.
  data.ChangeState();
  EXPECT_EQ(data.GetHangUpState(), HangUpData::REWARD_WAITING);
  // A list of zeros after it keeps the flag.
  data.SetShowReward(Rewards({0}));
  data.ChangeState();
  EXPECT_EQ(data.GetHangUpState(), HangUpData::REWARD_WAITING);
  // The new list replaces the old one of two entries even though the flag from the old one stays.
  EXPECT_EQ(data.GetReward().size(), 1u);
  // A held area wins over the reward flag, which is still set here.
  data.SetNowHangUpId(2);
  data.ChangeState();
  EXPECT_EQ(data.GetHangUpState(), HangUpData::HANGING_UP);
  // Clearing the flag also empties the list. Without this step, giving up the area below would
  // lead back to REWARD_WAITING instead of IDLE.
  data.SetIsHasReward(false);
  EXPECT_THAT(data.GetReward(), IsEmpty());
  data.SetNowHangUpId(0);
  data.ChangeState();
  EXPECT_EQ(data.GetHangUpState(), HangUpData::IDLE);
}

TEST(HangUpConfigTest, AnAreaWhoseIdIsNotItsPositionIsLoggedAndKeepsItsId) {
  TestUi ui;
  // The second area has id 5 at position 2, counted from one, which is the mismatch that gets
  // logged. The buy entry sits in the first area, and its id 105, not its item 1242, becomes
  // buy_store_id.
  const Json areas = Json::Parse(R"([{"areaId": 1, "areaName": "a", "baseReward": [{"count": 7}],
                                       "buyItem": {"id": 105, "item": 1242}},
                                      {"areaId": 5, "areaName": "b"}])")
                         .value();
  const HangUpConfig cfg = HangUpConfig::Read(areas, Json::Parse(R"({"oneRewardTime": 30})").value());
  ASSERT_EQ(cfg.areas.size(), 2u);
  EXPECT_EQ(cfg.areas[1].areaId, 5);
  EXPECT_EQ(cfg.areas[0].base_reward_counts, std::vector<int64_t>{7});
  EXPECT_EQ(cfg.buy_store_id, 105);
  EXPECT_EQ(cfg.oneRewardTime, 30);
  EXPECT_TRUE(ui.log.Contains("[HangUpConfig] the area b has the id 5 at the position 2"));
}

// Members are built in this order and destroyed in reverse, so the UI, the server, the role and
// the bag exist before the controllers and outlive them.
class HangUpTest : public testing::Test {
 protected:
  HangUpTest() {
    // Level 50 and power 6000 satisfy the first two areas of Cfg (5000 and 40 for the second) but
    // neither demand of the third, 9000 and 70.
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 50;
    role.attrs[OBJ_ATTR::ACTOR_BATTLE_POWER] = 6000;
    items.AddItemConfig({{.item_id = SPEED, .name = "speed"}, {.item_id = STRONG, .name = "strong"}});
  }
  static HangUpConfig Cfg() {
    HangUpConfig cfg;
    // The second row's id is not its position: the request must carry the id.
    cfg.areas = {{.areaId = 1, .areaName = "a", .attack = 0, .level = 1, .base_reward_counts = {100}},
                 {.areaId = 7, .areaName = "b", .attack = 5000, .level = 40},
                 {.areaId = 3, .areaName = "c", .attack = 9000, .level = 70}};
    cfg.buy_store_id = 105;
    cfg.oneRewardTime = 60;
    return cfg;
  }
  // Loading has to finish before the page can be fetched. The safe-area check is replaced by one
  // that reads the fixture's flag at each call, so a test may change the flag after opening. The
  // reference is good until the view is released.
  HangUpPage& OpenPage() {
    ViewManager::Instance->Open(ViewName::Welfare, TabIndex::welfare_hangup);
    ui.FinishLoading(welfare.View());
    ui.Step();
    HangUpPage& page = welfare.View().GetHangUpPage();
    page.in_safe_area = [this] { return safe; };
    return page;
  }
  // The step after the push lets the UI take up the change before the test looks at it.
  void Push(const auto& message) {
    server.Push(message);
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  GameVoManager records;
  RoleData role_data{records};
  ItemData items{ItemData::Requests{}};
  WelfareCtrl welfare;
  HangUpCtrl ctrl{Cfg()};
  bool safe = true;
};

TEST_F(HangUpTest, TheUsePanelOffersToUseWhatIsHeldAndToBuyTheSpeedItemWhenNot) {
  using Row = HangUpUseRow;
  // A row holds the item, whether it is to be bought, and the count held. The speed item has a row
  // even with none held; the strong item gets one once it is held.
  EXPECT_THAT(HangUpUseView::Rows(), ElementsAre(Row{SPEED, true, 0}));
  items.AddOneItem({.series = {4}, .item_id = STRONG, .num = 2}, ItemGetType::ScenePickup);
  EXPECT_THAT(HangUpUseView::Rows(), ElementsAre(Row{STRONG, false, 2}, Row{SPEED, true, 0}));
  items.AddOneItem({.series = {5}, .item_id = SPEED, .num = 1}, ItemGetType::ScenePickup);
  EXPECT_THAT(HangUpUseView::Rows(), ElementsAre(Row{STRONG, false, 2}, Row{SPEED, false, 1}));

  ctrl.OpenUsePanel();
  ui.FinishLoading(ctrl.UsePanel());
  ui.RunFor(0.2);
  const auto rows = ctrl.UsePanel().GetList()->GetAllItems();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->ui.Button("btn_use").getTitleText(), Language::Text("HangUp", "use"));
  ASSERT_NE(rows[1]->Data(), nullptr);
  ASSERT_EQ(rows[1]->Data()->item_id, SPEED);
  // The second row is the speed item picked up under series 5, and the request names that series
  // rather than the item id.
  rows[1]->OnClickButton();
  EXPECT_THAT(server.Take<CSUseItemReq>(), ElementsAre(Field(&CSUseItemReq::series, Identity{5})));
}

TEST_F(HangUpTest, AUseRowWaitsForItsItemsConfiguration) {
  ItemData fresh{ItemData::Requests{}};  // Takes over the bag, which knows no configuration yet.
  fresh.AddOneItem({.series = {4}, .item_id = STRONG, .num = 1}, ItemGetType::ScenePickup);
  // The strong item is held but has no row, because the fixture gave the configurations to the
  // other bag. The row for buying the speed item does not depend on them.
  EXPECT_THAT(HangUpUseView::Rows(), ElementsAre(HangUpUseRow{SPEED, true, 0}));
}

TEST_F(HangUpTest, StartSendsTheSelectedAreasIdAndPollsForTheRewards) {
  HangUpPage& page = OpenPage();
  ASSERT_NE(page.GetAreaList(), nullptr);
  ui.RunFor(0.3);
  // Positions in the list count from one, so this is area b, whose id is 7. A request built from
  // the position would carry 2.
  page.GetAreaList()->ChangeToIndex(2);
  page.OnStartHangUp();
  EXPECT_THAT(server.Take<CSStartHangUp>(), ElementsAre(Field(&CSStartHangUp::act_id, 7)));
  EXPECT_TRUE(page.IsPolling());
  // The title changes when the server answers.
  EXPECT_EQ(page.GetMainButton()->getTitleText(), Language::Text("HangUp", "StartHangUp"));
  Push(SCStartHangUp{.hangUpAreaId = 7});
  EXPECT_EQ(page.GetMainButton()->getTitleText(), Language::Text("HangUp", "StopHangUp"));
  ui.RunFor(0.2);
  // The answer names id 7 and the mark lands on position 2, so the id is matched against the areas
  // and not used as an index.
  EXPECT_TRUE(page.GetAreaList()->GetItemAt(2)->IsMarked());
  EXPECT_FALSE(page.GetAreaList()->GetItemAt(1)->IsMarked());

  // One reward interval is 60 seconds, so 61 seconds hold exactly one poll; the next would come at
  // 120.
  ui.RunFor(61);
  EXPECT_EQ(server.Take<CSShowRewadHangUp>().size(), 1u);
  // The positive amount sets the reward flag while the area is still held, which is why the stop
  // below leads to claiming and not back to the start.
  Push(Rewards({500}));
  EXPECT_EQ(page.GetRewardGrid()->GetDataList().size(), 1u);
  page.OnStartHangUp();  // Stops.
  EXPECT_EQ(server.Take<CSStopHangUp>().size(), 1u);
  EXPECT_FALSE(page.IsPolling());
  Push(SCStopHangUp{});
  EXPECT_EQ(page.GetMainButton()->getTitleText(), Language::Text("HangUp", "GetReward"));
  EXPECT_TRUE(page.IsGlowShown());
  page.OnStartHangUp();  // Claims.
  EXPECT_EQ(server.Take<CSGetRewadHangUp>().size(), 1u);
  // The answer to the claim clears the flag and the list, so the button offers a start again.
  Push(SCGetRewadHangUp{});
  EXPECT_EQ(page.GetMainButton()->getTitleText(), Language::Text("HangUp", "StartHangUp"));
  EXPECT_TRUE(page.GetRewardGrid()->GetDataList().empty());
}

TEST_F(HangUpTest, TooLittlePowerOrTooLowALevelSendsNothing) {
  HangUpPage& page = OpenPage();
  ui.RunFor(0.3);
  page.GetAreaList()->ChangeToIndex(3);
  page.OnStartHangUp();
  // The first press failed with power 6000. Now 9000 is enough, but level 50 is still below the 70
  // wanted, so the level alone blocks the second press.
  role.attrs[OBJ_ATTR::ACTOR_BATTLE_POWER] = 9000;
  page.OnStartHangUp();
  EXPECT_THAT(server.Take<CSStartHangUp>(), IsEmpty());
  EXPECT_FALSE(page.IsPolling());
}

TEST_F(HangUpTest, OutsideASafeAreaOnlyTheConfirmStartsAndGivesUpTheShownRewards) {
  HangUpPage& page = OpenPage();
  safe = false;
  // Zeros put a list on show without setting the reward flag. With a positive amount the button
  // would claim instead of start.
  Push(Rewards({0, 0}));
  ASSERT_EQ(ctrl.Data().GetReward().size(), 2u);
  page.OnStartHangUp();
  ASSERT_NE(page.GetAlert(), nullptr);
  ui.FinishLoading(*page.GetAlert());
  Tap(page.GetAlert()->ui.Get("btn_cancel"));
  EXPECT_THAT(server.Take<CSStartHangUp>(), IsEmpty());
  EXPECT_EQ(ctrl.Data().GetReward().size(), 2u);  // A cancel loses nothing.

  page.OnStartHangUp();
  ui.FinishLoading(*page.GetAlert());
  Tap(page.GetAlert()->ui.Get("btn_OK"));
  // No area was chosen, so the request carries the first one's id.
  EXPECT_THAT(server.Take<CSStartHangUp>(), ElementsAre(Field(&CSStartHangUp::act_id, 1)));
  // The shown rewards go as soon as OK is pressed, before the server has answered.
  EXPECT_TRUE(ctrl.Data().GetReward().empty());
  EXPECT_TRUE(page.IsPolling());
}

TEST_F(HangUpTest, ClosingWhileHangingUpAsksToStopAndClaimFirst) {
  HangUpPage& page = OpenPage();
  WelfareView& view = welfare.View();
  // The server's answer alone puts the client into the hanging-up state; no button press is
  // needed.
  Push(SCStartHangUp{.hangUpAreaId = 1});
  view.OnCloseHandler();
  EXPECT_TRUE(view.IsOpen());
  ui.FinishLoading(*page.GetAlert());
  Tap(page.GetAlert()->ui.Get("btn_cancel"));
  EXPECT_TRUE(view.IsOpen());
  EXPECT_THAT(server.Take<CSStopHangUp>(), IsEmpty());

  view.OnCloseHandler();
  ui.FinishLoading(*page.GetAlert());
  Tap(page.GetAlert()->ui.Get("btn_OK"));
  // Stop and claim leave together, without waiting for the answer to the stop, and the view closes
  // at once.
  EXPECT_EQ(server.Take<CSStopHangUp>().size(), 1u);
  EXPECT_EQ(server.Take<CSGetRewadHangUp>().size(), 1u);
  EXPECT_FALSE(view.IsOpen());

  // Idle: closes at once.
  Push(SCStopHangUp{});
  ViewManager::Instance->Open(ViewName::Welfare, TabIndex::welfare_hangup);
  ui.Step();
  view.OnCloseHandler();
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(HangUpTest, TheLoginNoticeOpensThePageAndKeepsTheState) {
  // The notice carries no area, so it must not be taken for the start of a hang-up.
  Push(SCGetLoginHangUp{});
  EXPECT_TRUE(welfare.View().IsOpen());
  EXPECT_EQ(welfare.View().GetShowIndex(), TabIndex::welfare_hangup);
  EXPECT_EQ(ctrl.Data().GetHangUpState(), HangUpData::IDLE);
  EXPECT_EQ(ctrl.Data().GetNowHangUpId(), 0);
}

TEST_F(HangUpTest, TheBoostCellRestsWithoutABoostAndCountsARunningOneDown) {
  EXPECT_EQ(OpenPage().BuffTimeText(), Language::Text("HangUp", "notUse"));
  welfare.View().Close();
  ui.RunFor(6);  // Released: the next opening builds the page again.
  // The boost must be in the role's data before the page is built. 3725 seconds are 1 hour, 2
  // minutes and 5 seconds.
  role_data.role_vo.buff_list.push_back(
      {.effect_id = HangUpPage::STRONG_BUFF, .buff_time = {3725}, .arrived_at = Status.NowTime});
  HangUpPage& page = OpenPage();
  ui.RunFor(1.05);
  // 01:02:05 is left out of the pattern on purpose: after a little over a second the text must
  // have moved on from its first value.
  EXPECT_THAT(page.BuffTimeText(), testing::MatchesRegex("01:02:0[0-4]"));
}

}  // namespace
}  // namespace ostrel::test
