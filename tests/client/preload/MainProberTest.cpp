/*
 * Exercises MainProber inside a running TestClient: the error screen, error reports, telemetry and
 * the scale of backgrounds. Settings reach the prober through GLOBAL_CONFIG followed by
 * GlobalConfigChanged, which is why Configure comes after the client has started. What goes out is
 * checked as requests on the fake HTTP service or as calls on the headless binder.
 */
#include "client/preload/MainProber.h"

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/ReStart.h"
#include "client/core/RenderUnit.h"
#include "client/utils/Url.h"
#include "engine/base/Digest.h"
#include "engine/widgets/XText.h"
#include "support/TestClient.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using Call = HeadlessBinder::Call;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// Needs a started client, since it calls the prober's instance. Any other setting a test wants
// applied must be written before this call.
void Configure(const Json& switch_list) {
  GLOBAL_CONFIG.param_list.Set("error_log_server", "http://operator/errors");
  GLOBAL_CONFIG.local_config.switch_list = switch_list;
  MainProber::Instance->GlobalConfigChanged();
}

TEST(MainProberTest, ShowsAndReportsOnlyTheFirstErrorAsThePlatformAndTheSwitchAllow) {
  struct Case {
    Platform platform;
    bool error_screen;
    bool is_shown;
    bool is_reported;
  };
  // The switch decides only about showing, and only where the platform allows it: Android reports
  // with the switch on or off, the Mac shows without reporting, and Windows does neither.
  for (const Case& each :
       {Case{Platform::ANDROID, true, true, true}, Case{Platform::ANDROID, false, false, true},
        Case{Platform::MAC, true, true, false}, Case{Platform::WINDOWS, true, false, false}}) {
    SCOPED_TRACE(fmt::format("platform {}, switch {}", static_cast<int>(each.platform), each.error_screen));
    test::TestClient client({.platform = each.platform});
    ASSERT_TRUE(client.StartGame());
    Configure(Json::Object({{"error_screen", each.error_screen}}));
    MainProber::Instance->Error("first\nerror");
    MainProber::Instance->Error("second");
    client.Step();

    // The node may be absent; the cast then gives a null pointer, which the next check treats as
    // an empty text.
    const auto text =
        std::static_pointer_cast<XText>(HandleRenderUnit->GetUiRoot()->getChildByName("error_text"));
    EXPECT_EQ(text ? text->getString() : "", each.is_shown ? "first\nerror" : "");
    const auto reports = client.http->Urls("/errors");
    EXPECT_EQ(reports.size(), each.is_reported ? 1U : 0U);
    // The line break is sent as a space, %20 in the URL. Each also accepts an empty list, so the
    // count above has to be checked separately.
    EXPECT_THAT(reports, testing::Each(EndsWith("&log=first%20error")));
  }
}

TEST(MainProberTest, TheApologyRestartsTheClientWhenPressedOrAfterItsCountdown) {
  test::TestClient client({.platform = Platform::ANDROID});
  for (const bool is_pressed : {true, false}) {
    ASSERT_TRUE(client.StartGame());
    Configure(Json::Object({{"error_screen", true}}));
    MainProber::Instance->Error("fault");
    // A tap beside the button must not restart anything; the button is still found 2.5 seconds
    // later.
    test::Tap(Vec2(5, 5));
    client.RunFor(2.5);
    // The countdown runs for five seconds and rounds up: after 2.5 seconds it shows 3.
    const NodePtr button = test::FindByText("重新连接(3)");
    ASSERT_NE(button, nullptr);
    EXPECT_GT(test::ScreenCenterOf(*button).x, HandleRenderUnit->GetWidth() * 3 / 4);
    if (is_pressed) test::Tap(button);
    // 2.5 + 2.6 = 5.1 seconds, just past the end of the countdown.
    client.RunFor(is_pressed ? 0.1 : 2.6);
    EXPECT_FALSE(client.IsGameStarted());
    EXPECT_FALSE(test::ShowsText("非常抱歉"));
  }
}

TEST(MainProberTest, AnErrorBeforeTheMainStageIsReportedButNeverShown) {
  test::TestClient client({.platform = Platform::ANDROID});
  client.Start();
  Configure(Json::Object({{"error_screen", true}}));
  MainProber::Instance->Error("early");
  ASSERT_TRUE(client.StartGame());
  // Reaching the main stage later does not bring the early error up either.
  client.Step();
  EXPECT_EQ(HandleRenderUnit->GetUiRoot()->getChildByName("error_text"), nullptr);
  // There is no role yet, so both role fields are sent empty.
  EXPECT_THAT(client.http->Urls("/errors"), ElementsAre(HasSubstr("?roleid=&rolename=&spid=dev&")));
}

TEST(MainProberTest, NoSwitchTurnsTelemetryOn) {
  test::TestClient client;
  client.Start();
  GLOBAL_CONFIG.local_config.report_url = "http://operator/report";
  // Although the switch asks for telemetry, the prober only turns the binder's log off and passes
  // on the server. The steps and the warning below reach neither the binder nor the network.
  Configure(Json::Object({{"countly_report", true}}));
  MainProber::Step(MainProber::STEP_GAME_ENTER);
  MainProber::Step2(MainProber::RECORD_PRIVATE_CHAT);
  MainProber::Warn(MainProber::EVENT_MEMORY_WARN);
  EXPECT_THAT(client.binder.calls, ElementsAre(Call{"call_countly_enable_log", "false"},
                                               Call{"call_countly_set_server", "http://operator/report"}));
  EXPECT_TRUE(client.http->History().empty());
}

TEST(MainProberTest, WithTelemetryOnEachStepIsReportedOnce) {
  test::TestClient client;
  client.Start();
  // Set directly, because the configuration does not turn it on.
  MainProber::Instance->countly_on = true;
  for (int i = 0; i < 2; ++i) MainProber::Step(MainProber::STEP_SERVER_LOGIN_BEG, "name", 3);
  client.MemoryWarning();
  // The second identical step is dropped. The arguments of the first travel as one string joined
  // by tabs.
  EXPECT_THAT(client.binder.calls, ElementsAre(Call{"call_countly_log_step", "240\t1\tname\t3"},
                                               Call{"call_countly_log_warn", "10009"}));
}

TEST(MainProberTest, RecordsKeepTheirSessionOverARestartAndPingOnceInTheGame) {
  test::TestClient client;
  WallClock::Instance->SetTime(1000);
  ASSERT_TRUE(client.StartGame());
  // Read before the restart, so that the record sent by the second run can be compared with the
  // first run's session.
  const std::string session = HostAdapter::Instance->getDataCache("LOG_SESSION_ID");
  ReStart();
  client.Step();
  ASSERT_TRUE(client.StartGame());
  GLOBAL_CONFIG.local_config.report_url = "http://first";
  GLOBAL_CONFIG.local_config.report_url2 = "http://second";
  MainProber::Instance->countly_on = true;
  // Being in the game is not enough to start the pings: 601 seconds pass without a request until
  // RECORD_IN_GAME is sent.
  client.Step(601);
  EXPECT_TRUE(client.http->History().empty());

  MainProber::Step2(MainProber::RECORD_IN_GAME, "value");
  // Built before time moves on, because the record contains the current wall clock time.
  const std::string record = JoinWithTabs(2000, "dev", client.platform.GetPhoneUniqueId(), "1.0.0", 58,
                                          session, 2, NET_STATE_WIFI, WallClock::Now(), "value");
  EXPECT_THAT(client.http->Urls(),
              ElementsAre(HasSubstr("http://second?data=" + UrlEncode(Base64Encode(record)) + "&sign=")));
  // The ping interval counts from the record: none after 599 seconds, one by 601.
  client.Step(599);
  EXPECT_EQ(client.http->Urls().size(), 1U);
  client.Step(2);
  EXPECT_EQ(client.http->Urls().size(), 2U);
}

TEST(MainProberTest, BackgroundsStretchButNeverShrink) {
  Director director;
  // The scale is the window against 1136 x 640. 1420 / 1136 and 800 / 640 are both 1.25, while 960
  // / 1136 would be about 0.85 and is raised to 1.
  for (const auto& [window, scale] :
       {std::pair{Size{960, 640}, Vec2{1, 1}}, {Size{1420, 800}, Vec2{1.25, 1.25}}}) {
    director.setFrameSize(window);
    director.setDesignResolutionSize(window);
    EXPECT_EQ(MainProber::GetWinSizeScale(), scale);
  }
}

}  // namespace
}  // namespace ostrel
