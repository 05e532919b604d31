/*
 * Drives the revelry event from end to end: server messages go in through the fake server, the
 * controller stores them in its data, and the tests read the reminder counts and the widgets that
 * follow from it. Taps travel the other way and are read back as the requests the server received.
 * The fixture builds the controller on a small fixed table, so expected numbers can be worked out
 * from Table(). View changes can lag behind a message, so the helpers run the UI briefly before
 * anything is asserted.
 */
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/funopen/FunOpen.h"
#include "client/game/serverrevelry/ServerRevelryActView.h"
#include "client/game/serverrevelry/ServerRevelryPages.h"
#include "client/game/serverrevelry/ServerReverlryDiscount.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/RemindManager.h"
#include "client/ports/RechargePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The server clock and the device clock are set far apart on purpose of telling them apart: the
// event's remaining time is measured against the first, today's online time against the second,
// and a mix-up would give a wildly different number.
constexpr int64_t NOW = 500'000'000;
constexpr int64_t DEVICE_NOW = 1'800'000'000;
constexpr int BOSS_A = 2167;
constexpr int BOSS_B = 2168;

// Builds an award without a job entry, which the monster tab shows whatever the role's profession.
Json Award(int id, int count) {
  return Json::Object({{"type", 0}, {"id", id}, {"count", count}, {"bind", 1}});
}
Json Need(int id, int count) {
  return Json::Object({{"id", id}, {"count", count}});
}
// A price in yuanbao with a single award; the recharge tabs and the discount gifts share this
// shape.
Json Gift(int yuanbao, int id) {
  return Json::Object({{"yuanbao", yuanbao}, {"awards", Json::Array({Award(id, 1)})}});
}

// Two exchange rows (5 + 5, and 1), four online rows of 3600 to 14400 seconds, three rows on each recharge
// tab, the discount gifts of three days (three gifts, one, none) and monster rewards for professions 1 and 2.
SeverRevelryActConfig Table() {
  Json online = Json::Array();
  for (const int seconds : {3600, 7200, 10800, 14400})
    online.Push(Json::Object({{"onlineTime", seconds}, {"award", Json::Array({Award(1073, 1)})}}));
  // Both recharge tabs use these same rows, with targets 100, 500 and 2000.
  const Json charge = Json::Array({Gift(100, 1073), Gift(500, 1320), Gift(2000, 1001)});
  return SeverRevelryActConfig::FromJson(Json::Object(
      {{"bossJizi",
        Json::Array({Json::Object({{"index", 1},
                                   {"awardItem", Json::Array({Award(601, 1)})},
                                   {"needItems", Json::Array({Need(BOSS_A, 5), Need(BOSS_B, 5)})}}),
                     Json::Object({{"index", 2},
                                   {"awardItem", Json::Array({Award(601, 2)})},
                                   {"needItems", Json::Array({Need(BOSS_A, 1)})}})})},
       {"onlineAward", online},
       {"singleRecharge", charge},
       {"leijiReCharge", charge},
       {"discountGift",
        Json::Array({Json::Array({Gift(68, 561), Gift(128, 989), Gift(288, 601)}),
                     Json::Array({Gift(68, 561), Gift(128, 989), Gift(288, 601)}), Json::Array()})},
       {"flushMonCfg",
        Json::Object(
            {{"award", Json::Array({Json::Object({{"type", 0}, {"id", 3001}, {"count", 1}, {"job", 1}}),
                                    Json::Object({{"type", 0}, {"id", 3011}, {"count", 1}, {"job", 2}}),
                                    Award(989, 1)})}})}}));
}

// Counts the recharge prompts instead of showing them, so a test can tell a plain claim from one
// that also offers a recharge.
struct FakeRecharge : RechargePort {
  void ShowAddYBTips() override { ++offers; }
  int offers = 0;
  Binding binding{*this};
};

class ServerRevelryTest : public testing::Test {
 protected:
  ServerRevelryTest() {
    // The members, the controller included, are already built when this body runs, so the
    // heartbeat reaches a complete set of objects.
    server.Push(SCHeartBeatAck{.server_time = NOW});
    WallClock::Instance->SetTime(DEVICE_NOW);
    // Profession 1 selects award 3001 over 3011 in the monster table.
    role.SetAttr(OBJ_ATTR::ACTOR_PROF, 1);
  }

  // The message fields are narrower than the parameters: end must fit in 32 unsigned bits and
  // state in 8, or the casts cut them.
  void State(int64_t end, int state) {
    SCServerRevelryState message;
    message.endTime = static_cast<uint32_t>(end);
    message.state = static_cast<uint8_t>(state);
    server.Push(message);
  }
  // Takes pairs of item id and count, one stack for each. It only fills the list; a test that
  // wants a change announced calls NoticeItemChange itself.
  void Bag(std::vector<std::pair<int, int>> stacks) {
    std::vector<ItemRecord> records;
    // Numbered from 1 so that each stack has an identity of its own, even if two hold the same
    // item.
    uint64_t series = 1;
    for (const auto& [id, num] : stacks)
      records.push_back(
          {.series = Identity{.bits = series++}, .item_id = static_cast<uint16_t>(id), .num = num});
    bag.SetDataList(records);
  }
  // Without an index the view chooses its own first tab. Loading has to finish before widgets are
  // looked up, and the short run lets pending refreshes reach them.
  void Open(std::optional<int> index = {}) {
    ViewManager::Instance->Open(ViewName::ServerRevelryAct, index);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  void OpenTab(int index) {
    // The toggle is looked up by the TabIndex value itself, not by its position on the bar.
    Tap(*View().GetTabbar()->GetToggle(index));
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  void OpenDiscount() {
    // Opens the view by name through ViewManager, so the unlock rule for links plays no part here.
    ViewManager::Instance->Open(ViewName::CommonDiscountView);
    ui.FinishLoading(ctrl.DiscountView());
    ui.RunFor(0.1);
  }
  // Sends a discount block alone, under type 5. Both numbers count from 1: index is the gift on
  // offer, and one past the last gift means that all are bought.
  void Discount(int index, int day) {
    server.Push(SCServerRevelryData{
        .actType = 5,
        .discount = RevelryDiscount{.index = static_cast<uint8_t>(index), .day = static_cast<uint8_t>(day)}});
    ui.RunFor(0.1);
  }
  static int Remind(std::string_view name) { return RemindManager::Instance->GetRemind(name); }
  // Lists the types asked for since the last call, in sending order. Take removes what it returns,
  // so a second call sees only newer requests.
  std::vector<int> InfoTypes() {
    std::vector<int> types;
    for (const CSReqServerRevelryInfo& sent : server.Take<CSReqServerRevelryInfo>())
      types.push_back(sent.actType);
    return types;
  }
  ServerRevelryActData& Data() { return ctrl.Data(); }
  ServerRevelryActView& View() { return ctrl.View(); }
  ServerReverlryDiscount& DiscountView() { return ctrl.DiscountView(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeRecharge recharge;
  ItemData bag{ItemData::Requests{}};
  TimeCtrl time;
  // Declared last, so the UI, server, role, items, bag and clock are built before the controller
  // and destroyed after it.
  ServerRevelryActCtrl ctrl{Table()};
};

// The state and the end time are taken separately. An end time in the past does not close the
// event, and one in the future does not keep it open once state 0 arrives.
TEST_F(ServerRevelryTest, TheOpenStateIsTheLastStateZeroOrOneWhateverTheEndTime) {
  EXPECT_FALSE(Data().GetIsOpen());
  State(NOW + 600, 1);
  EXPECT_TRUE(Data().GetIsOpen());
  State(NOW - 60, 2);  // Not a state: still open, with the new end time.
  EXPECT_TRUE(Data().GetIsOpen());
  // The remaining time is the end minus the server clock and is not held at zero.
  EXPECT_EQ(Data().GetRemainTime(), -60);
  State(NOW + 600, 0);
  EXPECT_FALSE(Data().GetIsOpen());
}

// Type 0 carries several blocks in one message, and each must land in its own place.
TEST_F(ServerRevelryTest, AnInfoOfAllTypesStoresTheBlocksCountsTheDotsAndSetsTheDiscount) {
  server.Push(SCServerRevelryData{
      .actType = 0,
      .online = OnlineRewardList{.onlineTime = 7300, .flag_list = {1, 0, 0, 0}},
      .single_recharge = RevelrySingleRecharge{{ServerRevelryFlag::CanDrawFlag}},
      .cumulative_recharge =
          RevelryCumulativeRecharge{.total_charge_num = 600, .data = {ServerRevelryFlag::ArleadyDrawFlag}},
      .discount = RevelryDiscount{.index = 2, .day = 4}});
  // 7300 seconds passes the rows of 3600 and 7200, but the first is flagged as claimed, which
  // leaves one to count.
  EXPECT_EQ(Remind(RemindName::ServerRevelryOnlineReward), 1);
  EXPECT_EQ(Remind(RemindName::ServerRevelryAloneCharge), 1);
  // The one accumulated row is already drawn, so a total of 600 raises no dot.
  EXPECT_EQ(Remind(RemindName::ServerRevelryTotalCharge), 0);
  // Recharge blocks are looked up by their act type; 4 is the accumulated one.
  ASSERT_NE(Data().GetChargeBlock(4), nullptr);
  EXPECT_EQ(Data().GetChargeBlock(4)->total_charge_num, 600);
  EXPECT_EQ(Data().GetDiscountIndex(), 2);
  EXPECT_EQ(Data().GetDisCountDay(), 4);

  server.Push(SCServerRevelryData{.actType = 6});  // Changes nothing.
  EXPECT_EQ(Data().GetDisCountDay(), 4);
  EXPECT_EQ(Remind(RemindName::ServerRevelryOnlineReward), 1);
}

// Days 3 and 4 share a picture, as do 5 and 6. Days outside 1 to 6, such as 0 and 7, fall back to
// the picture of day 1.
TEST_F(ServerRevelryTest, TheDiscountIconsPictureFollowsTheDay) {
  const std::pair<int, std::string_view> cases[] = {{1, "86"}, {2, "87"}, {3, "88"}, {4, "88"},
                                                    {5, "74"}, {6, "74"}, {7, "86"}, {0, "86"}};
  for (const auto& [day, res] : cases) EXPECT_EQ(ServerRevelryActCtrl::IconResOfDay(day), res) << day;
  EXPECT_EQ(Data().GetDisCountDay(), 1);  // Before any discount block.
  EXPECT_EQ(Data().GetDiscountIndex(), std::nullopt);
}

// Online time is the reported value plus what the device clock has advanced since the block came.
// Here 3500 + 100 = 3600, which just reaches the first row, so the limit itself counts as reached.
// No new message is needed for the row to become claimable.
TEST_F(ServerRevelryTest, AnOnlineRowTurnsClaimableAsTheDeviceClockPassesItsTime) {
  server.Push(SCServerRevelryData{.actType = 2,
                                  .online = OnlineRewardList{.onlineTime = 3500, .flag_list = {0, 0, 0, 0}}});
  EXPECT_EQ(Remind(RemindName::ServerRevelryOnlineReward), 0);
  WallClock::Instance->SetTime(DEVICE_NOW + 100);
  EXPECT_EQ(Data().GetTodayOnlineTime(DEVICE_NOW + 100), 3600);
  const auto rows = Data().SortOnlineData(DEVICE_NOW + 100);
  ASSERT_TRUE(rows);
  EXPECT_EQ(Data().GetRemindGroup(TabIndex::server_revelry_online_polite), 1);
  // A flag list shorter than the rows: the rows without a flag are not claimable.
  server.Push(SCServerRevelryData{.actType = 2,
                                  .online = OnlineRewardList{.onlineTime = 20000, .flag_list = {1, 0}}});
  // 20000 seconds passes all four rows. Row 1 is claimed and rows 3 and 4 have no flag, so only
  // row 2 counts.
  EXPECT_EQ(Remind(RemindName::ServerRevelryOnlineReward), 1);
}

// The type asked for is the act type of the tab, with 0 meaning all types. The stored current type
// follows the last tab shown.
TEST_F(ServerRevelryTest, EachShownTabAsksForItsTypeAndTheMonsterTabForAll) {
  Open();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::server_revelry_collect_boss);
  EXPECT_THAT(InfoTypes(), ElementsAre(1));
  OpenTab(TabIndex::server_revelry_monster);
  OpenTab(TabIndex::server_revelry_online_polite);
  // The earlier 1 is absent because the call above already took it.
  EXPECT_THAT(InfoTypes(), ElementsAre(0, 2));
  EXPECT_EQ(Data().GetCurServerActType(), 2);
}

TEST_F(ServerRevelryTest, TheExchangeRowsCountTheBagAndAlwaysSendTheirExchange) {
  Bag({{BOSS_A, 3}});
  bag.NoticeItemChange({.change_type = ITEM_CHANGE_TYPE::CHANGE, .item_id = BOSS_A});
  Open();
  ListOf<BossCollectChangeRender>* rows = View().BossPage().GetList();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetCount(), 2);
  const auto need_text = [&](int row, int need) {
    // Rows and needs count from 1 here, in the table's order.
    return rows->GetItemAt(row)->GetNeeds()->GetItemAt(need)->ui.Rich("rich_collect").getString();
  };
  EXPECT_EQ(need_text(1, 1), "3/5");
  // The owned count is shown in full, not cut to the need.
  EXPECT_EQ(need_text(2, 1), "3/1");
  // Row 1 needs 5 of both items and row 2 needs 1 of the first, so 3 of the first satisfies row 2
  // alone.
  EXPECT_EQ(Remind(RemindName::ServerRevelryCollectBoss), 1);
  // Discards whatever was sent so far, so that the check below sees only the request from the tap.
  server.Take<CSReqServerRevelryOperator>();
  Tap(rows->GetItemAt(1)->ui.Button("btn_boss_collect"));  // Not enough: sent all the same.
  EXPECT_THAT(server.Take<CSReqServerRevelryOperator>(),
              ElementsAre(testing::AllOf(Field(&CSReqServerRevelryOperator::actType, 1),
                                         Field(&CSReqServerRevelryOperator::index, 1))));
  // Five and five make row 1 count; a change of an item no row needs refreshes nothing.
  Bag({{BOSS_A, 5}, {BOSS_B, 5}});
  // Read before the burst, because only the difference shows how many refreshes the ten changes
  // caused.
  const int64_t before = ctrl.GetCollectBossFlushes();
  for (int i = 0; i < 10; ++i)
    bag.NoticeItemChange({.change_type = ITEM_CHANGE_TYPE::CHANGE, .item_id = BOSS_B, .index = i});
  // The refresh is delayed and merges the changes that arrive meanwhile; without this wait the old
  // texts would still be read.
  ui.RunFor(0.1);
  EXPECT_EQ(Remind(RemindName::ServerRevelryCollectBoss), 2);
  EXPECT_EQ(rows->GetItemAt(1)->GetNeeds()->GetItemAt(1)->ui.Rich("rich_collect").getString(), "5/5");
  const int64_t flushes = ctrl.GetCollectBossFlushes();
  EXPECT_EQ(flushes, before + 1);  // A burst of changes refreshes once.
  bag.NoticeItemChange({.change_type = ITEM_CHANGE_TYPE::CHANGE, .item_id = 1073});
  ui.RunFor(0.1);
  EXPECT_EQ(ctrl.GetCollectBossFlushes(), flushes);
}

// 7300 seconds puts three looks side by side: row 1 is claimed, row 2 at 7200 can be claimed, and
// row 3 at 10800 is not reached.
TEST_F(ServerRevelryTest, OnlineRowsShowTheStampTheGlowOrAGreyButton) {
  server.Push(SCServerRevelryData{.actType = 2,
                                  .online = OnlineRewardList{.onlineTime = 7300, .flag_list = {1, 0, 0, 0}}});
  Open(TabIndex::server_revelry_online_polite);
  ListOf<ServerOnlineRewardRender>* rows = View().OnlinePage().GetList();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetCount(), 4);
  EXPECT_TRUE(rows->GetItemAt(1)->ui.Image("img_reward_state").isVisible());
  // A claimed row hides its button, while a row not reached yet keeps it visible but disabled.
  EXPECT_FALSE(rows->GetItemAt(1)->ui.Button("btn_getReward").isVisible());
  EXPECT_TRUE(rows->GetItemAt(2)->Glow().IsShown());
  EXPECT_TRUE(rows->GetItemAt(2)->ui.Button("btn_getReward").isEnabled());
  EXPECT_FALSE(rows->GetItemAt(3)->ui.Button("btn_getReward").isEnabled());
  // 7300 = 2 × 3600 + 1 × 60 + 40, hence 02:01:40.
  EXPECT_THAT(View().ui.Rich("rich_onlineTime").getString(), HasSubstr("02:01:40"));
  server.Take<CSReqServerRevelryOperator>();
  Tap(rows->GetItemAt(2)->ui.Button("btn_getReward"));
  EXPECT_THAT(server.Take<CSReqServerRevelryOperator>(),
              ElementsAre(testing::AllOf(Field(&CSReqServerRevelryOperator::actType, 2),
                                         Field(&CSReqServerRevelryOperator::index, 2))));
}

// Link type 516 leads straight to the single recharge tab. The three flags give three looks, and
// only a press on a row flagged NoCanDrawFlag adds the recharge prompt.
TEST_F(ServerRevelryTest, RechargeRowsFollowTheirFlagsAndAPlainPressOffersARecharge) {
  RichTextUtil::DoByLinkType(516);
  ui.FinishLoading(View());
  ui.RunFor(0.1);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), TabIndex::server_revelry_alone_charge);
  ListOf<ServerRevelryAloneChargeRender>* rows = View().AlonePage().GetList();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetCount(), 3);
  // Before any block: plain buttons, and a press sends the claim without the prompt.
  server.Take<CSReqServerRevelryOperator>();
  Tap(rows->GetItemAt(3)->ui.Button("btn_draw_btn"));
  // With no block there is no flag to say the target is missed, so the claim goes out alone.
  EXPECT_EQ(server.Take<CSReqServerRevelryOperator>().size(), 1u);
  EXPECT_EQ(recharge.offers, 0);

  using enum ServerRevelryFlag;
  server.Push(SCServerRevelryData{
      .actType = 3, .single_recharge = RevelrySingleRecharge{{ArleadyDrawFlag, CanDrawFlag, NoCanDrawFlag}}});
  ui.RunFor(0.1);
  EXPECT_TRUE(rows->GetItemAt(1)->ui.Image("img_draw").isVisible());
  EXPECT_FALSE(rows->GetItemAt(1)->ui.Button("btn_draw_btn").isVisible());
  EXPECT_TRUE(rows->GetItemAt(2)->Glow().IsShown());
  EXPECT_FALSE(rows->GetItemAt(3)->Glow().IsShown());
  EXPECT_TRUE(rows->GetItemAt(3)->ui.Button("btn_draw_btn").isVisible());
  // This press does two things: it sends the claim for row 3 and raises the recharge prompt.
  Tap(rows->GetItemAt(3)->ui.Button("btn_draw_btn"));
  EXPECT_THAT(server.Take<CSReqServerRevelryOperator>(),
              ElementsAre(testing::AllOf(Field(&CSReqServerRevelryOperator::actType, 3),
                                         Field(&CSReqServerRevelryOperator::index, 3))));
  EXPECT_EQ(recharge.offers, 1);

  // A shorter flag list: the rows without a flag keep their look.
  server.Push(SCServerRevelryData{.actType = 3, .single_recharge = RevelrySingleRecharge{{ArleadyDrawFlag}}});
  ui.RunFor(0.1);
  // Row 2 glowed after the previous block and has no flag in this one, so the glow stays.
  EXPECT_TRUE(rows->GetItemAt(2)->Glow().IsShown());
}

// No block and a block with a total of 0 are different cases: the first leaves the text empty, the
// second writes the zero.
TEST_F(ServerRevelryTest, TheAccumulatedTabWritesTheTotalOnlyOnceThereIsABlock) {
  Open(TabIndex::server_revelry_total_charge);
  EXPECT_EQ(View().ui.Rich("rich_total_charge_num").getString(), "");
  server.Push(SCServerRevelryData{.actType = 4,
                                  .cumulative_recharge = RevelryCumulativeRecharge{.total_charge_num = 0}});
  ui.RunFor(0.1);
  EXPECT_THAT(View().ui.Rich("rich_total_charge_num").getString(), HasSubstr("0"));
  ListOf<ServerRevelryTotalChargeRender>* rows = View().TotalPage().GetList();
  ASSERT_NE(rows, nullptr);
  // Row 2 of the shared recharge table has the target 500.
  EXPECT_THAT(rows->GetItemAt(2)->ui.Rich("rich_charge_target").getString(), HasSubstr("500"));
}

TEST_F(ServerRevelryTest, TheMonsterTabShowsTheRewardsOfTheRolesProfession) {
  Open(TabIndex::server_revelry_monster);
  OperateActTwoCellRow* row = View().MonsterPage().GetRow();
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->GetList(), nullptr);
  std::vector<int> ids;
  for (const AnyValue& entry : row->GetList()->GetDataList())
    ids.push_back(entry.As<Json>()->operator[]("id").AsInt());
  // 3011 belongs to profession 2 and is left out; 989 has no job and is kept, in table order.
  EXPECT_THAT(ids, ElementsAre(3001, 989));  // The main role's profession is 1.
}

TEST_F(ServerRevelryTest, TheCountdownShowsTheDaysLeftAsTheOtherEventsDo) {
  State(NOW + 90061, 1);  // One day, one hour, one minute and one second.
  Open();
  // Gives the countdown time to write its text. A second less leaves 90060, still one day and one
  // hour, so the checks do not depend on it.
  ui.RunFor(1.0);
  const std::string shown = View().ui.Rich("rich_common_remTime").getString();
  EXPECT_THAT(shown, HasSubstr("1天1时"));
  // 90061 seconds is also 25 whole hours, which is what would appear if the days were not split
  // off.
  EXPECT_THAT(shown, Not(HasSubstr("25时")));
}

// The gift shown follows the index: 1 shows the first gift for sale, and 4, one past the three
// gifts, shows the last one as bought. The day selects the list of gifts and the painting.
TEST_F(ServerRevelryTest, TheDiscountShowsTheGiftOnOfferOrTheLastBoughtOrNothing) {
  Discount(1, 2);
  OpenDiscount();
  ASSERT_NE(DiscountView().GetList(), nullptr);
  // Reads the list anew at each call, so it can be used after every message.
  const auto shown = [&] {
    std::vector<int> ids;
    for (const AnyValue& entry : DiscountView().GetList()->GetDataList())
      ids.push_back(entry.As<Json>()->operator[]("id").AsInt());
    return ids;
  };
  // The same button is held through all the messages below, so its state must be updated in place.
  XButton& buy = DiscountView().ui.Button("btn_draw_btn");
  EXPECT_THAT(shown(), ElementsAre(561));
  EXPECT_TRUE(buy.isEnabled());
  EXPECT_EQ(buy.getTitleText(), "购买");
  EXPECT_EQ(DiscountView().ui.Text("lbl_consume_yb").getString(), "仅需68元宝即可购买第1个礼包");
  // Day 2 uses the painting discount4; day 3 uses discount5.
  EXPECT_THAT(DiscountView().ui.Image("discount_bg").getTexturePath(), HasSubstr("discount4"));
  server.Take<CSReqServerRevelryOperator>();
  Tap(buy);
  EXPECT_THAT(server.Take<CSReqServerRevelryOperator>(),
              ElementsAre(Field(&CSReqServerRevelryOperator::actType, 5)));

  Discount(4, 2);  // All three bought.
  EXPECT_THAT(shown(), ElementsAre(601));
  // Title and enabled state change together, so a finished list cannot be bought from by a tap.
  EXPECT_FALSE(buy.isEnabled());
  EXPECT_EQ(buy.getTitleText(), "已购买");
  EXPECT_EQ(DiscountView().ui.Text("lbl_consume_yb").getString(), "仅需288元宝即可购买第3个礼包");

  // A day whose list is empty is a day without gifts, as is a day past the table.
  for (const int day : {3, 9}) {
    Discount(1, day);
    EXPECT_THAT(shown(), IsEmpty()) << day;
    EXPECT_FALSE(buy.isEnabled()) << day;
    EXPECT_EQ(buy.getTitleText(), "已购买") << day;
    EXPECT_EQ(DiscountView().ui.Text("lbl_consume_yb").getString(), "") << day;
  }
  // Day 3 has a list, though an empty one: its painting shows, and day 9, past the table, keeps it.
  EXPECT_THAT(DiscountView().ui.Image("discount_bg").getTexturePath(), HasSubstr("discount5"));
}

}  // namespace
}  // namespace ostrel::test

namespace ostrel::test {
namespace {

// Links 515, 516 and 517 lead to the discount, the single recharge tab and the accumulated tab.
// With a FunOpen present, the event links wait for state 1, while the discount link stays shut
// even with a gift on offer.
TEST_F(ServerRevelryTest, TheUnlockRuleOpensTheEventWhileItIsOnAndNeverTheDiscount) {
  // Its presence is what brings the rule into force, even with no rows: the recharge test above
  // builds none, and its link opens the view before any state has arrived.
  FunOpen fun_open{std::vector<FunOpenRow>{}};
  RichTextUtil::DoByLinkType(517);
  ui.RunFor(0.1);
  EXPECT_FALSE(View().IsOpen());  // Not on yet.
  State(NOW + 600, 1);
  // The refused link is not remembered; it has to be followed again once the event is on.
  RichTextUtil::DoByLinkType(517);
  ui.FinishLoading(View());
  ui.RunFor(0.1);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), TabIndex::server_revelry_total_charge);
  Discount(1, 2);
  RichTextUtil::DoByLinkType(515);
  ui.RunFor(0.1);
  EXPECT_FALSE(DiscountView().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
