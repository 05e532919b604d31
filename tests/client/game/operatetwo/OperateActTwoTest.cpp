/*
 * Drives an event's controller with a small table and messages from a fake server, and checks its
 * data, red dots, pages and outgoing requests. actType picks the part of the event a message is
 * about: 1 login gift, 2 daily recharge, 3 continuous recharge, 4 ranking, 5 fashion shop, 6 gift
 * packs. Info messages may arrive before the state message that opens the event. CSOperateTwoAct
 * asks for a block, while CSReqOperateTwo claims or buys. Several tests take the earlier requests
 * from the server first, so that a check sees just what its own step has sent.
 */
#include "client/game/operatetwo/OperateActTwoCtrl.h"

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/operatetwo/OperateActTwoView.h"
#include "client/game/operatetwo/OperateTwoBossCollectPage.h"
#include "client/game/operatetwo/OperateTwoClaimPages.h"
#include "client/game/operatetwo/OperateTwoFashionPage.h"
#include "client/game/operatetwo/OperateTwoGiftPackPage.h"
#include "client/game/operatetwo/OperateTwoRankPage.h"
#include "client/game/operatetwo/OperateTwoShowcasePages.h"
#include "client/game/operatetwo/OperateTwoSuccessionPage.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/richtext/Links.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/Pictures.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int64_t NOW = 500'000'000;

Json Award(int id, int count) {
  return Json::Object({{"type", 0}, {"id", id}, {"count", count}, {"bind", 1}});
}

// A small table: ranks 1 to 3 ask 6000, 4000, 3000 and ranks 4 to 10 ask 5000 down to 1000; two exchange
// rows; three packs of 3, 1 and 1 levels.
OperateActConfig Table() {
  Json ranks = Json::Array();
  // The thresholds do not fall steadily: rank 4 asks more than rank 3. A player who misses a rank
  // may therefore have to drop several places before one fits, or find none.
  for (const int need : {6000, 4000, 3000, 5000, 5000, 3000, 2000, 2000, 1000, 1000})
    ranks.Push(Json::Object({{"needYb", need}, {"award", Json::Array({Award(561, 1)})}}));
  // level is shared by the packs; last is dearer (298 against 98), so a check of the price tells
  // which level is on show.
  Json level = Json::Object({{"originalYb", 300}, {"needYb", 98}, {"awards", Json::Array({Award(561, 2)})}});
  Json last = Json::Object({{"originalYb", 900}, {"needYb", 298}, {"awards", Json::Array({Award(989, 1)})}});
  // Several sizes matter to the tests. The first grade of conRecharge has two days, fewer than the
  // server later sends. treasureShowCfg has ten prizes for eight places. The two bossJizi rows
  // both need item 561, 3 and 5 of it, and row 1 also needs one 989.
  return OperateActConfig::FromJson(Json::Object(
      {{"loginGift", Json::Array({Award(561, 1)})},
       {"dailyRecharge",
        Json::Object({{"limitCount", 5000}, {"yaunbao", 20000}, {"awards", Json::Array({Award(561, 1)})}})},
       {"consumeRank", Json::Object({{"awards", Json::Object({{"needYb", 100}, {"award", Json::Array()}})},
                                     {"rankAward", ranks}})},
       {"conRecharge", Json::Array({Json::Object({{"needRecharge", 20000},
                                                  {"awards", Json::Array({Json::Array({Award(561, 1)}),
                                                                          Json::Array({Award(561, 2)})})}}),
                                    Json::Object({{"needRecharge", 50000}, {"awards", Json::Array()}})})},
       {"treasureShowCfg",
        Json::Array({Award(561, 1), Award(561, 2), Award(561, 3), Award(561, 4), Award(561, 5), Award(561, 6),
                     Award(561, 7), Award(561, 8), Award(561, 9), Award(561, 10)})},
       {"fashionShop",
        Json::Array({Json::Object({{"index", 1}, {"item", Json::Array({Award(561, 1)})}, {"needYb", 10}}),
                     Json::Object({{"index", 2}, {"item", Json::Array({Award(561, 1)})}, {"needYb", 20}}),
                     Json::Object({{"index", 3}, {"item", Json::Array({Award(561, 1)})}, {"needYb", 30}})})},
       {"giftShop",
        Json::Array({Json::Array({level, level, last}), Json::Array({level}), Json::Array({level})})},
       {"bossJizi",
        Json::Array(
            {Json::Object({{"index", 1},
                           {"awardItem", Json::Array({Award(601, 1)})},
                           {"needItems", Json::Array({Json::Object({{"id", 561}, {"count", 3}}),
                                                      Json::Object({{"id", 989}, {"count", 1}})})}}),
             Json::Object({{"index", 2},
                           {"awardItem", Json::Array({Award(601, 1)})},
                           {"needItems", Json::Array({Json::Object({{"id", 561}, {"count", 5}})})}})})}}));
}

class OperateActTwoTest : public testing::Test {
 protected:
  OperateActTwoTest() { server.Push(SCHeartBeatAck{.server_time = NOW}); }

  void State(int64_t end, int state) {
    SCOPerateTwoState message;
    message.endTime = static_cast<uint32_t>(end);
    message.state = static_cast<uint8_t>(state);
    server.Push(message);
  }
  // Each stack gets its own series number, counted from 1, so two stacks of one item stay
  // distinct. Ids are cut to 16 bits and must stay below 65536.
  void Bag(std::vector<std::pair<int, int>> stacks) {
    std::vector<ItemRecord> records;
    uint64_t series = 1;
    for (const auto& [id, num] : stacks)
      records.push_back(
          {.series = Identity{.bits = series++}, .item_id = static_cast<uint16_t>(id), .num = num});
    bag.SetDataList(records);
  }
  void Open(std::optional<int> index = {}) {
    ViewManager::Instance->Open(ViewName::OperateTwo, index);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  // Reads the count held by the manager; ctrl.GetRemindNum, used once below, asks the controller
  // directly.
  static int Remind(std::string_view name) { return RemindManager::Instance->GetRemind(name); }
  OperateActTwoData& Data() { return ctrl.Data(); }
  OperateActTwoView& View() { return ctrl.View(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  ItemData bag{ItemData::Requests{}};
  TimeCtrl time;
  OperateActTwoCtrl ctrl{Table()};
};

TEST_F(OperateActTwoTest, TheOpenFlagIsTheLastStateWhateverTheEndTime) {
  EXPECT_FALSE(Data().GetIsOpen());
  State(NOW - 60, 1);  // Already past: still open until the server says 0.
  EXPECT_TRUE(Data().GetIsOpen());
  // The time left is not held at zero here: end minus server time gives -60.
  EXPECT_EQ(Data().GetRemainTime(), -60);
  State(NOW + 60, 7);  // Not a state: the flag stays.
  EXPECT_TRUE(Data().GetIsOpen());
  Open();
  EXPECT_TRUE(View().IsOpen());
  State(NOW + 60, 0);
  EXPECT_FALSE(Data().GetIsOpen());
  EXPECT_TRUE(View().IsOpen());  // The window stays open.
}

TEST_F(OperateActTwoTest, TheDailyRewardAndItsRedDotNeedTodaysRechargeAtTheThreshold) {
  // The stored flag and today's sum decide together. With CanDrawFlag, 4999 stays at 0 and 5000,
  // the table's limitCount, gives 1, so the limit itself is enough. Under NoCanDrawFlag even 9000
  // gives 0. A claimed reward gives 2 and no dot, and an unknown flag gives no state at all.
  const struct {
    OperateTwoFlag stored;
    uint32_t today;
    std::optional<int> state;
    int dot;
  } cases[] = {{OperateTwoFlag::CanDrawFlag, 4999, 0, 0},
               {OperateTwoFlag::CanDrawFlag, 5000, 1, 1},
               {OperateTwoFlag::NoCanDrawFlag, 9000, 0, 0},
               {OperateTwoFlag::ArleadyDrawFlag, 9000, 2, 0},
               {static_cast<OperateTwoFlag>(5), 9000, std::nullopt, 0}};
  for (const auto& c : cases) {
    server.Push(SCOperateTwoInfo{.actType = 2, .drType = c.stored, .today_charge_count = c.today});
    EXPECT_EQ(Data().GetDailyRechargeDrawFlag(), c.state) << c.today;
    EXPECT_EQ(Remind(RemindName::OperateTwoEveryCharge), c.dot) << c.today;
  }
}

TEST_F(OperateActTwoTest, OnlyAClaimedLoginGiftClearsItsRedDot) {
  EXPECT_EQ(ctrl.GetRemindNum(RemindName::OperateTwoLogin), 1);  // Before any data: claimable.
  server.Push(SCOperateTwoInfo{.actType = 1, .lgType = OperateTwoFlag::NoCanDrawFlag});
  EXPECT_EQ(Remind(RemindName::OperateTwoLogin), 1);
  server.Push(SCOperateTwoInfo{.actType = 1, .lgType = OperateTwoFlag::ArleadyDrawFlag});
  EXPECT_EQ(Remind(RemindName::OperateTwoLogin), 0);
  EXPECT_EQ(Data().GetLoginGiftFetchFlag(), OperateTwoFlag::ArleadyDrawFlag);
}

TEST_F(OperateActTwoTest, OnlyARiseOfTheIngotsWhileOpenAsksForTheDailyBlock) {
  // A rise while the event is closed asks for nothing, but 100 is still remembered: the 90 that
  // follows counts as a fall.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 100);  // Closed.
  EXPECT_THAT(server.Take<CSOperateTwoAct>(), IsEmpty());
  State(NOW + 600, 1);
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 90);
  EXPECT_THAT(server.Take<CSOperateTwoAct>(), IsEmpty());
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 200);
  EXPECT_THAT(server.Take<CSOperateTwoAct>(), ElementsAre(Field(&CSOperateTwoAct::actType, 2)));
}

TEST_F(OperateActTwoTest, PlayersDropToTheFirstRankWhoseThresholdTheyReach) {
  // Despite its name this call returns the rows; before a ranking arrives it returns nothing,
  // which differs from ten empty rows.
  EXPECT_FALSE(Data().SetConsumeRankInfo().has_value());
  server.Push(SCOperateTwoInfo{
      .actType = 4,
      .ranking = OperateTwoRanking{
          .canGet = 1, .countNum = 4000, .flat_list = {{"A", 4000}, {"B", 3500}, {"C", 100}}}});
  // A has 4000: rank 1 asks 6000, so A drops to rank 2. B has 3500 and fits rank 3 at 3000. C has
  // 100, less than the 1000 that the last ranks ask, so C gets no row. The result still has ten
  // rows, with no roleInfo in the vacant ones.
  const std::optional<std::vector<ConsumeRankRow>> rows = Data().SetConsumeRankInfo();
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 10u);
  std::vector<std::string> holders;
  for (const ConsumeRankRow& row : *rows) holders.push_back(row.roleInfo ? row.roleInfo->name : "-");
  EXPECT_THAT(holders, ElementsAre("-", "A", "B", "-", "-", "-", "-", "-", "-", "-"));
  EXPECT_EQ(Remind(RemindName::OperateTwoConsumeRank), 1);
}

TEST_F(OperateActTwoTest, TheBossCollectDotCountsCoveredRowsAndABurstOfBagChangesFlushesOnce) {
  Bag({{561, 5}, {989, 1}});
  ui.RunFor(0.1);
  // Row 1 needs 3 of item 561 and one 989, row 2 needs 5 of 561. With 5 and 1 in the bag both
  // count, since each row is checked against the whole bag and the 3 are not taken away first. The
  // data gets the amounts through the callback.
  EXPECT_EQ(Data().IsShowCollectBossRedDot([this](int id) { return bag.GetItemNumInBagById(id); }), 2);
  // Read after a first run of frames, so work left over from filling the bag is not counted.
  const int64_t before = ctrl.GetCollectBossFlushes();
  // The notices come before any frame runs; the flush waits for the frames and so covers the 100
  // of them together.
  for (int i = 0; i < 100; ++i)
    bag.NoticeItemChange({.change_type = ITEM_CHANGE_TYPE::CHANGE, .item_id = 561, .index = i});
  ui.RunFor(0.1);
  EXPECT_EQ(ctrl.GetCollectBossFlushes(), before + 1);
  bag.NoticeItemChange({.change_type = ITEM_CHANGE_TYPE::CHANGE, .item_id = 1001});  // Needed by no row.
  ui.RunFor(0.1);
  EXPECT_EQ(ctrl.GetCollectBossFlushes(), before + 1);
  EXPECT_EQ(Remind(RemindName::OperateTwoCollectBoss), 2);
}

TEST_F(OperateActTwoTest, OpeningSendsNothingAndTheStripAsksForTheRankingAtEachChange) {
  State(NOW + 600, 1);
  server.Take<CSOperateTwoAct>();
  Open();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::operate_two_login);
  EXPECT_THAT(server.Take<CSOperateTwoAct>(), IsEmpty());
  ScrollTabbar* strip = View().GetTabbar();
  ASSERT_NE(strip, nullptr);
  // The five taps give three requests: the ranking asks (4), a second tap on the same tab is no
  // change, login asks nothing, coming back to the ranking asks again (4), and the continuous
  // recharge asks for its own block (3).
  for (const int tab :
       {TabIndex::operate_two_consume_rank, TabIndex::operate_two_consume_rank, TabIndex::operate_two_login,
        TabIndex::operate_two_consume_rank, TabIndex::operate_two_continue_charge}) {
    Tap(*strip->GetToggle(tab));
    ui.RunFor(0.1);
  }
  EXPECT_THAT(server.Take<CSOperateTwoAct>(),
              ElementsAre(Field(&CSOperateTwoAct::actType, 4), Field(&CSOperateTwoAct::actType, 4),
                          Field(&CSOperateTwoAct::actType, 3)));
}

TEST_F(OperateActTwoTest, TheGiftLinkOpensThePacksWithoutTheTopAreaAndASoldOutPackCannotBeBought) {
  State(NOW + 600, 1);
  // The first two values are the levels that packs 1 and 2 are at, counted from 1. Pack 1 has
  // three levels, so 4 is past its last one; pack 2 is at level 1 of 1 and can still be bought.
  server.Push(SCOperateTwoInfo{.actType = 6, .gift_shop = FlagList{{4, 1, 0}}});
  server.Take<CSOperateTwoAct>();
  RichTextUtil::DoByLinkType(514);
  ui.FinishLoading(View());
  ui.RunFor(0.2);
  ASSERT_TRUE(View().IsOpen());
  EXPECT_EQ(View().GetShowIndex(), TabIndex::operate_two_best_gift);
  EXPECT_FALSE(View().ui.Layout("layout_common_top").isVisible());
  EXPECT_THAT(server.Take<CSOperateTwoAct>(), IsEmpty());
  ListOf<ProfusionPackListRender>* cards = View().GiftPage().GetCards();
  ASSERT_NE(cards, nullptr);
  ui.RunFor(0.2);
  ASSERT_NE(cards->GetItemAt(1), nullptr);
  // Pack 1 (3 levels, value 4) is sold out: last level's prices, the mark, the button off.
  EXPECT_TRUE(cards->GetItemAt(1)->ShowsSoldOut());
  // The selection starts on pack 1 even though it is sold out, so the buy button is off until
  // another card is tapped.
  EXPECT_TRUE(cards->GetItemAt(1)->IsSelect());
  EXPECT_FALSE(View().ui.Button("btn_profusion_buy").isEnabled());
  EXPECT_TRUE(ShowsText("现价：298"));
  // Pack 2 is bought at its level; the selection outlives a closing of the window.
  Tap(*cards->GetItemAt(2)->GetView());
  EXPECT_TRUE(View().ui.Button("btn_profusion_buy").isEnabled());
  server.Take<CSReqOperateTwo>();
  Tap(View().ui.Button("btn_profusion_buy"));
  EXPECT_THAT(server.Take<CSReqOperateTwo>(), ElementsAre(testing::AllOf(Field(&CSReqOperateTwo::actType, 6),
                                                                         Field(&CSReqOperateTwo::index, 2))));
  View().Close();
  ui.RunFor(1);
  Open(TabIndex::operate_two_best_gift);
  // The selected pack is kept in the data, not in the window, so it is still 2 after closing and
  // opening again.
  EXPECT_EQ(Data().GetProfusionSelectIndex(), 2);
  EXPECT_TRUE(View().ui.Button("btn_profusion_buy").isEnabled());
}

TEST_F(OperateActTwoTest, LoginAndDailyButtonsFollowTheirFlagsAndAlwaysSendTheClaim) {
  State(NOW + 600, 1);
  Open();
  // No login message has come yet, and that counts as claimable, so the button glows.
  EXPECT_TRUE(View().LoginPage().Look().IsGlowing());
  EXPECT_EQ(View().ui.Button("btn_getAward").getTitleText(), "领取奖励");
  server.Push(SCOperateTwoInfo{.actType = 1, .lgType = OperateTwoFlag::ArleadyDrawFlag});
  ui.RunFor(0.1);
  EXPECT_EQ(View().ui.Button("btn_getAward").getTitleText(), "已领取");
  EXPECT_FALSE(View().ui.Button("btn_getAward").isEnabled());
  EXPECT_FALSE(View().LoginPage().Look().IsGlowing());
  Open(TabIndex::operate_two_every_charge);
  ui.FinishLoading(View());
  ui.RunFor(0.1);
  EXPECT_EQ(View().ui.Button("btn_daily").getTitleText(), "我要充值");
  // The threshold and the worth in the event's digit pictures.
  ASSERT_NE(View().DailyPage().GetThresholdDigits(), nullptr);
  // limitCount 5000 becomes four pictures, one per digit; the worth comes from yaunbao, 20000.
  EXPECT_THAT(VisiblePictures(*View().DailyPage().GetThresholdDigits()->GetView()),
              ElementsAre("num_5", "num_0", "num_0", "num_0"));
  EXPECT_THAT(VisiblePictures(*View().DailyPage().GetWorthDigits()->GetView()),
              ElementsAre("num_2", "num_0", "num_0", "num_0", "num_0"));
  server.Take<CSReqOperateTwo>();
  Tap(View().ui.Button("btn_daily"));  // Below the threshold the claim is sent all the same.
  EXPECT_THAT(server.Take<CSReqOperateTwo>(), ElementsAre(Field(&CSReqOperateTwo::actType, 2)));
  // 5000 meets the threshold exactly, so the same button turns into the claim.
  server.Push(
      SCOperateTwoInfo{.actType = 2, .drType = OperateTwoFlag::CanDrawFlag, .today_charge_count = 5000});
  ui.RunFor(0.1);
  EXPECT_EQ(View().ui.Button("btn_daily").getTitleText(), "领取奖励");
  EXPECT_TRUE(View().DailyPage().Look().IsGlowing());
}

TEST_F(OperateActTwoTest, TheRankingShowsBadgesEmptyRanksAndTheClaimByItsState) {
  State(NOW + 600, 1);
  // Against the table's thresholds A (4000) takes rank 2 and B (3500) rank 3, so rank 1 stays
  // vacant and shows the placeholder name. Ranks 1 and 4 are compared below because the badge
  // picture of the first has given way to a written rank by the fourth.
  server.Push(SCOperateTwoInfo{
      .actType = 4,
      .ranking =
          OperateTwoRanking{.canGet = 1, .countNum = 4000, .flat_list = {{"<b>A</b>", 4000}, {"B", 3500}}}});
  Open(TabIndex::operate_two_consume_rank);
  ui.RunFor(0.2);
  ListOf<RechargeRankListRender>* list = View().RankPage().GetList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetItemAt(4), nullptr);
  EXPECT_TRUE(list->GetItemAt(1)->ui.Image("img_consume_rank").isVisible());
  EXPECT_EQ(list->GetItemAt(1)->ui.Text("lab_consume_userName").getString(), "虚位以待");
  // The name holds tags and must appear letter for letter; reading it as rich text would drop
  // them.
  EXPECT_EQ(list->GetItemAt(2)->ui.Text("lab_consume_userName").getString(), "<b>A</b>");  // As written.
  EXPECT_FALSE(list->GetItemAt(4)->ui.Image("img_consume_rank").isVisible());
  EXPECT_EQ(list->GetItemAt(4)->ui.Text("lab_consume_rank").getString(), "第4名");
  EXPECT_TRUE(View().RankPage().IsGlowing());
  // canGet moves from 1, claimable, to 2, claimed: the glow stops, the mark appears and the button
  // goes off. The new message carries no players.
  server.Push(SCOperateTwoInfo{.actType = 4, .ranking = OperateTwoRanking{.canGet = 2, .countNum = 4000}});
  ui.RunFor(0.1);
  EXPECT_FALSE(View().RankPage().IsGlowing());
  EXPECT_TRUE(View().ui.Image("img_Get").isVisible());
  EXPECT_FALSE(View().ui.Button("btn_consume_oreward").isEnabled());
}

TEST_F(OperateActTwoTest, ContinuousDaysAreTheServersAndAClaimSendsTheSelectedGradeAndDay) {
  State(NOW + 600, 1);
  // One grade with seven days: day 1 claimed, day 2 claimable, the rest not yet. The red dot
  // counts the single claimable day.
  server.Push(SCOperateTwoInfo{.actType = 3,
                               .charge_count = 3,
                               .continuous = ContinuousRecharge{{RechargeDays{
                                   {ContinueRechargeDrawType::AlreadyDraw, ContinueRechargeDrawType::CanDraw,
                                    ContinueRechargeDrawType::NotDraw, ContinueRechargeDrawType::NotDraw,
                                    ContinueRechargeDrawType::NotDraw, ContinueRechargeDrawType::NotDraw,
                                    ContinueRechargeDrawType::NotDraw}}}}});
  EXPECT_EQ(Remind(RemindName::OperateTwoContinueCharge), 1);
  Open(TabIndex::operate_two_continue_charge);
  ui.RunFor(0.3);
  ListOf<SuccessionRechargeRender>* days = View().SuccessionPage().GetList();
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->GetCount(), 7);  // The server's days, beyond the table's two.
  ASSERT_NE(days->GetItemAt(2), nullptr);
  EXPECT_TRUE(days->GetItemAt(1)->ui.Image("img_succession_draw").isVisible());
  ASSERT_NE(days->GetItemAt(1)->GetNeedDigits(), nullptr);
  // The amount comes from the first grade's needRecharge, 20000, in the table, though the days
  // come from the server.
  EXPECT_THAT(VisiblePictures(*days->GetItemAt(1)->GetNeedDigits()->GetView()),
              ElementsAre("num_2", "num_0", "num_0", "num_0", "num_0"));
  server.Take<CSReqOperateTwo>();
  // Row 2 is the claimable day. index is the grade selected at first, day_index the day; both
  // count from 1.
  Tap(days->GetItemAt(2)->ui.Button("btn_succession_draw"));
  EXPECT_THAT(
      server.Take<CSReqOperateTwo>(),
      ElementsAre(testing::AllOf(Field(&CSReqOperateTwo::actType, 3), Field(&CSReqOperateTwo::index, 1),
                                 Field(&CSReqOperateTwo::day_index, 2))));
}

TEST_F(OperateActTwoTest, TheTreasurePageShowsTheFirstEightPrizesAndLeadsToTheTreasureHunt) {
  State(NOW + 600, 1);
  Open(TabIndex::operate_two_treasure);
  // GetPage hands out a base pointer; the checked cast gives null if another kind of page stands
  // at this tab, and the test stops there.
  auto* page = dynamic_cast<OperateTwoTreasurePage*>(View().GetPage(TabIndex::operate_two_treasure));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->CountShown(), 8u);
  GridOf<OperateActTwoCell>* grid = page->GetGrid();
  ASSERT_NE(grid, nullptr);
  // Cells count from 0, unlike list items, so cell 7 is the eighth and last one shown.
  ASSERT_NE(grid->GetCell(7), nullptr);
  EXPECT_TRUE(grid->GetCell(7)->GetView()->isVisible());
  EXPECT_EQ(grid->GetCurCell(), grid->GetCell(0));  // The first cell is selected at first.
}

TEST_F(OperateActTwoTest, FashionRowsShowWhatIsLeftAndARowBeyondTheServersListIsUnlimited) {
  // This block comes before the event opens and is kept. Its two amounts belong to rows 1 and 2;
  // the table's third row has none and gets -1, which must stay distinct from 0, sold out.
  server.Push(SCOperateTwoInfo{.actType = 5, .fashion_shop = FashionShop{{0, 3}}});
  const std::vector<FashionMallRow> rows = Data().SetFashionMallConfig();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].leftCount, 0);
  EXPECT_EQ(rows[1].leftCount, 3);
  EXPECT_EQ(rows[2].leftCount, -1);
  State(NOW + 600, 1);
  Open(TabIndex::operate_two_fashion_mall);
  ui.RunFor(0.3);
  // The page may be missing, hence the null test; static_cast itself checks nothing, so the tab
  // index must belong to this page type.
  GridScrollOf<FashionMallRender>* grid =
      View().GetPage(TabIndex::operate_two_fashion_mall) != nullptr
          ? static_cast<OperateTwoFashionPage*>(View().GetPage(TabIndex::operate_two_fashion_mall))->GetGrid()
          : nullptr;
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(ShowsText("剩余："));
  server.Take<CSReqOperateTwo>();
  ASSERT_NE(grid->GetItemAt(1), nullptr);
  Tap(grid->GetItemAt(1)->ui.Button("btn_time_limit_buy"));  // Sold out: the server decides.
  EXPECT_THAT(server.Take<CSReqOperateTwo>(), ElementsAre(testing::AllOf(Field(&CSReqOperateTwo::actType, 5),
                                                                         Field(&CSReqOperateTwo::index, 1))));
}

}  // namespace
}  // namespace ostrel::test
