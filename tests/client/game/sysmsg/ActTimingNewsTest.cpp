/*
 * Plays server clock times against a small table of timed announcements and collects what appears
 * on screen. The clock is set by a heartbeat and the opening day by the shared data, so one test
 * can jump between days. Nothing is announced until the login has finished loading, which is why
 * the event is fired after the first watch.
 */
#include "client/game/sysmsg/ActTimingNews.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/other/OtherData.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "support/FakeGameServer.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int DAY = 24 * HOUR;

class ActTimingNewsTest : public testing::Test {
 protected:
  // Rows 1 and 2 share 8:00, so they compete on a Friday of the opening week. Row 2 also has an
  // hour that is no number, midnight written as 24:00, and a time5 with no time4 before it.
  ActTimingNewsTest() {
    ui_.WriteModule("config/auto_new/show_news_auto", R"({"show_cfg": {
      "1": {"show_id": 1, "open_day": 0, "close_day": 0, "week_day": 5, "time1": "8:00", "content": "friday"},
      "2": {"show_id": 2, "open_day": 1, "close_day": 7, "time1": "x:00", "time2": "8:00", "time3": "24:00",
            "time5": "9:00", "content": "opening"},
      "3": {"show_id": 3, "open_day": 1, "close_day": 7, "time1": "8:01", "content": "next"}}})");
  }

  // What is announced from five seconds before `time` to `seconds` after it. The server's times count from
  // the local midnight before a Friday.
  std::vector<std::string> Watch(uint16_t open_day, int time, int seconds = 10) {
    other_.SetOpenServerDays({.open_server_day = open_day});
    server_.Push(SCHeartBeatAck{.server_time = time - 5});
    std::vector<std::string> announced;
    bool was_shown = false;
    // The 30 extra seconds let the last notice leave the screen, so the next watch starts with an
    // empty one.
    for (int second = -5; second < seconds + 30; ++second) {
      ui_.RunFor(1, 0.25);
      const std::vector<std::string> shown = notices_.Shown();
      // Counts a notice when the screen goes from empty to filled, so one that stays for several
      // seconds is listed once.
      if (!shown.empty() && !was_shown) announced.push_back(shown.front());
      was_shown = !shown.empty();
      EXPECT_FALSE(was_shown && second >= seconds) << "two announcements have run into each other";
    }
    return announced;
  }

  test::TestUi ui_;
  test::ConnectedGameServer server_;
  test::Notices notices_;
  TimeCtrl time_;
  OtherData other_;
};

TEST_F(ActTimingNewsTest, AnnouncesTheFirstRowThatIsDueOnceTheLoginHasLoaded) {
  EXPECT_THAT(Watch(1, 8 * HOUR), IsEmpty());
  time_.Fire(LoginEventType::LOADING_COMPLETED);
  EXPECT_THAT(Watch(7, 8 * HOUR, MINUTE + 10), ElementsAre("opening", "next"));
  // Day 8 is past the opening rows' range, which leaves the Friday row. A day later it is Saturday
  // and no row fits.
  EXPECT_THAT(Watch(8, 8 * HOUR), ElementsAre("friday"));
  EXPECT_THAT(Watch(8, DAY + 8 * HOUR), IsEmpty());
  EXPECT_THAT(Watch(1, DAY), ElementsAre("opening"));
  // The 9:00 in time5 stays silent, whereas the unreadable time1 did not stop the times after it.
  EXPECT_THAT(Watch(1, 9 * HOUR), IsEmpty());
}

}  // namespace
}  // namespace ostrel
