/*
 * Checks how a bot's JSON script is read and how a schedule turns it into steps and spoken lines.
 * The schedule has no clock of its own: the caller passes the time in milliseconds, and StepDue or
 * LineDue tells what is due, or nothing. An answer also moves the schedule on, so the order of the
 * calls in a test matters.
 */
#include "testserver/game/bots/BotScript.h"

#include <gmock/gmock.h>

#include "protocolcommon/protocol/ChatMessages.h"
#include "support/LogCapture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Optional;

// The dereference needs text that is valid JSON. The text "null" is valid and gives a script of
// defaults.
BotScript Parse(std::string_view json) {
  return BotScript::Parse("ann", *Json::Parse(json));
}

TEST(BotScriptTest, ReadsTheScriptAndLeavesOutWhatMakesNoSense) {
  test::LogCapture log;
  const BotScript script = Parse(R"({"route": [[1, 2], [1, 5]], "step_ms": 500, "answer_ms": 300,
      "team": "refuse", "trade": "maybe", "reply": "嗯，{}？",
      "lines": [{"channel": 1, "content": "hi", "every_ms": 10},
                {"channel": 0, "content": "private"},
                {"channel": 10, "content": ""}]})");
  EXPECT_THAT(script.route, ElementsAre(Tile{1, 2}, Tile{1, 5}));
  EXPECT_EQ(script.step_ms, 500);
  EXPECT_EQ(script.answer_ms, 300);
  EXPECT_FALSE(script.accepts_team);
  EXPECT_TRUE(script.accepts_trade) << "an answer that is no answer keeps the default";
  EXPECT_TRUE(log.Contains("neither accept nor refuse"));
  // The line on channel 0 and the one without content are left out; the first stays, with its
  // interval of 10 ms raised to the least one allowed.
  ASSERT_EQ(script.lines.size(), 1U);
  EXPECT_EQ(script.lines[0].every_ms, BotScript::LEAST_EVERY_MS) << "no line floods its channel";
  EXPECT_EQ(script.ReplyTo("走"), "嗯，走？");

  // A route that jumps across the map is no route; no script at all stands still, silent, and accepts.
  EXPECT_TRUE(Parse(R"({"route": [[1, 2], [200, 2]]})").route.empty());
  const BotScript none = Parse("null");
  EXPECT_TRUE(none.route.empty());
  EXPECT_TRUE(none.lines.empty());
  EXPECT_TRUE(none.accepts_team);
  EXPECT_EQ(none.answer_ms, 0);
  EXPECT_EQ(none.ReplyTo("在吗"), "收到：在吗");
}

TEST(BotScheduleTest, WalksItsRouteAStepAnIntervalAndTurnsBackAtItsEnd) {
  const BotScript script = Parse(R"({"route": [[5, 5], [7, 3]], "step_ms": 1000})");
  // The walk starts at 10'000 on the first tile, so the first step is due one step_ms later, at
  // 11'000.
  BotSchedule schedule(script, {5, 5}, 10'000);
  EXPECT_EQ(schedule.StepDue(10'999), std::nullopt);
  EXPECT_THAT(schedule.StepDue(11'000), Optional(Tile{6, 4})) << "slant towards the next tile";
  EXPECT_EQ(schedule.StepDue(11'500), std::nullopt);
  // A late turn takes one step, not the three it missed, and counts on from now.
  EXPECT_THAT(schedule.StepDue(15'000), Optional(Tile{7, 3}));
  EXPECT_EQ(schedule.StepDue(15'999), std::nullopt);
  EXPECT_THAT(schedule.StepDue(16'000), Optional(Tile{6, 4})) << "back towards the first tile";
  EXPECT_THAT(schedule.StepDue(17'000), Optional(Tile{5, 5}));
  EXPECT_THAT(schedule.StepDue(18'000), Optional(Tile{6, 4}));
  EXPECT_EQ(schedule.At(), (Tile{6, 4}));

  // A bot with no route, or one tile it stands on, never steps.
  const BotScript still = Parse(R"({"route": [[5, 5]]})");
  BotSchedule standing(still, {5, 5}, 0);
  EXPECT_EQ(standing.StepDue(100'000), std::nullopt);
}

TEST(BotScheduleTest, ABotHalfwayAlongItsRouteGoesOnTheWayItWasGoing) {
  const BotScript script = Parse(R"({"route": [[0, 0], [3, 0], [3, 3]], "step_ms": 1000})");
  struct Case {
    Tile start;
    Tile next;
  };
  // The start tile decides the way. {2, 0} lies on the first stretch and goes on to {3, 0}; {3, 1}
  // lies on the second and goes on to {3, 2}. {2, 2} and {9, 9} lie on neither and step slantwise,
  // which is the way to {0, 0}.
  for (const Case& c :
       {Case{{2, 0}, {3, 0}}, Case{{3, 1}, {3, 2}}, Case{{2, 2}, {1, 1}}, Case{{9, 9}, {8, 8}}}) {
    BotSchedule schedule(script, c.start, 0);
    EXPECT_THAT(schedule.StepDue(1'000), Optional(c.next)) << c.start.x << "," << c.start.y;
  }
}

TEST(BotScheduleTest, SaysEachLineFirstAtItsTimeThenEveryIntervalAndALineOfOnceOnce) {
  const BotScript script = Parse(R"({"lines": [
      {"channel": 1, "content": "again", "first_ms": 500, "every_ms": 2000},
      {"channel": 10, "content": "once", "first_ms": 1000}]})");
  BotSchedule schedule(script, {0, 0}, 0);
  EXPECT_EQ(schedule.LineDue(499), std::nullopt);
  EXPECT_THAT(schedule.LineDue(500), Optional(0U));
  // Asking again at the same time gives nothing, since the line's next time is now 500 + 2000 =
  // 2500.
  EXPECT_EQ(schedule.LineDue(500), std::nullopt);
  EXPECT_THAT(schedule.LineDue(1000), Optional(1U));
  EXPECT_EQ(schedule.LineDue(2499), std::nullopt);
  EXPECT_THAT(schedule.LineDue(2500), Optional(0U));
  // After a stall each line is said once, not once for every interval missed.
  EXPECT_THAT(schedule.LineDue(60'000), Optional(0U));
  EXPECT_EQ(schedule.LineDue(60'000), std::nullopt);
}

}  // namespace
}  // namespace ostrel::testserver
