// The welfare rewards road: through the main screen's welfare icon and the window's tabs the player claims a
// level row and sees it stamped, claims an online chest once the server's clock says the time is online,
// buys the ingot fund and claims its first row, and redeems a gift code; a restart of the server keeps every
// claim.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "client/protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Claimer";
constexpr int64_t DEC_15_2026_NOON = 1797307200;  // 12:00 of the server's zone.
constexpr int64_t FIRST_CHEST_SECONDS = 300;
constexpr double GOLD = 1000;
constexpr double FUND_PRICE = 300;
constexpr double FIRST_FUND_ROW = 300;  // Bound ingots.
constexpr double GIFT_CODE_GOLD = 88;   // Bound ingots of the code.
constexpr const char* GIFT_CODE = "OSTREL-WELCOME";

double Attr(int slot) {
  return RoleData::Instance->GetAttr(slot, true);
}

// A row of a list; `reachable` when the player must be able to touch it now.
template <class Render>
Render* RowOf(const ListView* list, const std::function<bool(const Render&)>& wanted, bool reachable = true) {
  if (list == nullptr) return nullptr;
  for (const auto& item : list->GetAllItems()) {
    auto* row = dynamic_cast<Render*>(item.get());
    if (row != nullptr && row->Data() != nullptr && wanted(*row) &&
        (!reachable || test::IsReachable(*row->GetView())))
      return row;
  }
  return nullptr;
}

class WelfarePagesRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, std::source_location where = std::source_location::current()) {
    if (!holds)
      throw std::runtime_error("the welfare rewards road got stuck at line " + std::to_string(where.line()));
  }
  void Await(const std::function<bool()>& done,
             std::source_location where = std::source_location::current()) {
    Require(client->RunUntil(done), where);
  }
  void StartServer(std::optional<int64_t> clock) {
    server = std::make_unique<test::ServerProcess>(std::vector<std::string>{"--db", db_file});
    if (clock) server->Control("game/clock", Json::Object({{"unix_time", *clock}}));
  }
  void NewClient() {
    client.reset();
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server->Url(), .game_port = server->GamePort()});
  }
  void AwaitInWorld() {
    Await([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; });
  }
  void EnterAgain() {
    Require(client->StartGame());
    LoginController::Instance->LoginPlatSucc("ann");
    LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
    Await([] { return UserVo::Instance != nullptr && UserVo::Instance->GetRoleList().size() == 1; });
    LoginController::Instance->TryEnterGameServer(UserVo::Instance->GetRoleList().front());
    AwaitInWorld();
  }
  WelfareView& OpenWelfare() {
    test::OpenByMainScreenIcon(*client, "22", ViewName::Welfare);
    return WelfareCtrl::Instance->View();
  }
  LevelRewardRender& LevelRow(WelfareView& view, int need_level, bool claimed) {
    LevelRewardRender* found = nullptr;
    test::AwaitControl(
        *client,
        [&] {
          // A claimed row goes to the end of the list, below what it shows without scrolling.
          found = RowOf<LevelRewardRender>(
              view.GetLevelRewardPage().GetList(),
              [&](const LevelRewardRender& row) {
                return row.Data()->needLevel == need_level && (row.Data()->status != 0) == claimed;
              },
              !claimed);
          return found != nullptr;
        },
        "the level row " + std::to_string(need_level), std::source_location::current());
    return *found;
  }
  JijinRender& FundRow(WelfareView& view, int index, int status) {
    JijinRender* found = nullptr;
    test::AwaitControl(
        *client,
        [&] {
          found = RowOf<JijinRender>(view.GetJijinPage().GetList(), [&](const JijinRender& row) {
            return row.Data()->index == index && row.Data()->status == status;
          });
          return found != nullptr;
        },
        "the fund row " + std::to_string(index), std::source_location::current());
    return *found;
  }
  // Taps a control once the player can reach it (a row's button shows at the row's first drawing).
  void TapWhenReachable(const Node& control, std::string_view what,
                        std::source_location where = std::source_location::current()) {
    test::AwaitControl(
        *client, [&] { return test::IsReachable(control); }, what, where);
    test::Tap(control);
  }
  OnlineDrawRender& Chest(WelfareView& view, int index, int status) {
    OnlineDrawRender* found = nullptr;
    test::AwaitControl(
        *client,
        [&] {
          const auto& chests = view.GetOnlineRewardPage().GetChests();
          if (chests.size() < static_cast<size_t>(index)) return false;
          OnlineDrawRender& chest = *chests[static_cast<size_t>(index) - 1];
          if (chest.Data() == nullptr || chest.Data()->status != status ||
              !test::IsReachable(*chest.GetView()))
            return false;
          found = &chest;
          return true;
        },
        "the online chest " + std::to_string(index), std::source_location::current());
    return *found;
  }

  test::TempDir folder;
  std::string db_file = folder.path() + "world.db";
  std::unique_ptr<test::ServerProcess> server;
  std::optional<test::TestClient> client;
};

TEST_F(WelfarePagesRoadTest, ALevelRowAnOnlineChestAFundRowAndAGiftCodeAreClaimedAndARestartKeepsThem) {
  StartServer(DEC_15_2026_NOON);
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  server->Control("game/set_attrs",
                  Json::Object({{"role", ROLE},
                                {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), GOLD}})}}));
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == GOLD; });
  WelfareView& view = OpenWelfare();

  // Level rewards: the level-1 row is claimed and shows its stamp in place of the button.
  test::OpenTab(*client, view, TabIndex::welfare_get_level_reward);
  LevelRewardRender& first_level = LevelRow(view, 1, false);
  EXPECT_FALSE(LevelRow(view, 10, false).ui.Button("btn_get_award").isVisible());  // Not reached yet.
  TapWhenReachable(first_level.ui.Get("btn_get_award"), "the level row's claim button");
  LevelRewardRender& stamped = LevelRow(view, 1, true);
  EXPECT_TRUE(stamped.ui.Image("img_reward_state").isVisible());
  EXPECT_FALSE(stamped.ui.Button("btn_get_award").isVisible());

  // Online: the first chest opens after five minutes online on the server's clock.
  server->Control("game/clock", Json::Object({{"unix_time", DEC_15_2026_NOON + FIRST_CHEST_SECONDS + 5}}));
  test::OpenTab(*client, view, TabIndex::welfare_online_reward);
  TapWhenReachable(Chest(view, 1, 1).ui.Get("img_chest"), "the first chest");
  Chest(view, 1, 2);

  // The ingot fund: bought for its price, its first row claimed at once.
  test::OpenTab(*client, view, TabIndex::welfare_Jijin);
  test::AwaitControl(
      *client,
      [&] {
        return view.ui.Button("btn_buy_jj").isEnabled() && test::IsReachable(view.ui.Get("btn_buy_jj"));
      },
      "the buy button", std::source_location::current());
  test::Tap(view.ui.Get("btn_buy_jj"));
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == GOLD - FUND_PRICE; });
  const double bound_gold = Attr(OBJ_ATTR::ACTOR_BIND_GOLD);
  TapWhenReachable(FundRow(view, 1, 1).ui.Get("btn_get_award"), "the fund row's claim button");
  FundRow(view, 1, 2);
  Await([&] { return Attr(OBJ_ATTR::ACTOR_BIND_GOLD) == bound_gold + FIRST_FUND_ROW; });

  // A gift code, typed and sent; the second time the server refuses it.
  test::OpenTab(*client, view, TabIndex::welfare_gift);
  test::AwaitControl(
      *client, [&] { return test::IsReachable(view.ui.Get("edit_gift_code")); }, "the code box",
      std::source_location::current());
  test::TypeInto(view.ui.Get("edit_gift_code"), GIFT_CODE);
  test::Tap(view.ui.Get("btn_receive_gift"));
  Await([&] { return Attr(OBJ_ATTR::ACTOR_BIND_GOLD) == bound_gold + FIRST_FUND_ROW + GIFT_CODE_GOLD; });

  client.reset();
  server.reset();
  StartServer(std::nullopt);
  NewClient();
  EnterAgain();
  WelfareView& again = OpenWelfare();
  test::OpenTab(*client, again, TabIndex::welfare_get_level_reward);
  LevelRow(again, 1, true);
  test::OpenTab(*client, again, TabIndex::welfare_online_reward);
  Chest(again, 1, 2);
  test::OpenTab(*client, again, TabIndex::welfare_Jijin);
  FundRow(again, 1, 2);
  EXPECT_FALSE(again.ui.Button("btn_buy_jj").isEnabled());
  test::OpenTab(*client, again, TabIndex::welfare_gift);
  test::AwaitControl(
      *client, [&] { return test::IsReachable(again.ui.Get("edit_gift_code")); }, "the code box",
      std::source_location::current());
  test::TypeInto(again.ui.Get("edit_gift_code"), GIFT_CODE);
  test::Tap(again.ui.Get("btn_receive_gift"));
  Await([] { return test::ShowsText("该礼包码已使用"); });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_GOLD), bound_gold + FIRST_FUND_ROW + GIFT_CODE_GOLD);
}

}  // namespace
}  // namespace ostrel
