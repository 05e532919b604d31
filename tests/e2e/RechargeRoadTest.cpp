// The recharge offers against the real server: a purchase in the mall that lacks ingots offers the
// first-recharge window; after a paid order the window's claim gives the reward, the icon goes, and a
// restart of the server keeps the claim.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "client/game/bag/ItemData.h"
#include "client/game/chargefirst/ChargeEveryDayView.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/chargefirst/ChargeFirstView.h"
#include "client/game/common/ViewName.h"
#include "client/game/continurecharge/ContinuRechargeCtrl.h"
#include "client/game/continurecharge/ContinuRechargeData.h"
#include "client/game/continurecharge/ContinuRechargeView.h"
#include "client/game/levelgift/LevelGiftCtrl.h"
#include "client/game/levelgift/LevelGiftData.h"
#include "client/game/levelgift/LevelGiftView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/monthcard/MonthCardCtrl.h"
#include "client/game/monthcard/MonthCardData.h"
#include "client/game/monthcard/MonthCardView.h"
#include "client/game/role/RoleData.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/game/shop/ShopView.h"
#include "client/game/vip/VipCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "e2e/MallControls.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/base/Digest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::test {
namespace {

// Drives the first-recharge, daily, month-card, continuous-recharge and level-gift offers through
// their windows, each time from a new role to a restart that must keep the result. Money enters
// through Pay, which posts a signed notice to the server's HTTP side; the tests then wait until
// the client's data singletons show the effect before they tap anything. Pay takes the role id
// from RoleData, so the role must have entered the world first. Paid ingots reach Gold() only once
// they are withdrawn in the mall. Row and icon pointers are filled inside the waiting lambdas and
// are used only after the wait has succeeded.
constexpr const char* ROLE = "Payer";
constexpr int COMMON_PAGE = 1;  // Its first row sells for 20 ingots.
// Ingots in one order: enough for the first two daily grades and for the month card at 98.
constexpr int64_t PAID = 600;
constexpr int FIRST_REWARD = 561;  // Five of them, for every profession.

// Reads the key from the settings file on each call. Text that does not parse falls back to a
// default Json instead of throwing here, and the problem then shows up as a refused order in Pay.
std::string PayKey() {
  std::ifstream file(TestSettingsPath());
  std::stringstream text;
  text << file.rdbuf();
  return Json::Parse(text.str()).value_or(Json{})["pay_notify_key"].AsString();
}

class RechargeRoadTest : public StoreRoadFixture {
 protected:
  // The operator's notice of an order the player has paid, signed as the operator signs it.
  void Pay(const std::string& order_id, int64_t amount) {
    // The id of the role now in the world, so an order paid before entry would not name it.
    const std::string role_id = std::to_string(RoleData::Instance->role_vo.RoleId());
    // The digest covers order id, role id, amount, server number and key, joined in this order
    // without separators: "first-order" for 600 signs "first-order", the role id, "600", "1" and
    // the key. The values must equal those in the notice below, including the server number 1, or
    // the two no longer match.
    const std::string sign = Md5Hex(fmt::format("{}{}{}{}{}", order_id, role_id, amount, 1, PayKey()));
    const Json notice = Json::Object(
        {{"orderid", order_id}, {"roleid", role_id}, {"amount", amount}, {"serverid", 1}, {"sign", sign}});
    std::string reply;
    // A fatal assertion in a helper leaves only the helper: a refused order is recorded with the
    // server's reply, but the calling test runs on to its next wait.
    ASSERT_EQ(server->Fetch("/qbx/pay.php", reply, notice.Dump()), 200) << reply;
  }

  // The month card's icon stands alone in its own area, out of the icon table's lookup by name.
  void OpenMonthCardByIcon() {
    // Set by the wait below, whose last pass leaves the visible icon here for OpenBy.
    const MainUiIcon* icon = nullptr;
    Await(
        [&icon] {
          const MainuiView* main = MainuiCtrl::Instance->GetView();
          const auto* bar =
              main != nullptr ? dynamic_cast<const MainuiIconbar*>(main->GetIconbar()) : nullptr;
          // The main view, its icon bar and the icons of the area can each be absent while the
          // screen builds up; front() needs at least one icon.
          if (bar == nullptr || bar->GetIcons("top4").empty()) return false;
          icon = bar->GetIcons("top4").front().get();
          return icon->IsVisible();
        },
        "the month card's icon");
    OpenBy(*client, icon->GetView()->TextureLayout(), ViewName::MonthCard, "the month card's icon");
  }
  static ChargeFirstView& Window() { return ChargeFirstCtrl::Instance->View(); }
};

TEST_F(RechargeRoadTest, ABuyLackingIngotsOffersTheFirstRechargeWhoseClaimRemovesItsIcon) {
  StartAndEnterWithNewRole(ROLE);
  // With no ingots at all, the purchase of a row at 20 ingots is sure to be refused.
  ASSERT_EQ(Gold(), 0);

  // A row of the mall that costs ingots: the server answers that they lack, and the offer follows.
  OpenByMainScreenIcon(*client, "29", ViewName::Shop);
  ShopView& mall = ShopCtrl::Instance->View();
  OpenTab(*client, mall, COMMON_PAGE);
  Await([&] { return mall.GetGrid(COMMON_PAGE) != nullptr && mall.IsLoaded(); }, "the mall's grid");
  ShopItemRender* row = nullptr;
  Await(
      [&] {
        // Looked up anew on each pass, as the grid may not have its cells yet. Grid cells count
        // from 0.
        row = mall.GetGrid(COMMON_PAGE)->GetCell(0);
        return row != nullptr && IsReachable(row->ui.Get("btn_buy11"));
      },
      "the row's buy button");
  // The buy button only opens the quantity picker; the purchase is sent when the picker is
  // confirmed.
  Tap(row->ui.Get("btn_buy11"));
  BuyChooseTips* picker = nullptr;
  Await(
      [&] {
        picker = mall.GetChooseTips();
        return picker != nullptr && picker->IsOpen() && picker->IsLoaded() &&
               IsReachable(picker->ui.Get("btn_sure"));
      },
      "the quantity picker");
  Tap(picker->ui.Get("btn_sure"));
  Await(
      [] {
        const Alert* offer = VipCtrl::Instance->GetAddAlert();
        return offer != nullptr && offer->IsOpen() && offer->IsLoaded();
      },
      "the recharge offer");
  EXPECT_TRUE(ShowsText("元宝不足，首次充值即可领取豪华礼包"));
  Alert& offer = *VipCtrl::Instance->GetAddAlert();
  Await([&] { return offer.GetOkBtn() != nullptr && IsReachable(*offer.GetOkBtn()); }, "the offer's OK");
  Tap(*offer.GetOkBtn());
  Await([] { return Window().IsOpen() && Window().IsLoaded(); }, "the first-recharge window");
  // Before any payment the window shows the button that leads to recharging; the claim button is
  // awaited only after the order below.
  Await([] { return Window().ui.Button("btn_jump").isVisible(); }, "the recharge button");
  // The offer's cells as a player sees them: the sword of the role's profession and five potions.
  AwaitCellShows(
      *client, [] { return Window().GetCell(0); }, "新手剑", 1);
  AwaitCellShows(
      *client, [] { return Window().GetCell(1); }, "回春药", 5);
  // Closed here so that the icon really opens the first-recharge window again below, now with the
  // reward claimable.
  ViewManager::Instance->Close(ViewName::ChargeFirst);
  ViewManager::Instance->Close(ViewName::Shop);

  // A paid order makes the reward claimable; the icon's window claims it.
  Pay("first-order", PAID);
  // The notice goes to the server, not to the client, so the client learns of it later and the
  // flag has to be awaited.
  Await([] { return ChargeFirstData::Instance->GetFirstChargeTag() == ChargeFirstData::CAN_CLAIM; },
        "the claimable flag");
  // Taken before the claim, so that the later check measures the gain of five whatever the bag
  // held already.
  const int64_t held = ItemData::Instance->GetItemNumInBagById(FIRST_REWARD);
  OpenByMainScreenIcon(*client, "44", ViewName::ChargeFirst);
  Await([] { return Window().IsLoaded() && IsReachable(Window().ui.Button("btn_getReward")); },
        "the claim button");
  Tap(Window().ui.Button("btn_getReward"));
  Await([] { return !Window().IsOpen(); }, "the window to close after the claim");
  Await([] { return !IconShows("44"); }, "the icon to go");
  Await([&] { return ItemData::Instance->GetItemNumInBagById(FIRST_REWARD) == held + 5; }, "the reward");

  // The daily offer follows the claim; the paid order reached its first two grades.
  OpenByMainScreenIcon(*client, "47", ViewName::ChargeEveryDay);
  ChargeEveryDayView& daily = ChargeFirstCtrl::Instance->EveryDayView();
  AwardInfoListRender* grade = nullptr;
  Await(
      [&] {
        // List rows count from 1, unlike the award cells and grid cells, which count from 0.
        grade = daily.IsLoaded() && daily.GetList() != nullptr ? daily.GetList()->GetItemAt(1) : nullptr;
        return grade != nullptr && grade->getState() == AwardInfoListRender::CLAIMABLE &&
               IsReachable(grade->ui.Button("btn_draw"));
      },
      "the first grade's claim");
  AwaitCellShows(
      *client, [&] { return grade->GetAwardCell(0); }, "回春药", 1);
  AwaitCellShows(
      *client, [&] { return grade->GetAwardCell(1); }, "绑定元宝", 20);
  Tap(grade->ui.Button("btn_draw"));
  Await([] { return ChargeFirstData::Instance->GetEveryDayGradeList().front() == 1; }, "the grade claimed");
  ViewManager::Instance->Close(ViewName::ChargeEveryDay);

  // A second order credits its ingots but no second reward; both orders' ingots are withdrawn in the mall;
  // a restart keeps the claim.
  Pay("second-order", PAID);
  // The refused purchase took nothing, so both orders are still whole: 2 * 600 = 1200 ingots. The
  // 20 bound ingots of the daily claim are not part of Gold().
  WithdrawInMall(*client, 2 * PAID);
  EXPECT_EQ(Gold(), 2 * PAID);
  RestartServerAndEnterAgain();
  Await([] { return ChargeFirstData::Instance->GetFirstChargeTag() == ChargeFirstData::CLAIMED; },
        "the kept claim");
  EXPECT_FALSE(ChargeFirstData::Instance->GetFirstChargeIconOpen());
  EXPECT_FALSE(IconShows("44"));
  // The list must have arrived before front() may be called on it.
  Await([] { return !ChargeFirstData::Instance->GetEveryDayGradeList().empty(); }, "the daily offer");
  EXPECT_EQ(ChargeFirstData::Instance->GetEveryDayGradeList().front(), 1);
  EXPECT_TRUE(IconShows("47"));
}

TEST_F(RechargeRoadTest, AMonthCardBoughtThroughItsIconCountsDownAndOutlastsARestart) {
  StartAndEnterWithNewRole(ROLE);
  MonthCardView& window = MonthCardCtrl::Instance->View();
  // Looks the button up on each call, so it may be called only once the window has loaded; the
  // waits test IsLoaded() first for that reason.
  const auto card_button = [&window]() -> XButton& { return window.ui.Button("btn_vipCard1"); };
  OpenMonthCardByIcon();
  Await([&] { return window.IsLoaded() && IsReachable(card_button()); }, "the card's button");
  EXPECT_EQ(card_button().getTitleText(), "购买");
  // The three cards' prices, 98, 198 and 298 ingots, in digits on top of their panels.
  for (const auto& [number, price] : {std::pair{1, "98"}, {2, "198"}, {3, "298"}}) {
    Await(
        [&] {
          const NumberBar* bar = window.GetNumber(number);
          if (bar == nullptr) return false;
          // Rebuilt on each pass, so a pass cut short by a covered digit leaves nothing behind.
          std::string digits;
          for (const auto& digit : FindAll<XImage>(bar->GetView().get())) {
            if (!PictureShowsOnTop(*digit, *bar->GetView())) return false;
            const std::string path = digit->getTexturePath();
            // Takes the one character after the last underscore of the picture's path: pictures
            // ending in "_9.png" and "_8.png" add up to "98".
            digits += path.substr(path.rfind('_') + 1, 1);
          }
          return digits == price;
        },
        "a card's price");
  }

  // Without ingots the server refuses, and the recharge offer follows.
  Tap(card_button());
  Await(
      [] {
        const Alert* offer = VipCtrl::Instance->GetAddAlert();
        return offer != nullptr && offer->IsOpen();
      },
      "the recharge offer");
  // Closed without pressing OK, so the test stays with the month card instead of going on to
  // recharge.
  VipCtrl::Instance->GetAddAlert()->Close();
  // The offer has already followed the refusal, so state 0 here shows that the refused purchase
  // left no card.
  EXPECT_EQ(MonthCardData::Instance->GetMonthCardStateByType(1), 0);

  Pay("card-order", PAID);
  if (window.IsOpen()) ViewManager::Instance->Close(ViewName::MonthCard);
  Await([&] { return !window.IsOpen(); }, "the month card's window to close");
  // The card is paid from Gold(), which the order alone does not raise.
  WithdrawInMall(*client, PAID);
  EXPECT_EQ(Gold(), PAID);
  OpenMonthCardByIcon();
  Await([&] { return window.IsLoaded() && IsReachable(card_button()); }, "the card's button again");
  Tap(card_button());
  Await([&] { return card_button().getTitleText() == "续费"; }, "the card held");
  Await([&] { return window.ui.Rich("rich_time1").getString().starts_with("剩余："); }, "the time left");
  // At a price of 98, 600 ingots would fall to 502; only the decrease is checked.
  EXPECT_LT(Gold(), PAID);
  // Kept for an exact comparison after the restart. That works for a fixed end time; a remaining
  // time would have shrunk meanwhile.
  const double expiry = MonthCardData::Instance->GetMonthCardTimeByType(1);
  EXPECT_GT(expiry, 0);

  RestartServerAndEnterAgain();
  Await([] { return MonthCardData::Instance->GetMonthCardStateByType(1) == MonthCardData::HELD; },
        "the kept card");
  EXPECT_EQ(MonthCardData::Instance->GetMonthCardTimeByType(1), expiry);
  OpenMonthCardByIcon();
  // Taken from the controller again instead of reusing the reference from before the restart.
  MonthCardView& again = MonthCardCtrl::Instance->View();
  Await([&] { return again.IsLoaded() && again.ui.Button("btn_vipCard1").getTitleText() == "续费"; },
        "the renewal offer after the restart");
}

TEST_F(RechargeRoadTest, AContinuousRechargePackageIsClaimedThroughItsIconAndTheClaimOutlastsARestart) {
  constexpr int64_t GRADE = 1000;  // The first grade's day amount.
  StartAndEnterWithNewRole(ROLE);
  Pay("continuous-order", GRADE);
  // The state of the first grade's first day, or an empty optional while no days are known. An
  // empty optional equals no state, so the waits simply go on.
  const auto first_day = [] {
    const auto days = ContinuRechargeData::Instance->GetDrawdFlagByGrade(1);
    return days.empty() ? std::optional<ContinueRechargeDrawType>() : days.front();
  };
  Await([&] { return first_day() == ContinueRechargeDrawType::CanDraw; }, "the first day reached");
  OpenByMainScreenIcon(*client, "62", ViewName::ContinuRechargeView);
  ContinuRechargeView& window = ContinuRechargeCtrl::Instance->View();
  RechargeAwardRender* row = nullptr;
  Await(
      [&] {
        row = window.IsLoaded() && window.GetList() != nullptr ? window.GetList()->GetItemAt(1) : nullptr;
        // A button can be in reach and still disabled, so both are required before the tap.
        return row != nullptr && IsReachable(row->ui.Button("btn_draw_btn")) &&
               row->ui.Button("btn_draw_btn").isEnabled();
      },
      "the first day's claim");
  // One payment of the grade's 1000 ingots is one day; the day's package shows its rewards.
  Await(
      [&] {
        return TextOf(window.ui.Rich("rich_charge")) == "已连续充值：1天" &&
               LabelShowsOnTop(window.ui.Rich("rich_charge"));
      },
      "the days recharged");
  AwaitCellShows(
      *client, [&] { return row->GetAwardCell(0); }, "强化石", 1);
  AwaitCellShows(
      *client, [&] { return row->GetAwardCell(2); }, "太阳水", 1);
  Tap(row->ui.Button("btn_draw_btn"));
  Await([&] { return first_day() == ContinueRechargeDrawType::AlreadyDraw; }, "the package claimed");

  RestartServerAndEnterAgain();
  Await([&] { return first_day() == ContinueRechargeDrawType::AlreadyDraw; }, "the kept claim");
  // Unlike the first-recharge icon, this one stays after a claim.
  EXPECT_TRUE(IconShows("62"));
}

TEST_F(RechargeRoadTest, ALevelUpGiftClaimsItselfAfterFiveSecondsAndStaysClaimed) {
  StartAndEnterWithNewRole(ROLE);
  Await([] { return !LevelGiftData::Instance->GetAwardFlag().empty(); }, "the level gifts' flags");
  // Read before the level rises, because the gift claims itself and a later count might already
  // include it.
  const int64_t held = ItemData::Instance->GetItemNumInBagById(FIRST_REWARD);
  server->Control("game/set_attrs",
                  Json::Object({{"role", ROLE},
                                {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 20}})}}));
  LevelGiftView& popup = LevelGiftCtrl::Instance->View();
  // The popup must be seen open first: the wait for its closing would otherwise succeed at once,
  // before it ever appeared.
  Await([&] { return popup.IsOpen() && popup.IsLoaded(); }, "the level-up gift");
  // Nobody touches it: it claims by itself and closes.
  Await([&] { return !popup.IsOpen(); }, "the popup to claim and close");
  Await([] { return LevelGiftData::Instance->GetAwardFlag().front() == 1; }, "the gift claimed");
  // This gift holds ten of the item, against five in the first-recharge reward.
  Await([&] { return ItemData::Instance->GetItemNumInBagById(FIRST_REWARD) == held + 10; },
        "the gift's items");

  RestartServerAndEnterAgain();
  Await([] { return !LevelGiftData::Instance->GetAwardFlag().empty(); }, "the kept flags");
  EXPECT_EQ(LevelGiftData::Instance->GetAwardFlag().front(), 1);
}

}  // namespace
}  // namespace ostrel::test
