/*
 * Checks shared helpers for balances, reward lists, the end of the day, the recharge prompt and
 * the reminder effect. The helpers reach the role, items, clock and recharge port through fakes
 * that are in force while they are in scope, so each test creates its fakes before the first call.
 */
#include "client/game/common/CommonFunc.h"

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/gameui/Alert.h"
#include "client/ports/RechargePort.h"
#include "engine/AnimateSprite.h"
#include "native/WallClock.h"
#include "support/DeviceTimeZone.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using namespace CommonFunc;

struct FakeRecharge : RechargePort {
  Alert* GetChargeAlert() override { return &alert; }

  OwnedView<Alert> alert{Alert::Options{.has_checkbox = true}};
  // Declared after the alert, so it is destroyed first and the port is unbound while the alert
  // still exists.
  Binding binding{*this};
};

TEST(CommonFuncTest, CoinsAndBoundCoinsAreOneBalanceButIngotsAreNot) {
  using namespace OBJ_ATTR;
  FakeRole role;
  role.attrs = {{ACTOR_COIN, 1}, {ACTOR_BIND_COIN, 2}, {ACTOR_GOLD, 10}, {ACTOR_BIND_GOLD, 20}};
  EXPECT_EQ(CheckMoneyCount(ACTOR_COIN), 3);
  EXPECT_EQ(CheckMoneyCount(ACTOR_BIND_COIN), 3);
  EXPECT_EQ(CheckMoneyCount(ACTOR_GOLD), 10);
}

TEST(CommonFuncTest, KeepsTheRewardsThatFitTheRole) {
  FakeRole role;
  role.attrs = {{OBJ_ATTR::ACTOR_PROF, 2}, {OBJ_ATTR::ACTOR_SEX, 0}};
  FakeItems items;
  // Makes a reward of type 6 resolve to item 600; the row of type 0 keeps its own id.
  items.virtual_items[6] = 600;
  const Json list = *Json::Parse(R"([{"id": 1, "job": 2, "sex": -1}, {"id": 2, "job": 1}, null,
                                     {"id": 3, "sex": 1}, {"id": 4, "sex": 0, "type": 0}, {"id": 0, "type": 6}])");
  // A row without the condition passes that filter, a sex of -1 fits both, and the null entry is
  // left out in all four cases.
  const std::pair<AwardFilter, std::vector<int>> cases[] = {
      {{.by_job = true}, {1, 3, 4, 0}},
      {{.by_sex = true}, {1, 2, 4, 0}},
      {{.by_job = true, .by_sex = true, .as_money = true}, {1, 4, 600}},
      {{.as_money = true}, {1, 2, 3, 4, 600}}};
  for (const auto& [filter, expected] : cases) {
    std::vector<int> ids;
    for (const Json& row : ChangeDataListByParam(list, filter)) ids.push_back(row["id"].AsInt());
    EXPECT_EQ(ids, expected);
  }
  EXPECT_TRUE(ChangeDataListByParam({}, {}).empty());
}

TEST(CommonFuncTest, TheDayEndsAtTheNextLocalMidnight) {
  constexpr int64_t MIDNIGHT = 1'700'064'000;  // In UTC+8.
  WallClock clock;
  clock.SetUtcOffset(8 * 3600);
  EXPECT_EQ(GetNowDayTimeEnd(MIDNIGHT - 1), MIDNIGHT);
  // Midnight itself belongs to the new day, so the answer is a whole day later and not the same
  // moment.
  EXPECT_EQ(GetNowDayTimeEnd(MIDNIGHT), MIDNIGHT + 86400);
}

TEST(CommonFuncTest, ADayWhoseClocksChangeEndsAtItsOwnMidnight) {
  // Adding 86400 to the last midnight would be an hour late in spring and an hour early in autumn,
  // so the end has to come from the zone's calendar.
  const DeviceTimeZone central_europe("CET-1CEST,M3.5.0,M10.5.0/3");
  constexpr int64_t SPRING_MIDNIGHT = 1774738800;  // 2026-03-29 00:00 CET; the day has 23 hours.
  constexpr int64_t AUTUMN_MIDNIGHT = 1792879200;  // 2026-10-25 00:00 CEST; the day has 25 hours.
  EXPECT_EQ(GetNowDayTimeEnd(SPRING_MIDNIGHT + 3600), SPRING_MIDNIGHT + 23 * 3600);
  EXPECT_EQ(GetNowDayTimeEnd(AUTUMN_MIDNIGHT + 3600), AUTUMN_MIDNIGHT + 25 * 3600);
}

TEST(CommonFuncTest, TheRechargePromptLeadsToTheRechargePage) {
  TestUi ui;
  // With no recharge port bound, the call shows nothing.
  OpenChargeView();
  EXPECT_TRUE(VisibleTexts().empty());

  FakeRecharge recharge;
  OwnedView<XuiBaseView> vip{ViewName::Vip};
  OpenChargeView();
  EXPECT_TRUE(ShowsText("是否前往充值"));
  // The alert is built with a checkbox, yet this prompt must appear without it.
  EXPECT_EQ(FindByName("btn_nohint_checkbox"), nullptr);
  Tap(FindByName("btn_OK"));
  EXPECT_EQ(vip.GetShowIndex(), TabIndex::vip_Charge);
}

TEST(CommonFuncTest, TheReminderEffectPlaysUntilItIsRemoved) {
  TestUi ui;
  const auto parent = XUI::CreateLayout(0, 0, 80, 40);
  const auto effect = CreateRemindEffect(*parent, 5);
  ui.RunFor(3);
  // Still playing after RunFor(3), so the effect does not stop by itself; the caller has to remove
  // it.
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_TRUE(RemonveRemindEffect(effect.get()));
  EXPECT_EQ(parent->getChildrenCount(), 0);
  EXPECT_FALSE(RemonveRemindEffect(nullptr));
}

}  // namespace
}  // namespace ostrel::test
