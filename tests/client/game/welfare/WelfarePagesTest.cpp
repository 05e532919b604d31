// The welfare window's level, fund and online pages as the player sees them, with the packaged layout.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/SignInRender.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/Drawn.h"
#include "support/FakeGameServer.h"
#include "support/Placement.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Fixture for the window tests. Members are built in declaration order and destroyed in reverse,
// so the UI and the connected server exist before the controller, and records exists before role,
// which is constructed from it. Reordering them would break that chain.
class WelfarePagesTest : public testing::Test {
 protected:
  // Opens the window on the page with this TabIndex key and then runs the UI for 0.6 seconds,
  // because the tests read and tap widgets right after the call.
  void Open(int index) {
    ViewManager::Instance->Open(ViewName::Welfare, index);
    ui.RunFor(0.6);
  }
  // Delivers a server message and runs the UI briefly, so that the checks which follow see the
  // widgets after the message has been handled.
  void Push(const auto& message) {
    server.Push(message);
    ui.RunFor(0.1);
  }
  WelfareView& View() { return ctrl.View(); }
  // Positions count from 1, so the last row is at GetCount(). The result is null when the list is
  // missing or the item there is not a Render, so callers assert on it before using it.
  template <class Render>
  Render* Row(const ListView* list, int position) {
    return list != nullptr ? dynamic_cast<Render*>(list->GetItemAt(position)) : nullptr;
  }

  // Makes an error logged during a test body fail that test even when its own checks pass. It runs
  // before the members are destroyed, so errors logged by their destructors are not covered.
  void TearDown() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  TestUi ui;
  ConnectedGameServer server;
  GameVoManager records;
  RoleData role{records};
  WelfareCtrl ctrl;
};

TEST_F(WelfarePagesTest, AClaimedLevelRowShowsItsStampOnceTheServersFlagsArrive) {
  // Level 1 reaches the first row and not the second, which needs level 10, so one setup shows
  // both button states.
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 1);
  Open(TabIndex::welfare_get_level_reward);
  LevelRewardRender* first = Row<LevelRewardRender>(View().GetLevelRewardPage().GetList(), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Data()->needLevel, 1);
  EXPECT_TRUE(first->ui.Button("btn_get_award").isVisible());
  EXPECT_FALSE(first->ui.Image("img_reward_state").isVisible());
  LevelRewardRender* second = Row<LevelRewardRender>(View().GetLevelRewardPage().GetList(), 2);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->ui.Button("btn_get_award").isVisible());  // Level 10, the role is 1.
  EXPECT_EQ(View().GetLevelRewardPage().GuildCellCount(), 3);    // Three guild-entry gifts.

  // One flag a row, in table order: only the level-1 row is claimed. Claimed rows sort to the end,
  // which is why the row is looked up again at the last position instead of through first.
  Push(SCLevelGiftFlag{.FetchFlagList = {1, 0, 0, 0, 0, 0}});
  const ListOf<LevelRewardRender>* list = View().GetLevelRewardPage().GetList();
  LevelRewardRender* last = Row<LevelRewardRender>(list, list->GetCount());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Data()->needLevel, 1);
  EXPECT_FALSE(last->ui.Button("btn_get_award").isVisible());
  EXPECT_TRUE(last->ui.Image("img_reward_state").isVisible());
}

// The level tab's red dot, as drawn: shown while a row the role has reached is unclaimed, gone once the
// server's flags say it is claimed, back when a level gained reaches the next row.
TEST_F(WelfarePagesTest, TheLevelTabShowsARedDotWhileARowCanBeClaimed) {
  // Looks at what the tab really draws instead of at a flag in the data. The tab is fetched anew
  // on each call, and a missing tab bar or tab counts as no dot, so a true result also proves that
  // the tab exists.
  const auto dot_drawn = [this] {
    TabbarBtn* tab =
        View().Tabs() != nullptr ? View().Tabs()->GetToggle(TabIndex::welfare_get_level_reward) : nullptr;
    if (tab == nullptr) return false;
    for (const RecordingCanvas::Record& record : CaptureOf(*tab))
      if (PictureName(record).find("remind_bg_1") != std::string::npos) return true;
    return false;
  };
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::CREATURE_LEVEL, 1);
  // A different page is shown, so the dot is checked on a tab whose own page is not the open one.
  Open(TabIndex::welfare_daily_sign_in);
  Push(SCLevelGiftFlag{.FetchFlagList = {0, 0, 0, 0, 0, 0}});
  EXPECT_TRUE(dot_drawn()) << "the level-1 row can be claimed";
  Push(SCLevelGiftFlag{.FetchFlagList = {1, 0, 0, 0, 0, 0}});
  EXPECT_FALSE(dot_drawn()) << "the level-1 row is claimed; the next needs level 10";
  // No server message follows this change, so the dot has to come back from the attribute change
  // alone. The level-1 row stays claimed, which leaves the level-10 row as the reason for the dot.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 10);
  ui.RunFor(0.1);
  EXPECT_TRUE(dot_drawn()) << "level 10 reaches the next row";
}

TEST_F(WelfarePagesTest, TheGuildEntryClaimButtonAsksTheServerAndItsAnswerShowsTheStamp) {
  Open(TabIndex::welfare_get_level_reward);
  XButton& claim = View().ui.Button("btn_getGuildAward");
  ASSERT_TRUE(IsReachable(claim));
  EXPECT_TRUE(DrawsOnTop(claim));
  EXPECT_FALSE(View().ui.Image("guideIsGet").isVisibleInTree());
  Tap(claim);
  // Take hands over the requests of one type and removes them from the server's record, so a later
  // Take counts new ones only.
  EXPECT_THAT(server.Take<CSEnterGuildGift>(), testing::SizeIs(1));

  // The stamp is checked only after this answer, because the server's flag, not the tap, says that
  // the gift was received.
  Push(SCEnterGuildGift{.isReceiveGift = 1});
  EXPECT_FALSE(claim.isVisibleInTree());
  EXPECT_TRUE(DrawsOnTop(View().ui.Image("guideIsGet")));
}

TEST_F(WelfarePagesTest, TheBuyButtonBuysTheFundOfThePageShown) {
  // Only the first fund is marked bought, with its first row claimable (flag 1). Nothing is pushed
  // for the second fund, which therefore counts as not bought below.
  Push(SCGetInvestment{.type = InvestmentType::YbInvestment, .Flat = 1, .jijinFlagList = {1}});
  // Walks through other pages first, so the fund page is checked after several switches and not
  // only as the first page opened.
  for (const int page :
       {TabIndex::welfare_daily_sign_in, TabIndex::welfare_get_level_reward, TabIndex::welfare_online_reward})
    Open(page);
  Open(TabIndex::welfare_Jijin);
  EXPECT_FALSE(View().ui.Button("btn_buy_jj").isEnabled());
  EXPECT_FALSE(View().GetJijinPage().BuyGlow().IsShown());  // Bought: no highlight.
  JijinRender* first = Row<JijinRender>(View().GetJijinPage().GetList(), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ui.Button("btn_get_award").isVisible());

  // Both fund tabs share one page object and one buy button. After the switch the button must
  // follow the second fund: enabled and glowing again, although the first fund is bought.
  Open(TabIndex::welfare_Jijin2);
  EXPECT_TRUE(View().ui.Button("btn_buy_jj").isEnabled());
  EXPECT_TRUE(View().GetJijinPage().BuyGlow().IsShown());
  Tap(View().ui.Get("btn_buy_jj"));
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSBuyJijinType>(), testing::IsEmpty());  // The price is asked first.
  Alert* prompt = View().GetJijinPage().GetBuyConfirm();
  ASSERT_NE(prompt, nullptr);
  // The prompt loads over some frames. Its text and its OK button are used only once it reports
  // itself loaded.
  ASSERT_TRUE(ui.RunUntil([&] { return prompt->IsLoaded(); }));
  EXPECT_TRUE(ShowsOnTop("是否花费600元宝购买进阶基金？"));
  Tap(prompt->ui.Get("btn_OK"));
  ui.RunFor(0.1);
  // The request must name the fund of the page shown, not the one opened before it.
  EXPECT_THAT(server.Take<CSBuyJijinType>(),
              ElementsAre(Field(&CSBuyJijinType::buyType, InvestmentType::AdvanceInvestment)));
}

// Each day reads "第N天" beside its reward: neither the reward's cell, nor the day's stamp, nor its VIP badge
// lies over the number.
TEST_F(WelfarePagesTest, EachSignInDayShowsItsNumberClearOfItsCellAndBadges) {
  // Seconds since the Unix epoch: 04:00 UTC, which is noon at UTC+8, well away from a change of
  // day in either zone.
  constexpr int64_t FEB_10_2026 = 1770696000;
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_CHECKINS_VALUE, (1U << 1) | (1U << 2));
  // Fixes the calendar to a 28-day month before the window opens, so the count of days below does
  // not depend on the day the test runs.
  ctrl.Data().UpdateSignInData(FEB_10_2026);
  Open(TabIndex::welfare_daily_sign_in);
  const GridOf<SignInRender>* grid = View().GetSignInPage().GetGrid();
  ASSERT_NE(grid, nullptr);
  int days = 0, badges = 0;
  DrawnLook look;
  for (const auto& [index, render] : grid->GetAllCell()) {
    const XText* day = render->ui.Find<XText>("lbl_day_desc");
    // The grid can hold cells without a day, so a cell with no view, no label or an empty label is
    // skipped. The count after the loop catches the case where too many are skipped.
    if (render->GetView() == nullptr || day == nullptr || day->getString().empty()) continue;
    ++days;
    const std::vector<RecordingCanvas::Record> drawn = CaptureOf(*render->GetView());
    // Finds the drawn record of this day's own label, whose bounds are where the text really lands
    // on the screen.
    const auto text = std::ranges::find_if(drawn, [&](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::TEXT && record.content == day->getString();
    });
    // Stops the test here, because the badge check below dereferences text.
    ASSERT_NE(text, drawn.end()) << day->getString();
    for (const char* badge : {"img_state", "img_vip_double"}) {
      const Node* picture = render->ui.Find(badge);
      if (picture == nullptr || !picture->isVisible()) continue;
      ++badges;
      EXPECT_FALSE(ScreenBox(*picture).intersectsRect(text->bounds)) << day->getString() << " " << badge;
    }
    EXPECT_THAT(look.FindCovered(drawn), IsEmpty()) << day->getString();
  }
  // Without these two counts the loop could pass by checking nothing: every day of the month must
  // have been seen, and at least one visible badge compared with its number.
  EXPECT_EQ(days, 28);
  EXPECT_GT(badges, 0);
}

TEST_F(WelfarePagesTest, ShowingTheOnlinePageAsksForTheOnlineStateEveryTime) {
  Open(TabIndex::welfare_online_reward);
  EXPECT_EQ(server.Take<CSOnlineRewardInfo>().size(), 1U);
  EXPECT_EQ(View().GetOnlineRewardPage().GetChests().size(), 4U);
  // Leaves the online page, so that opening it again is a new showing. The first request was
  // already taken, so a count of 1 afterwards means a second one was sent.
  Open(TabIndex::welfare_gift);
  Open(TabIndex::welfare_online_reward);
  EXPECT_EQ(server.Take<CSOnlineRewardInfo>().size(), 1U);
}

TEST_F(WelfarePagesTest, APageKeyWithoutAPageShowsTheFrameAndRunsNothing) {
  // The financing link's page and the offline-experience refresh of the rankings have no page.
  Open(TabIndex::welfare_financing);
  EXPECT_TRUE(View().IsOpen());
  EXPECT_EQ(View().PageOf(TabIndex::welfare_financing), nullptr);
  ViewManager::Instance->FlushView(ViewName::Welfare, TabIndex::welfare_offline_exp);
  ui.RunFor(0.1);
  // The page object can be asked for before its widgets exist. Its staying unbuilt shows that
  // neither key fell back to the level page.
  EXPECT_FALSE(View().GetLevelRewardPage().IsBuilt());
}

TEST_F(WelfarePagesTest, ThePreviewOfTwoRewardsAfterOneOfThreeEmptiesTheThirdCell) {
  const auto row = [](int id) { return Json::Object({{"type", 0}, {"id", id}, {"count", 1}, {"bind", 1}}); };
  ctrl.setPopItemView({.item_data = Json::Array({row(561), row(991), row(979)})});
  // The first preview has to open its window, so it gets 0.6 seconds. The second call finds the
  // window open and needs only a short run.
  ui.RunFor(0.6);
  const WelfareRewardTips& tips = ctrl.RewardTips();
  ASSERT_TRUE(tips.IsOpen());
  ASSERT_NE(tips.GetCell(3), nullptr);
  EXPECT_TRUE(tips.GetCell(3)->GetData());
  // Cells count from 1. Two rewards fill cells 1 and 2, and cell 3 would go on showing the reward
  // with id 979 if the preview did not clear the cells beyond its data.
  ctrl.setPopItemView({.item_data = Json::Array({row(561), row(991)})});
  ui.RunFor(0.1);
  EXPECT_TRUE(tips.GetCell(2)->GetData());
  EXPECT_FALSE(tips.GetCell(3)->GetData());
}

}  // namespace
}  // namespace ostrel::test
