/*
 * Checks what happens when the server orders a return to role selection: type 0 asks the player
 * first, type 1 acts at once, and other types do nothing. The return is seen as a restart request
 * to the host, together with marks in the login cache that tell the next start to reselect a role.
 */
#include "client/game/standin/StandInRoleCtrl.h"

#include "client/config/Language.h"
#include "client/game/login/LoginCache.h"
#include "client/gameui/Alert.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

class StandInRoleCtrlTest : public test::LoginRig {
 protected:
  // The controller is a member and so already exists when the connection is made here.
  StandInRoleCtrlTest() { Connect(); }

  static bool IsRestarting() { return HostAdapter::Instance->getRequest() == HostAdapter::Request::RESTART; }
  // Both marks must be set; a restart request alone would not count as a reselection.
  static bool IsReselecting() {
    return LoginCache::IsMarked(LoginCache::IS_RECONNECT_ING) &&
           LoginCache::IsMarked(LoginCache::IS_RESELECTROLE);
  }

  StandInRoleCtrl role_ctrl;
};

TEST_F(StandInRoleCtrlTest, TheServerSendsThePlayerBackToTheRolesAtOnceOrOnceConfirmed) {
  for (const uint8_t unknown_type : {2, 255}) server.Push(SCReturnLoginTips{.op_type = unknown_type});
  EXPECT_FALSE(IsRestarting());

  server.Push(SCReturnLoginTips{.op_type = 0});
  ui.Step();
  EXPECT_TRUE(test::ShowsText(Language::Text("Common", "ReturnLoginStr")));
  // The dialog offers confirmation only, and a tap outside does not close it, so the player cannot
  // decline.
  EXPECT_FALSE(test::ShowsText(Language::Text("Common", "Cancel")));
  test::Tap(Vec2{1, 1});  // Outside the dialog, which stays.
  EXPECT_FALSE(IsRestarting());
  test::Tap(test::FindByText(Language::Text("Common", "Confirm")));
  EXPECT_TRUE(IsRestarting());
  EXPECT_TRUE(IsReselecting());
  // The server id is stored as text along with the marks, so it is still in the cache for the
  // login after the restart.
  EXPECT_EQ(LoginCache::Get(LoginCache::REAL_SERVER_ID), std::to_string(SERVER_ID));
}

TEST_F(StandInRoleCtrlTest, AnImmediateReturnAsksNothing) {
  server.Push(SCReturnLoginTips{.op_type = 1});
  EXPECT_TRUE(IsRestarting());
  EXPECT_TRUE(IsReselecting());
  EXPECT_FALSE(test::ShowsText(Language::Text("Common", "ReturnLoginStr")));
}

}  // namespace
}  // namespace ostrel
