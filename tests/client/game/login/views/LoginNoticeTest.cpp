/*
 * Tests the operator's notice, which is requested at login and shown when its icon is tapped.
 * LogInAndGet sets the address, returns to the account window if need be, prepares the reply and
 * logs in, so a test can call it repeatedly. A notice stays in use until a complete newer one
 * arrives, and the tests check it through the texts on the screen.
 */
#include "client/gameui/XUI.h"
#include "engine/Director.h"
#include "engine/base/Digest.h"
#include "engine/input/InputDispatcher.h"
#include "native/Settings.h"
#include "support/LoginWindowsTest.h"

namespace ostrel::test {
namespace {

class LoginNoticeTest : public LoginWindowsTest {
 protected:
  static std::string Notice(const std::string& desc) {
    return Json::Object(
               {{"notice", Json::Object({{"gametitle", "Game"}, {"title", "Title"}, {"desc", desc}})}})
        .Dump();
  }

  // Every login asks for the notice.
  void LogInAndGet(const std::string& reply) {
    GLOBAL_CONFIG.param_list.Set("notice_url", "http://operator/notice");
    // A second login has to start from the account window, so a login that is still shown is left
    // first.
    if (player.Sees("img_return")) player.Taps("img_return");
    client.http->Reply("/notice", reply);
    player.LogsIn("ann");
  }
};

TEST_F(LoginNoticeTest, IsFetchedWithASignatureAndShownOnlyOnRequest) {
  LogInAndGet(Notice("Hello"));
  // The signature is the MD5 of the spid from the URL followed by the configured key.
  const std::string sign = Md5Hex("dev" + Settings::GetString(Settings::LOGIN_VERIFY_KEY));
  EXPECT_THAT(client.http->Urls("/notice"),
              testing::ElementsAre("http://operator/notice?spid=dev&sign=" + sign + "&appid=0"));
  // The reply has arrived, but its arrival alone opens nothing.
  EXPECT_FALSE(player.Sees("layout_notice_view"));

  // The icon that opens the panel also closes it, just as the panel's button does.
  for (const char* closer : {"img_notice", "btn_iknow"}) {
    player.Taps("img_notice");
    EXPECT_EQ(player.Reads("txt_game_title"), "Game");
    EXPECT_EQ(player.Reads("rich_title"), "Title");
    EXPECT_TRUE(ShowsText("Hello"));
    player.Taps(closer);
    EXPECT_FALSE(player.Sees("layout_notice_view")) << closer;
  }
  EXPECT_EQ(ServerTried(), 0);  // The enter button lies below the panel.
}

// The back key closes the notice as its button does; only then does it ask whether to end the game.
TEST_F(LoginNoticeTest, TheBackKeyClosesTheNoticeBeforeItAsksToEndTheGame) {
  LogInAndGet(Notice("Hello"));
  player.Taps("img_notice");
  ASSERT_TRUE(player.Sees("layout_notice_view"));
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  EXPECT_FALSE(player.Sees("layout_notice_view"));
  EXPECT_FALSE(ShowsText("是否退出游戏"));
  Director::Instance->getInput().KeyReleased(KeyCode::BACK);
  client.RunFor(0.5);
  EXPECT_TRUE(ShowsText("是否退出游戏"));
}

TEST_F(LoginNoticeTest, OnlyAWholeNoticeReplacesTheOneBefore) {
  LogInAndGet(Notice("first"));
  // The last reply is valid JSON and lacks only "gametitle", which is enough to reject it. None of
  // the five may blank or partly replace the notice already held.
  for (const char* reply :
       {"", "{broken", "[]", R"({"notice": 1})", R"({"notice": {"title": "t", "desc": "d"}})"}) {
    LogInAndGet(reply);
    player.Taps("img_notice");
    EXPECT_TRUE(ShowsText("first")) << reply;
  }
  LogInAndGet(Notice("second"));
  player.Taps("img_notice");
  EXPECT_TRUE(ShowsText("second"));
  EXPECT_FALSE(ShowsText("first"));
}

TEST_F(LoginNoticeTest, ALateReplyToAnEarlierLoginIsDropped) {
  GLOBAL_CONFIG.param_list.Set("notice_url", "http://operator/notice");
  player.LogsIn("ann");
  player.Taps("img_return");
  GLOBAL_CONFIG.param_list.Set("notice_url", "http://operator/newer");  // To tell the two requests apart.
  player.LogsIn("ann");
  client.http->Reply("/newer", Notice("newer"));
  player.Settle();
  // The first request is answered after the second, so the order of arrival cannot tell which
  // notice is current; the reply must be matched to its login.
  client.http->Reply("/notice", Notice("older"));
  player.Settle();
  player.Taps("img_notice");
  EXPECT_TRUE(ShowsText("newer"));
  EXPECT_FALSE(ShowsText("older"));
}

TEST_F(LoginNoticeTest, ALongBodyScrollsAndEveryBodyStartsAtTheTop) {
  for (const int lines : {40, 1}) {
    std::string body = "line";
    for (int line = 1; line < lines; ++line) body += "\nline";
    LogInAndGet(Notice(body));
    player.Taps("img_notice");

    const auto scroll = FindAll<XScrollView>(FindByName("layout_notice_view").get()).at(0);
    // Converts the upper edge to world coordinates, because the text and the scroll view have
    // different parents and their own positions cannot be compared.
    const auto top_of = [](const Node& node) {
      return node.convertToWorldSpace({0, node.getContentSize().height}).y;
    };
    // Only the forty-line body makes the inner container higher than 265, so the second round
    // covers a body that needs no scrolling.
    EXPECT_EQ(scroll->getInnerContainerSize().height > 265, lines > 1);
    EXPECT_NEAR(top_of(*FindAll<XRichText>(scroll.get()).at(0)), top_of(*scroll), 0.01);
    // Leaves the view at the bottom, so the next, shorter body passes only if the position is
    // reset.
    scroll->jumpToBottom();
  }
}

}  // namespace
}  // namespace ostrel::test
