// The main screen of the whole client against the real server.

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiSmallParts.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/Kernel.h"
#include "support/ServerLogin.h"
#include "support/TestClient.h"
#include "support/TestHost.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// Each test gets its own server process, and the client stays empty until EnterWithNewRole builds
// it, because its options need the running server's URL and game port.
class MainuiRoadTest : public testing::Test {
 protected:
  // Throws instead of using a gtest assertion: a fatal assertion inside a helper returns only from
  // that helper, while an exception ends the whole test body, so no later step runs on a state
  // that was never reached.
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the main screen road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
  }

  // Declared before the client so that it is destroyed after it: members go in reverse order, and
  // the client is torn down while its server still exists.
  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(MainuiRoadTest, TheMainScreenOpensWithAllItsPartsAfterEnteringAndSwitchesLayouts) {
  EnterWithNewRole();
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  MainuiView& view = *MainuiCtrl::Instance->GetView();
  ASSERT_THAT(view.GetPartList(), SizeIs(6));
  for (MainuiPart* part : view.GetPartList()) EXPECT_NE(part, nullptr);
  // The cast is unchecked, so it relies on GetSmallparts handing out a MainuiSmallParts.
  auto& small = static_cast<MainuiSmallParts&>(*view.GetSmallparts());
  EXPECT_NE(small.GetJoystick(), nullptr);
  EXPECT_NE(small.GetMapButton(), nullptr);
  // Only the length is checked, since the text depends on the time of the run.
  EXPECT_THAT(small.GetClockLabel()->getString(), SizeIs(5));
  // The server's attribute changes reach the experience bar.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_MAX_EXP_L, 200}, {OBJ_ATTR::ACTOR_EXP_L, 50}});
  Await([&] { return small.GetExpAmountText()->getString() == "EXP: 50/200"; });
  // 50 of 200 is 25%. This label is read without a wait of its own, so it must be up to date by
  // the time the amount text is.
  EXPECT_EQ(small.GetExpPercentText()->getString(), "(25%)");

  // Two quick switches leave the moving parts where they were.
  const auto positions = [&] {
    // Copies the positions, so a snapshot taken earlier keeps its values while the groups move on.
    std::vector<Vec2> at;
    for (const auto& mover : view.GetLayoutSwitch().GetMovers()) at.push_back(mover.group->GetPosition());
    return at;
  };
  const std::vector<Vec2> home = positions();
  ASSERT_THAT(home, SizeIs(3));
  view.OnClickChangeMainuiView();
  Await([&] { return view.GetLayoutCurTypeMove() == CurViewType::FUNCTION_VIEW; });
  // The vectors differ as soon as one group has moved; this does not demand that all three did.
  EXPECT_NE(positions(), home);
  // The test runs no client time between these three clicks, so the later ones come before the
  // first switch has had time to play out.
  view.OnClickChangeMainuiView();
  view.OnClickChangeMainuiView();
  view.OnClickChangeMainuiView();
  Await([&] { return view.GetLayoutCurTypeMove() == CurViewType::NORMAL_VIEW; });
  // The positions are compared exactly with the starting ones, so the groups get 0.3 seconds to
  // come to rest.
  client->RunFor(0.3);
  EXPECT_EQ(positions(), home);

  // A notification icon posted by a feature shows above the chat strip.
  MainUiIcon* mail = MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::MAIL, 3, [](MainUiIcon&) {});
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(mail, nullptr);
  EXPECT_TRUE(mail->IsVisible());

  MainuiCtrl::SendSetAttackMode(2);
  // Sending does not wait for the server, so the request is polled for before its first entry is
  // read.
  Await([&] { return !test::RequestsSeen<CSSetPKMode>(server).empty(); });
  EXPECT_EQ(test::RequestsSeen<CSSetPKMode>(server).at(0).mode, 2);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// The attack-mode request alone, with the test in the client's place.
TEST(MainuiPkModeTest, TheServerAnswersAKnownAttackModeAndIgnoresAnUnknownOne) {
  test::ServerProcess server;
  test::TestHost host;
  test::Kernel kernel;
  // The kernel advances only through this handler, so the host must be run for network events to
  // reach the listener.
  HostAdapter::Instance->setUpdateHandler([&](double dt) { kernel.Step(dt); });
  GameNet net;
  BaseController listener;
  // Empty means nothing has arrived yet, which keeps a reported false apart from no report at all.
  std::optional<bool> connected;
  std::optional<SCCreateMainRole> entered;
  std::optional<SCPKModeChange> mode;
  // The handlers are in place before the connection starts, so no early event or message is
  // missed.
  listener.Bind(LoginEventType::GAME_SERVER_CONNECTED, [&](bool is_suc) { connected = is_suc; });
  listener.RegisterProtocol<SCCreateMainRole>([&](const SCCreateMainRole& message) { entered = message; });
  listener.RegisterProtocol<SCPKModeChange>([&](const SCPKModeChange& message) { mode = message; });
  const uint32_t role_id =
      server.Control("game/add_role", Json::Object({{"account", "ann"}, {"name", "Pk"}}))["role_id"].AsInt();
  net.SetGameServerInfo("127.0.0.1", server.GamePort());
  net.AsyncConnectGameServer(60);
  ASSERT_TRUE(host.RunUntil([&] { return connected.has_value(); }));
  test::Login("ann").EncodeAndSend();
  CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
  ASSERT_TRUE(host.RunUntil([&] { return entered.has_value(); }));

  CSSetPKMode{.mode = 9}.EncodeAndSend();
  CSSetPKMode{.mode = 4}.EncodeAndSend();
  ASSERT_TRUE(host.RunUntil([&] { return mode.has_value(); }));
  EXPECT_EQ(mode->mode, 4);  // The unknown mode was answered with nothing, and the answers come in order.
}

}  // namespace
}  // namespace ostrel
