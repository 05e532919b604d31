// The second operating activity in the whole client against the real server, reached through its main-screen
// icon: the login gift is claimed, a recharge asks for the daily block by itself and the daily reward is
// claimed, an exchange row's items are handed in from the bag, the link of a server notice leads to the gift
// packs and one is bought a level up, and after the server is killed and started anew on its store the pack
// is still at its new level; at the server's midnight the daily reward claimed is offered anew.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateActTwoView.h"
#include "client/game/operatetwo/OperateTwoBossCollectPage.h"
#include "client/game/operatetwo/OperateTwoGiftPackPage.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/RemindManager.h"
#include "e2e/MallControls.h"
#include "e2e/MorningClock.h"
#include "e2e/PaymentNotice.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Spender";
constexpr double GOLD = 100'000;
constexpr int GEM = 979;  // Three of them and one shard make exchange row 1.
constexpr int SHARD = 980;

class OperateTwoRoadTest : public test::StoreRoadFixture {
 protected:
  void GiveItem(int item_id, int num) {
    server->Control("game/give_item",
                    Json::Object({{"role_id", GameVoManager::Instance->GetMainRoleVo().RoleId()},
                                  {"item_id", item_id},
                                  {"num", num}}));
  }
  // The window's button, once its page is built.
  static Node* Button(std::string_view name) {
    return View().ui.Has(name) ? &View().ui.Button(name) : nullptr;
  }
  static int64_t Held(int item_id) { return ItemData::Instance->GetItemNumInBagById(item_id); }
  static OperateActTwoData& Data() { return OperateActTwoCtrl::Instance->Data(); }
  static OperateActTwoView& View() { return OperateActTwoCtrl::Instance->View(); }
  void OpenByIcon() {
    test::OpenByMainScreenIcon(*client, OperateActTwoCtrl::ICON_RES, ViewName::OperateTwo);
  }
  static std::optional<int> PackLevel(size_t pack) {
    const std::vector<uint8_t>& levels = Data().GetProfusionBugList();
    if (pack >= levels.size()) return std::nullopt;
    return levels[pack];
  }
};

TEST_F(OperateTwoRoadTest, GiftsAreClaimedItemsExchangedAndAPackLevelOutlivesARestart) {
  StartServer();
  // The day's claims are checked after the restart, before the road's own midnight: a road begun just before
  // the server's midnight would see them renewed.
  test::SetMorningClock(*server);
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  SetGold(ROLE, GOLD);
  client->RunFor(0.5);
  const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(OperateActTwoCtrl::ICON_RES);
  EXPECT_TRUE(icon == nullptr || !icon->IsVisible());  // No state yet.
  server->Control("game/events/operate_two", Json::Object({{"end_time", ShortNow() + 86400}, {"state", 1}}));
  OpenByIcon();
  EXPECT_EQ(View().GetShowIndex(), TabIndex::operate_two_login);

  // The login gift.
  TapWhenReachable([] { return Button("btn_getAward"); });
  Await([] { return Data().GetLoginGiftFetchFlag() == OperateTwoFlag::ArleadyDrawFlag; });
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OperateTwoLogin), 0);

  // A payment's ingots, withdrawn in the mall, raise the ingots; the client asks for the daily block and the
  // reward lights up.
  test::PayOrder(*server, GameVoManager::Instance->GetMainRoleVo().RoleId(), "daily-order", 5000);
  ViewManager::Instance->Close(ViewName::OperateTwo);
  Await([] { return !View().IsOpen(); });
  test::WithdrawInMall(*client, 5000);
  OpenByIcon();
  test::OpenTab(*client, View(), TabIndex::operate_two_every_charge);
  Await([] { return Data().GetTodayRechargeCount() == 5000u; });
  Await([] { return RemindManager::Instance->GetRemind(RemindName::OperateTwoEveryCharge) == 1; });
  Await([] {
    return View().ui.Has("btn_daily") && View().ui.Button("btn_daily").getTitleText() == "领取奖励";
  });
  TapWhenReachable([] { return Button("btn_daily"); });
  Await([] { return Data().GetDailyRechargeDrawFlag() == 2; });
  EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OperateTwoEveryCharge), 0);

  // The exchange: the row lights when the bag holds its items, and the exchange hands them in.
  GiveItem(GEM, 3);
  GiveItem(SHARD, 1);
  Await([] { return Held(GEM) >= 3 && Held(SHARD) >= 1; });
  Await([] { return RemindManager::Instance->GetRemind(RemindName::OperateTwoCollectBoss) >= 1; });
  const int64_t gems = Held(GEM);
  test::OpenTab(*client, View(), TabIndex::operate_two_collect_boss);
  const auto first_row = []() -> Node* {
    ListOf<CollectBossChangeRender>* rows = View().BossPage().GetList();
    CollectBossChangeRender* row = rows != nullptr ? rows->GetItemAt(1) : nullptr;
    return row != nullptr ? &row->ui.Button("btn_collect_boss") : nullptr;
  };
  TapWhenReachable(first_row);
  Await([&] { return Held(SHARD) == 0 && Held(GEM) == gems - 3; });

  // The server's notice of the gift packs carries a link, which the player follows from the chat window to
  // the gift tab; a pack is bought a level up there.
  ViewManager::Instance->Close(ViewName::OperateTwo);
  server->Control("game/chat/tip", Json::Object({{"tips_type", 128},
                                                 {"content", "超值礼包限时开售 {openLink;514;前往抢购}"}}));
  ChatView& chat = test::OpenChatByItsStrip(*client);
  test::TapChatLink(*client, chat, "前往抢购", ViewName::OperateTwo);
  Await([] { return View().GetShowIndex() == TabIndex::operate_two_best_gift; });
  Await([] { return !View().ui.Layout("layout_common_top").isVisible(); });
  Await([] { return PackLevel(0) == 1; });
  const double before = RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD);
  TapWhenReachable([] { return Button("btn_profusion_buy"); });
  Await([] { return PackLevel(0) == 2; });
  Await([&] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) < before; });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());

  // The server dies and comes back on its store: the pack keeps its level, the gifts stay claimed.
  RestartServerAndEnterAgain();
  OpenByIcon();
  test::OpenTab(*client, View(), TabIndex::operate_two_best_gift);
  Await([] { return PackLevel(0) == 2; });
  EXPECT_EQ(Data().GetLoginGiftFetchFlag(), OperateTwoFlag::ArleadyDrawFlag);
  EXPECT_EQ(Data().GetDailyRechargeDrawFlag(), 2);

  // The server's midnight: the daily tab, open across it, offers the new day's reward unasked.
  test::OpenTab(*client, View(), TabIndex::operate_two_every_charge);
  const auto daily_reads = [](std::string_view title) {
    return View().ui.Has("btn_daily") && View().ui.Button("btn_daily").getTitleText() == title;
  };
  Await([&] { return daily_reads("已领取"); });
  server->Control("game/clock",
                  Json::Object({{"unix_time", MINI_TIME_BASE + (ShortNow() / 86400 + 1) * 86400 + 5}}));
  Await([&] { return daily_reads("我要充值"); });
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
