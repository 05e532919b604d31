// The help window against the real server: a game master opens it from the role window's become-stronger
// button and reads its topics' activities and, beneath them, when the server opened, as the server told it on
// entering; a tap beside the window closes it.

#include <gmock/gmock.h>

#include <string>

#include "GameMasterFile.h"
#include "PlayerControls.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/help/HelpCtrl.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/widgets/XText.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/TempDir.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr int64_t NOON = 1798689600;  // 2026-12-31 12:00 at the server (UTC+8).
constexpr int OPEN_DAY = 3;           // So the server opened at the midnight that began 2026-12-29.
constexpr std::string_view OPENED = "2026-12-29 00:00:00";

class HelpRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = __builtin_LINE()) {
    if (!holds) throw std::runtime_error("the help road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  static RoleNewView& Role() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }

  test::TempDir folder;
  test::ServerProcess server{{"--operator", test::OperatorFileWithGameMaster(folder)}};
  std::optional<test::TestClient> client;
};

TEST_F(HelpRoadTest, TheBecomeStrongerButtonOpensTheHelpWindowWhereAGameMasterReadsTheOpeningTime) {
  server.Control("game/clock", Json::Object({{"unix_time", NOON}, {"hold", true}}));
  server.Control("game/open_day", Json::Object({{"open_server_day", OPEN_DAY}}));
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });

  test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
  Await([] {
    return Role().IsPageBuilt(TabIndex::role_intro) && Role().GetShowIndex() == TabIndex::role_intro;
  });
  EXPECT_TRUE(test::LabelShowsOnTop(Role().ui.Get("btn_be_strong"), "变强"));
  test::OpenBy(*client, Role().ui.Get("btn_be_strong"), ViewName::Help, "the become-stronger button");

  HelpView& help = HelpCtrl::Instance->View();
  Await([&help] { return help.IsOpen() && help.IsLoaded() && help.GetList() != nullptr; });
  // The first topic's activities, and the opening time that only a game master sees.
  const std::vector<HelperRow> rows = HelpCtrl::Instance->Data().GetHelpListByType(1);
  ASSERT_FALSE(rows.empty());
  Await([&rows] { return test::ShowsOnTop(rows.front().title); });
  Await([&help] { return test::LabelShowsOnTop(help.ui.Text("txt_open_time"), OPENED); });
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Role));  // The role window waits behind it.
  // A tap beside the guide closes it, back to the role window.
  test::Tap(Vec2{4, 4});
  Await([&help] { return !help.IsOpen(); });
  Await([] { return test::LabelShowsOnTop(Role().ui.Get("btn_be_strong"), "变强"); });
}

}  // namespace
}  // namespace ostrel
