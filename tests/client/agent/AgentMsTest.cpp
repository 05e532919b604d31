/*
 * Tests what AgentMs sends out: the signed event report, the message to the game masters and the
 * local notifications. The fixture sets up a fixed player and server, so the expected URLs can be
 * written out in full, and the tests set the wall clock where a time enters the result. Requests
 * are read back from the fake HTTP client, notifications from the calls recorded by the headless
 * binder.
 */
#include "client/agent/AgentMs.h"

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/vo/GameVoManager.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Digest.h"
#include "native/Settings.h"
#include "native/WallClock.h"
#include "support/LoginWindowsTest.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

constexpr int HOUR = 3600;
constexpr int DAY = 24 * HOUR;
// In UTC this is 16:00 of the day before; times of day are added to it in seconds.
constexpr int64_t WEDNESDAY = 1704211200;  // Its midnight, at UTC+8.

class AgentMsTest : public LoginWindowsTest {
 protected:
  void SetUp() override {
    LoginWindowsTest::SetUp();
    // The ampersand here and the space in the role's name make a missing URL escape show.
    UserVo::Instance->plat_name = "a&b";
    UserVo::Instance->plat_server_id = 7;
    MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
    role.SetAttr("role_id", int64_t{42});
    role.name = "A B";
    role.scene_id = 3;
    role.attr.Set(OBJ_ATTR::CREATURE_LEVEL, 60);
  }

  // The notifications that are scheduled at a time of that Wednesday, by id.
  std::map<int, Json> PushesAt(int time_of_day) {
    WallClock::Instance->SetTime(static_cast<double>(WEDNESDAY + time_of_day));
    // Drops the calls of an earlier run, so that a test can schedule twice and see only the latest
    // set.
    client.binder.calls.clear();
    AgentMs::InitLocalPush();
    EXPECT_EQ(client.binder.calls.at(0).name, "call_agent_clear_all_notification");
    std::map<int, Json> pushes;
    for (const auto& call : client.binder.calls) {
      if (call.name != "call_agent_create_local_notification") continue;
      const Json push = Json::Parse(call.first).value();
      // Keyed by id, so two notifications with one id would count once in the size of the map.
      pushes[push["id"].AsInt()] = push;
    }
    return pushes;
  }
};

TEST_F(AgentMsTest, SignsAnEventOverItsPlainValues) {
  GLOBAL_CONFIG.param_list.Erase("event_url");
  AgentMs::ReportEvent(AgentMs::REPORT_EVENT_LOGIN_GAME);
  EXPECT_TRUE(client.log.Contains("请设置上报事件地址"));

  GLOBAL_CONFIG.param_list.Set("event_url", "http://operator/event");
  WallClock::Instance->SetTime(1000);
  AgentMs::ReportEvent(AgentMs::REPORT_EVENT_LOGIN_GAME);
  // The values are joined in the order of the URL, without names or separators: 1, dev, dev_a&b,
  // 42, 7, 1000, then the key. The signature takes the raw `&`, while the URL carries it as %26.
  const std::string sign = Md5Hex("1devdev_a&b4271000" + Settings::GetString(Settings::EVENT_REPORT_KEY));
  EXPECT_THAT(client.http->Urls("type=1"),
              ElementsAre("http://operator/event?type=1&spid=dev&user_id=dev_a%26b&role_id=42&server_id=7"
                          "&time=1000&sign=" +
                          sign));
}

TEST_F(AgentMsTest, OnlyAResultOfZeroMeansThatTheGameMastersGotTheMessage) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  GLOBAL_CONFIG.param_list.Set("gm_report_url", "http://operator/gm");
  for (const auto& [reply, notice] : {std::pair{R"({"ret": 1})", "发送失败"},
                                      {"", "发送失败"},
                                      {"{}", "发送失败"},
                                      {"oops", "发送失败"},
                                      {R"({"ret": 0})", "发送成功"}}) {
    client.http->Reply("/gm", reply);
    AgentMs::ContactGm(1, "a=b", "x y");
    player.Settle();
    EXPECT_TRUE(ShowsText(notice)) << reply;
    // Both notices contain this text. The old one must be gone before the next reply, or a
    // leftover failure notice would satisfy the next round.
    ASSERT_TRUE(client.RunUntil([] { return !ShowsText("发送"); }, 0.5));
  }
  EXPECT_EQ(client.http->Urls("/gm").at(0),
            "http://operator/gm?zone_id=dev&server_id=7&user_id=dev_a%26b&role_id=42&role_name=A%20B"
            "&role_level=60&role_gold=0&role_scene=3&issue_subject=a%3Db&issue_content=x%20y");
}

TEST_F(AgentMsTest, SchedulesAWeekOfNotifications) {
  auto pushes = PushesAt(20 * HOUR);
  // Checked before the lookups below, since `[]` on the map adds an entry for an id that is
  // missing.
  EXPECT_EQ(pushes.size(), 18u);
  // Counted from Wednesday 20:00. 586301 is due on Wednesdays at 12:00, already past, so it waits
  // 6 days and 16 hours for the next one; 586603 falls on Saturday at 19:30, 3 days less half an
  // hour away.
  for (const auto& [id, delay] : {std::pair{586301, 6 * DAY + 16 * HOUR},
                                  {586302, 6 * DAY + 23 * HOUR},
                                  {586603, 3 * DAY - HOUR / 2},
                                  {586203, 6 * DAY - HOUR / 2},
                                  {586001, 3 * DAY + 16 * HOUR},
                                  {586804, 2 * DAY}}) {
    EXPECT_EQ(pushes[id]["delay"].AsInt(), delay) << id;
  }
  EXPECT_EQ(pushes[586403], Json::Object({{"type", "week"},
                                          {"id", 586403},
                                          {"title", "Tharnwyld"},
                                          {"content", Language::Text("Push", 3)},
                                          {"delay", DAY - HOUR / 2}}));
  // At exactly 12:00 the notification counts as past and goes to next week, with a delay of 7 days
  // and not 0.
  EXPECT_EQ(PushesAt(12 * HOUR)[586301]["delay"].AsInt(), 7 * DAY);
}

}  // namespace
}  // namespace ostrel::test
