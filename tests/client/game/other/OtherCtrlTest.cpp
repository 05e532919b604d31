/*
 * Drives OtherCtrl by pushing server messages through a fake game server and checks what comes
 * out: state kept in OtherData, windows opened or closed, calls on the role and shop ports, log
 * lines and sent requests. The fixture declares the UI, the server and the fake ports before the
 * controller, so they exist when it is built and outlive it. ParamView records the parameters a
 * window receives, which lets a test follow an order from the message to the flush.
 */
#include "client/game/other/OtherCtrl.h"

#include <gmock/gmock.h>

#include "client/events/OtherEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/time/TimeCtrl.h"
#include "client/ports/RolePort.h"
#include "client/ports/ShopPort.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

constexpr int STORAGE_VIEW_TYPE = 86;

// Binds itself as both ports, so the calls made on them land in plain fields that a test sets or
// reads. The bindings are declared after those fields and are therefore made once the fields hold
// their initial values.
struct FakeFeatures : RolePort, ShopPort {
  double GetAttr(int slot) const override { return slot == OBJ_ATTR::CREATURE_LEVEL ? level : 0; }
  void SetFirstLogin(bool is_first) override { is_first_login = is_first; }
  void GetYBCount() override { ++ingot_queries; }

  int level = 0;
  bool is_first_login = false;
  int ingot_queries = 0;
  RolePort::Binding role_binding{*this};
  ShopPort::Binding shop_binding{*this};
};

struct ParamView : XuiBaseView {
  using XuiBaseView::XuiBaseView;
  // A flush without OPEN_VIEW_PARAMS under OPEN_VIEW_KEY adds nothing, so the list counts the
  // orders that carried parameters and not the openings.
  void OnFlush(const FlushParams& param_list, int) override {
    if (const auto* given = param_list[OtherCtrl::OPEN_VIEW_KEY].Find(OtherCtrl::OPEN_VIEW_PARAMS)) {
      params.push_back(*given);
    }
  }

  std::vector<std::vector<std::string>> params;
};

class OtherCtrlTest : public testing::Test {
 protected:
  TestUi ui;
  ConnectedGameServer server;
  FakeFeatures features;
  Notices notices;
  OtherCtrl other;
};

TEST_F(OtherCtrlTest, TellsOfTheFirstDayAndOfEveryChangeOfDay) {
  TimeCtrl time;
  // Before the first report the day is -1, so that a reported day 0 can still be told from no day
  // at all.
  EXPECT_EQ(time.GetCurOpenServerDay(), -1);
  std::vector<int> days;
  other.Bind(OtherEventType::PASS_DAY, [&] { days.push_back(OtherData::Instance->GetOpenServerDays()); });
  // The first report fires although its day is 0, the repeated 3 stays silent, and the step back
  // from 4 to 2 counts as a change like any other.
  for (const uint16_t day : {0, 3, 3, 4, 2}) {
    server.Push(SCOpenServerDays{.open_server_day = day, .open_server_time = {60}, .combined_server_day = 9});
  }
  EXPECT_THAT(days, ElementsAre(0, 3, 4, 2));
  EXPECT_EQ(OtherData::Instance->GetCombindDays(), 9);
  // The reported 60 seconds are added to a fixed start of 1451577600, which gives 1451577660.
  EXPECT_EQ(OtherData::Instance->GetOpenServerTime(), 1451577660);
  EXPECT_EQ(time.GetCurOpenServerDay(), 2);
  EXPECT_EQ(OtherPort::Get().GetOpenServerDays(), 2);  // As the shared code below it reads the day.
}

TEST_F(OtherCtrlTest, TheServerOpensAWindowFromItsLevelOnAndClosesItAtAny) {
  ui.WriteModule("config/auto_new/funopen_auto",
                 R"({"funopen_list": {"Storage": {"view_name": "Storage", "trigger_click_level": 50}}})");
  OwnedView<ParamView> view(ViewName::Storage);
  // The order needs a moment to take effect, so the window's state is read after 0.2 seconds have
  // run and not right after the push.
  const auto order = [&](SCOpenView message) {
    server.Push(message);
    ui.RunFor(0.2);
    return view.IsOpen();
  };

  features.level = 49;
  // One level short of the row's 50: the window stays shut and a notice names the level that is
  // needed.
  EXPECT_FALSE(order({.view_type = STORAGE_VIEW_TYPE}));
  EXPECT_THAT(notices.Shown(), ElementsAre(testing::HasSubstr("50")));
  features.level = 50;
  // The level now suffices, so it is the view type alone that keeps this window shut.
  EXPECT_FALSE(order({.view_type = 1}));
  EXPECT_TRUE(order({.view_type = STORAGE_VIEW_TYPE}));
  // The window is open already, and the order still reaches it with its parameters, split at the
  // comma: "7,b" arrives as "7" and "b".
  EXPECT_TRUE(order({.view_type = STORAGE_VIEW_TYPE, .param_str = "7,b"}));
  EXPECT_THAT(view.params, ElementsAre(ElementsAre("7", "b")));
  features.level = 1;
  // Closing is not held to the unlock level: at level 1, far below 50, the order still closes the
  // window.
  EXPECT_FALSE(order({.view_type = STORAGE_VIEW_TYPE, .is_close = 1}));
}

// The consignment merchant's market has no unlock row: it opens at any level, on its market page.
TEST_F(OtherCtrlTest, TheServerOpensAWindowThatNoUnlockRowNamesAtAnyLevel) {
  // The table is there and has a row for another window, so what is tested is a missing row and
  // not a missing table.
  ui.WriteModule("config/auto_new/funopen_auto",
                 R"({"funopen_list": {"Storage": {"view_name": "Storage", "trigger_click_level": 50}}})");
  OwnedView<ParamView> market(ViewName::Consign);
  features.level = 1;
  server.Push(SCOpenView{.view_type = 94});
  ui.RunFor(0.2);
  EXPECT_TRUE(market.IsOpen());
  EXPECT_EQ(market.GetShowIndex(), TabIndex::consign_buy_item);
  EXPECT_THAT(notices.Shown(), testing::IsEmpty());
}

TEST_F(OtherCtrlTest, TheFirstLoginOfTheDayReachesTheShop) {
  // The one message has to cause two port calls: the first-login flag is set and the ingot count
  // is asked for exactly once.
  server.Push(SCFirstLoginToday{});
  EXPECT_TRUE(features.is_first_login);
  EXPECT_EQ(features.ingot_queries, 1);
}

TEST_F(OtherCtrlTest, KeepsTheCrossServerStateAndOnlyLogsTheGuideArrowsEnd) {
  LogCapture log;
  EXPECT_EQ(OtherData::Instance->GetCrossServerState(), 0);
  server.Push(SCCrossServerState{.state = 2});
  server.Push(SCCloseGuideArrowPromote{});
  // Still 2 after the guide arrow message, whose visible result is one log line and no error.
  EXPECT_EQ(OtherData::Instance->GetCrossServerState(), 2);
  EXPECT_EQ(log.Count("======CloseGuideArrowPromote"), 1);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(OtherCtrlTest, TheRenameWindowClosesWhenTheServerHasRenamed) {
  // The controller's own rename window holds the name.
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::RenameView);
  view.Open();
  OtherCtrl::RenameReq({5}, "新名");
  EXPECT_THAT(server.Take<CSRenameReq>(),
              ElementsAre(testing::Field(&CSRenameReq::item_series, Identity{5})));
  // The message is pushed with no fields set: its arrival is what closes the window.
  server.Push(SCChangeRoleNameInfo{});
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(OtherCtrlTest, TheWashPromptCallsBackOnlyWhenConfirmed) {
  std::vector<std::string> confirmed;
  // Cancel goes first, so a callback run by mistake would show up as "btn_cancel" in the list.
  for (const char* button : {"btn_cancel", "btn_OK"}) {
    OtherCtrl::OpenSwithAttrView([&confirmed, button] { confirmed.push_back(button); });
    EXPECT_TRUE(ShowsText("洗炼属性"));
    Tap(FindByName(button));
  }
  EXPECT_THAT(confirmed, ElementsAre("btn_OK"));
}

}  // namespace
}  // namespace ostrel::test
