// What a player's tap costs and whether it can claim, read off the screen: a fund and a New Year gift pack
// ask their price before the ingots go, and a short purse then brings the not-enough dialog; a claim that
// the role's level or spending does not reach (the New Year login gift, the recharge tiers, the open-server
// consumption reward) draws its button greyed until it is reached, while the race targets stay live and the
// server refuses a claim out of reach with a tip; the guild-entry gift of a role in no guild says why it is
// not given.

#include <gmock/gmock.h>

#include <string>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "client/game/merrychristmas/MerryChristmasView.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityView.h"
#include "client/game/welfare/JijinPage.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "client/gameui/Alert.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Payer";
constexpr int64_t NEW_YEAR_NOON = 1798776000;     // 2027-01-01 12:00 at UTC+8.
constexpr double FUND_PRICE = 300;                // Of the ingot fund in its table.
constexpr double PACK_PRICE = 1000;               // Of the first New Year gift pack.
constexpr const char* OFFER_BUTTON = "参加活动";  // Of the not-enough dialog before a first payment.

// Whether the button is drawn greyed: each picture of it is drawn without its colour.
bool DrawnGrey(Node& button) {
  bool any = false;
  for (const RecordingCanvas::Record& record : test::CaptureOf(button)) {
    if (record.kind != RecordingCanvas::Kind::IMAGE) continue;
    if (!record.paint.grey) return false;
    any = true;
  }
  return any;
}

class PricesAndReachRoadTest : public test::StoreRoadFixture {
 protected:
  void SetAttrs(Json attrs) {
    server->Control("game/set_attrs", Json::Object({{"role", ROLE}, {"attrs", std::move(attrs)}}));
  }
  // Waits until the prompt asks `question` on top of the screen, then presses its OK.
  void ConfirmPrompt(Alert* (*prompt)(), const std::string& question) {
    Await([&] { return prompt() != nullptr && prompt()->IsOpen() && prompt()->IsLoaded(); }, "the prompt");
    Await([&] { return test::ShowsOnTop(question); }, "the prompt's question: " + question);
    TapWhenReachable([&] { return &prompt()->ui.Get("btn_OK"); });
  }
  static MerryChristmasView& NewYear() { return MerryChristmasCtrl::Instance->View(); }
  static JijinPage& Funds() { return WelfareCtrl::Instance->View().GetJijinPage(); }
};

TEST_F(PricesAndReachRoadTest, AFundAsksItsPriceAndAShortPurseBringsTheNotEnoughDialog) {
  StartAndEnterWithNewRole(ROLE);
  SetGold(ROLE, 1000);
  WelfareView& view = WelfareCtrl::Instance->View();
  test::OpenByMainScreenIcon(*client, "22", ViewName::Welfare);
  test::OpenTab(*client, view, TabIndex::welfare_Jijin);
  const auto prompt = [] { return Funds().GetBuyConfirm(); };

  // The tap asks first and takes nothing; the confirmed purchase takes the price and greys the button.
  TapWhenReachable([&] { return &view.ui.Get("btn_buy_jj"); });
  Await([&] { return prompt() != nullptr && prompt()->IsOpen(); }, "the prompt");
  client->RunFor(0.5);
  EXPECT_EQ(Gold(), 1000);
  ConfirmPrompt(prompt, "是否花费300元宝购买元宝基金？");
  Await([] { return Gold() == 1000 - FUND_PRICE; }, "the fund's price taken");
  Await([&] { return DrawnGrey(view.ui.Get("btn_buy_jj")); }, "the bought fund's button greyed");

  // The advance fund names itself and its own price; too few ingots bring the not-enough dialog on top.
  SetGold(ROLE, 100);
  test::OpenTab(*client, view, TabIndex::welfare_Jijin2);
  TapWhenReachable([&] { return &view.ui.Get("btn_buy_jj"); });
  ConfirmPrompt(prompt, "是否花费600元宝购买进阶基金？");
  Await([] { return test::ShowsOnTop(OFFER_BUTTON); }, "the not-enough dialog on top");
  EXPECT_EQ(Gold(), 100);
}

TEST_F(PricesAndReachRoadTest, NewYearClaimsOutOfReachAreGreyAndAPackAsksItsPrice) {
  StartServer();
  server->Control("game/clock", Json::Object({{"unix_time", NEW_YEAR_NOON}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  SetGold(ROLE, 1500);
  test::OpenByMainScreenIcon(*client, MerryChristmasCtrl::ICON_RES, ViewName::MerryChristmas);

  // Level 1 is below the login gift's level 80.
  Await([] { return NewYear().ui.Has("btn_draw_login_award"); }, "the login page");
  Await([] { return DrawnGrey(NewYear().ui.Get("btn_draw_login_award")); }, "the login gift greyed");
  SetAttrs(Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), 80}}));
  Await([] { return Attr(OBJ_ATTR::CREATURE_LEVEL) == 80; }, "level 80");
  test::OpenTab(*client, NewYear(), TabIndex::merry_christmas_recharge_gift);
  test::OpenTab(*client, NewYear(), TabIndex::merry_christmas_login_gift);
  Await([] { return !DrawnGrey(NewYear().ui.Get("btn_draw_login_award")); }, "the login gift live");

  // Nothing recharged: both recharge tiers (1000 and 10000) are greyed.
  test::OpenTab(*client, NewYear(), TabIndex::merry_christmas_recharge_gift);
  Await([] { return DrawnGrey(NewYear().ui.Get("btn_top_up_get1")); }, "the 1000 tier greyed");
  Await([] { return DrawnGrey(NewYear().ui.Get("btn_top_up_get2")); }, "the 10000 tier greyed");

  // A pack asks its price first; agreed to, it takes it.
  test::OpenTab(*client, NewYear(), TabIndex::merry_christmas_consume_gift);
  TapWhenReachable([] { return &NewYear().ui.Get("btn_consume_get1"); });
  ConfirmPrompt([] { return NewYear().GetBuyConfirm(); }, "是否花费1000元宝购买该礼包？");
  Await([] { return Gold() == 1500 - PACK_PRICE; }, "the pack's price taken");

  // 1000 spent: every race target (5000 and up) is out of reach, yet its button is live; the server refuses
  // the claim with its tip and gives nothing.
  test::OpenTab(*client, NewYear(), TabIndex::merry_christmas_consume_rank);
  const auto targets = [] {
    const ListOf<ConsumeAthleticsListRender>* list = NewYear().RacePage().GetTargets();
    return list != nullptr ? list->GetAllItems() : std::vector<ConsumeAthleticsListRender*>{};
  };
  Await([&] { return !targets().empty(); }, "the race targets");
  for (ConsumeAthleticsListRender* row : targets()) {
    EXPECT_FALSE(DrawnGrey(row->ui.Get("btn_receive_award"))) << row->Data()->text;
  }
  const double gold = Gold();
  TapWhenReachable([&] { return &targets().front()->ui.Get("btn_receive_award"); });
  Await([] { return test::ShowsOnTop("未达到领取条件"); }, "the refusal's tip on top");
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(DrawnGrey(targets().front()->ui.Get("btn_receive_award")));
}

TEST_F(PricesAndReachRoadTest, TheOpenServerConsumptionRewardIsGreyUntilTheSpendingReachesIt) {
  StartServer();
  server->Control("game/open_day", Json::Object({{"open_server_day", 2}}));
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  SetGold(ROLE, 1000);
  OpenServiceAcitivityView& view = OpenServiceAcitivityCtrl::Instance->View();
  test::OpenByMainScreenIcon(*client, OpenServiceAcitivityCtrl::ICON_RES, ViewName::OpenServiceAcitivity);
  test::OpenTab(*client, view, OpenServerActivityType::ActorConsumeRanking);
  Await([&] { return view.ui.Has("btn_consume_oreward") && DrawnGrey(view.ui.Get("btn_consume_oreward")); },
        "the unreached reward greyed");

  // Two stages of the first gift pack (100 and 300 ingots) pass the 200 it asks.
  test::OpenTab(*client, view, OpenServerActivityType::OpenServerGift);
  for (int stage = 1; stage <= 2; ++stage) {
    const double before = Gold();
    TapWhenReachable([&] { return &view.ui.Get("btn_buy"); });
    Await([&] { return Gold() < before; }, "a stage bought");
  }
  test::OpenTab(*client, view, OpenServerActivityType::ActorConsumeRanking);
  Await([&] { return !DrawnGrey(view.ui.Get("btn_consume_oreward")); }, "the reached reward live");
}

TEST_F(PricesAndReachRoadTest, TheGuildEntryGiftWithoutAGuildSaysWhy) {
  StartAndEnterWithNewRole(ROLE);
  WelfareView& view = WelfareCtrl::Instance->View();
  test::OpenByMainScreenIcon(*client, "22", ViewName::Welfare);
  test::OpenTab(*client, view, TabIndex::welfare_get_level_reward);
  TapWhenReachable([&] { return &view.ui.Get("btn_getGuildAward"); });
  Await([] { return test::ShowsOnTop("加入行会后才能领取"); }, "the reason on top");
}

}  // namespace
}  // namespace ostrel
