// The welfare rewards road: through the main screen's welfare icon and the window's tabs the player reads a
// level row's reward cells, claims it and sees it stamped, claims an online chest once the server's clock
// says the time is online, buys the ingot fund and claims its first row, and redeems a gift code; a restart
// of the server keeps every claim.

#include <gmock/gmock.h>

#include <optional>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "support/Drawn.h"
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

class WelfarePagesRoadTest : public test::StoreRoadFixture {
 protected:
  void StartServer() override {
    StoreRoadFixture::StartServer();
    if (clock) server->Control("game/clock", Json::Object({{"unix_time", *clock}}));
  }
  WelfareView& OpenWelfare() {
    test::OpenByMainScreenIcon(*client, "22", ViewName::Welfare);
    return WelfareCtrl::Instance->View();
  }
  LevelRewardRender& LevelRow(WelfareView& view, int need_level, bool claimed) {
    LevelRewardRender* found = nullptr;
    Await(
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
        "the level row " + std::to_string(need_level));
    return *found;
  }
  JijinRender& FundRow(WelfareView& view, int index, int status) {
    JijinRender* found = nullptr;
    Await(
        [&] {
          found = RowOf<JijinRender>(view.GetJijinPage().GetList(), [&](const JijinRender& row) {
            return row.Data()->index == index && row.Data()->status == status;
          });
          return found != nullptr;
        },
        "the fund row " + std::to_string(index));
    return *found;
  }
  OnlineDrawRender& Chest(WelfareView& view, int index, int status) {
    OnlineDrawRender* found = nullptr;
    Await(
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
        "the online chest " + std::to_string(index));
    return *found;
  }

  // The server's clock at its start; its own when there is none.
  std::optional<int64_t> clock = DEC_15_2026_NOON;
};

TEST_F(WelfarePagesRoadTest, ALevelRowAnOnlineChestAFundRowAndAGiftCodeAreClaimedAndARestartKeepsThem) {
  StartAndEnterWithNewRole(ROLE);
  SetGold(ROLE, GOLD);
  WelfareView& view = OpenWelfare();

  // Sign-in: the month's first days show their rewards on top of the calendar; today's, when it is one of
  // them, lies under its own looping highlight, which reaches past the cell.
  test::OpenTab(*client, view, TabIndex::welfare_daily_sign_in);
  for (int day = 0; day < SignInPage::COLUMNS; ++day) {
    Await(
        [&] {
          const GridOf<SignInRender>* grid = view.GetSignInPage().GetGrid();
          const SignInRender* shown = grid != nullptr ? grid->GetCell(day) : nullptr;
          return shown != nullptr && shown->GetCell() != nullptr &&
                 (shown->IsHighlighted() || test::CellShowsOnTop(*shown->GetCell()->GetView()));
        },
        "a sign-in day's reward");
  }

  // Level rewards: the level-1 row is claimed and shows its stamp in place of the button.
  test::OpenTab(*client, view, TabIndex::welfare_get_level_reward);
  LevelRewardRender& first_level = LevelRow(view, 1, false);
  // The row shows what it gives, each cell's icon and count on top: two potions and 1000 bound coins.
  test::AwaitCellShows(
      *client, [&] { return first_level.GetCell(1); }, "回春药", 2);
  test::AwaitCellShows(
      *client, [&] { return first_level.GetCell(2); }, "绑定金币", 1000);
  EXPECT_FALSE(LevelRow(view, 10, false).ui.Button("btn_get_award").isVisible());  // Not reached yet.
  TapWhenReachable([&] { return &first_level.ui.Get("btn_get_award"); });          // The level row's claim.
  LevelRewardRender& stamped = LevelRow(view, 1, true);
  EXPECT_TRUE(stamped.ui.Image("img_reward_state").isVisible());
  EXPECT_FALSE(stamped.ui.Button("btn_get_award").isVisible());

  // Online: the first chest opens after five minutes online on the server's clock.
  server->Control("game/clock", Json::Object({{"unix_time", DEC_15_2026_NOON + FIRST_CHEST_SECONDS + 5}}));
  test::OpenTab(*client, view, TabIndex::welfare_online_reward);
  OnlineDrawRender& chest = Chest(view, 1, 1);
  Await([&] { return test::PictureShowsOnTop(chest.ui.Get("img_chest"), *chest.GetView()); }, "the chest");
  TapWhenReachable([&] { return &chest.ui.Get("img_chest"); });
  Chest(view, 1, 2);

  // The ingot fund: bought for its price, its first row claimed at once.
  test::OpenTab(*client, view, TabIndex::welfare_Jijin);
  Await(
      [&] {
        return view.ui.Button("btn_buy_jj").isEnabled() && test::IsReachable(view.ui.Get("btn_buy_jj"));
      },
      "the buy button");
  test::Tap(view.ui.Get("btn_buy_jj"));
  TapWhenReachable([&]() -> Node* {
    Alert* prompt = view.GetJijinPage().GetBuyConfirm();
    return prompt != nullptr && prompt->IsLoaded() ? &prompt->ui.Get("btn_OK") : nullptr;
  });  // The price asked first.
  Await([] { return Attr(OBJ_ATTR::ACTOR_GOLD) == GOLD - FUND_PRICE; });
  const double bound_gold = Attr(OBJ_ATTR::ACTOR_BIND_GOLD);
  JijinRender& fund_row = FundRow(view, 1, 1);
  TapWhenReachable([&] { return &fund_row.ui.Get("btn_get_award"); });
  FundRow(view, 1, 2);
  Await([&] { return Attr(OBJ_ATTR::ACTOR_BIND_GOLD) == bound_gold + FIRST_FUND_ROW; });

  // A gift code, typed and sent; the second time the server refuses it.
  test::OpenTab(*client, view, TabIndex::welfare_gift);
  Await([&] { return test::IsReachable(view.ui.Get("edit_gift_code")); }, "the code box");
  test::TypeInto(view.ui.Get("edit_gift_code"), GIFT_CODE);
  test::Tap(view.ui.Get("btn_receive_gift"));
  Await([&] { return Attr(OBJ_ATTR::ACTOR_BIND_GOLD) == bound_gold + FIRST_FUND_ROW + GIFT_CODE_GOLD; });

  clock.reset();
  RestartServerAndEnterAgain();
  WelfareView& again = OpenWelfare();
  test::OpenTab(*client, again, TabIndex::welfare_get_level_reward);
  LevelRow(again, 1, true);
  test::OpenTab(*client, again, TabIndex::welfare_online_reward);
  Chest(again, 1, 2);
  test::OpenTab(*client, again, TabIndex::welfare_Jijin);
  FundRow(again, 1, 2);
  EXPECT_FALSE(again.ui.Button("btn_buy_jj").isEnabled());
  test::OpenTab(*client, again, TabIndex::welfare_gift);
  Await([&] { return test::IsReachable(again.ui.Get("edit_gift_code")); }, "the code box");
  test::TypeInto(again.ui.Get("edit_gift_code"), GIFT_CODE);
  test::Tap(again.ui.Get("btn_receive_gift"));
  Await([] { return test::ShowsText("该礼包码已使用"); });
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BIND_GOLD), bound_gold + FIRST_FUND_ROW + GIFT_CODE_GOLD);
}

}  // namespace
}  // namespace ostrel
