/*
 * Drives the login window as a player would, on the default platform and on Android. The first
 * tests type an account and look at the notice, the window and the stored values; the Android one
 * expects no input boxes and a call to the channel's login instead.
 */
#include "client/game/login/LoginController.h"
#include "client/gameui/XuiBaseView.h"
#include "native/UserDefault.h"
#include "support/LoginWindowsTest.h"

namespace ostrel::test {
namespace {

using AgentLoginViewTest = LoginWindowsTest;

TEST_F(AgentLoginViewTest, TakesAnAccountOfOneToTwentyBytesAsItIsTyped) {
  // The limit counts bytes: the last account has seven characters, but at three bytes each in
  // UTF-8 they make 21.
  for (const std::string& account : {std::string(), std::string(21, 'a'), std::string("一二三四五六七")}) {
    player.LogsIn(account);
    EXPECT_TRUE(ShowsText("账号须为1至20个字符")) << account;
    EXPECT_TRUE(player.Sees("layout_login")) << account;
    EXPECT_EQ(UserDefault::Instance->getStringForKey("last_account"), "");
  }
  // Two spaces are kept untrimmed. Going back afterwards brings up the login window for the next
  // account.
  for (const std::string& account : {std::string(20, 'a'), std::string("  ")}) {
    player.LogsIn(account);
    EXPECT_EQ(UserVo::Instance->plat_name, account);
    player.Taps("img_return");
  }
}

TEST_F(AgentLoginViewTest, ANewLayoutOffersTheLastAccount) {
  EXPECT_EQ(player.Reads("edit_idinput_1"), "");
  player.LogsIn("ann");
  LoginController::Instance->AgentLoginViewClose(false);
  // Runs just past the release delay, so that the box read below belongs to a new layout, not the
  // closed one.
  client.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  player.Taps("img_return");
  EXPECT_EQ(player.Reads("edit_idinput_1"), "ann");
}

class ChannelLoginViewTest : public LoginWindowsTest {
 protected:
  ChannelLoginViewTest() : LoginWindowsTest({.platform = Platform::ANDROID}) {}
};

TEST_F(ChannelLoginViewTest, APhoneHasNoBoxesAndAsksTheChannel) {
  for (const char* name : {"edit_idinput_1", "edit_passwordinput_1", "img_id", "img_password"}) {
    EXPECT_FALSE(player.Sees(name)) << name;
  }
  player.Taps("layout_btn_login");
  EXPECT_THAT(client.binder.calls, testing::Contains(HeadlessBinder::Call{"call_sdk_login", "", ""}));
  EXPECT_EQ(client.http->Urls("status=5").size(), 1u);
}

}  // namespace
}  // namespace ostrel::test
