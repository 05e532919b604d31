/*
 * Checks the vitality model: how grades and tasks are read from JSON, how points and a claim mask
 * become grade flags, and which fields each kind of server message may change. All messages are
 * written into one reused instance, so leftovers of earlier messages are present on purpose. The
 * later tests cover the refusals of a task's go action and the port that passes foreign questions
 * on to the calendar.
 */
#include <gmock/gmock.h>

#include "client/game/activedegree/ActiveDegreeCtrl.h"
#include "client/game/activedegree/ActiveDegreeData.h"
#include "client/game/activedegree/ActiveDegreeView.h"
#include "engine/base/Json.h"
#include "protocolcommon/protocol/RechargeMessages.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// The five grades and sixteen tasks of the vitality table's form, and one transport point.
VitalityTables Tables() {
  Json levels = Json::Array();
  for (int points : {30, 60, 100, 210, 300}) {
    levels.Push(
        Json::Object({{"liveness", points},
                      {"award", Json::Array({Json::Object({{"type", 0}, {"id", 521}, {"count", 1}})})}}));
  }
  Json tasks = Json::Object();
  for (int id = 1; id <= 16; ++id) {
    // Task 1 scores 75 and the fifteen others 15 each, which adds up to the 300 of the highest
    // grade. The five repeats of task 10 do not multiply its score.
    tasks.Set("t" + std::to_string(id), Json::Object({{"id", id},
                                                      {"limitTimes", id == 10 ? 5 : 1},
                                                      {"score", id == 1 ? 75 : 15},
                                                      {"open_type", id == 4 ? 1 : 0},
                                                      {"open_tag", id == 4 ? Json(83) : Json("Boss")}}));
  }
  // Id 17 is missing, so reading ends at 16. With this row the maximum would be 399 instead of
  // 300.
  tasks.Set("gap", Json::Object({{"id", 18}, {"limitTimes", 1}, {"score", 99}}));
  const Json points = Json::Array({Json::Object({{"id", 9}, {"ncpid", 83}})});
  return VitalityTables::Read(Json::Object({{"livenessLevels", levels}, {"livenessTask", tasks}}), points);
}

// One flag per grade: 0 is not reached, 1 is reached and unclaimed, 2 is claimed.
std::vector<int> Flags(const ActiveDegreeData& data) {
  std::vector<int> flags;
  for (const VitalityGrade& grade : data.GetRewardGridData()) flags.push_back(grade.get_reward_flag);
  return flags;
}

class ActiveDegreeDataTest : public testing::Test {
 protected:
  // Decodes into one instance, as the message pool does.
  void Receive(int kind, uint32_t mask, uint32_t points, std::vector<uint8_t> counts = {}, uint8_t icon = 0,
               uint8_t donations = 0) {
    // Fields that the kind does not carry keep their old values, as do arguments that it does not
    // use. The model must go by information_id to know which fields are meant.
    message.information_id = static_cast<uint8_t>(kind);
    if (kind == 1) {
      message.state_get = mask;
      message.vitality = points;
      // The list never shrinks: after sixteen counts, a message with five overwrites the first
      // five and leaves eleven old ones behind.
      message.finish_target_time.resize(std::max(message.finish_target_time.size(), counts.size()));
      std::ranges::copy(counts, message.finish_target_time.begin());
    }
    if (kind == 2) message.state_get = mask;
    if (kind == 2 || kind == 3) message.vitality_activity_icon_state = icon;
    if (kind == 4) message.guild_donate_times = donations;
    data.SetVitalityAcitivityInfromation(message);
  }

  SCVitalityAcitivityInfromation message;
  ActiveDegreeData data{Tables()};
};

TEST_F(ActiveDegreeDataTest, BeforeAnyStatusNothingIsReachedAndNoDonationIsCounted) {
  EXPECT_FALSE(data.GetVitalityAcitivityInfromation());
  EXPECT_EQ(data.GetNowVitality(), 0);
  EXPECT_THAT(Flags(data), ElementsAre(0, 0, 0, 0, 0));
  EXPECT_EQ(data.GetGuildDonateTimes(), 0);
  EXPECT_EQ(data.GetMaxVitality(), 300) << "the tasks after a gap in the ids are not read";
  EXPECT_EQ(data.GetActivityGridData().size(), 16U);
  EXPECT_EQ(data.GetLivenessTaskLimit("t10"), 5);
  EXPECT_EQ(data.GetLivenessTaskLimit("none"), std::nullopt);
  EXPECT_EQ(data.GetNpcQuicklyTransportId(83), 9);
  EXPECT_EQ(data.GetNpcQuicklyTransportId(84), std::nullopt);
}

TEST_F(ActiveDegreeDataTest, AGradeIsReachedByThePointsAndClaimedByTheMask) {
  struct Case {
    uint32_t points, mask;
    std::vector<int> flags;
  };
  // Bit 0 of the mask belongs to the grade of 30 points, bit 4 to that of 300. In the last case
  // bits 2 to 4 are set, but 60 points reach just the first two grades, whose own bits are clear.
  const Case cases[] = {{30, 0, {1, 0, 0, 0, 0}},
                        {59, 1, {2, 0, 0, 0, 0}},
                        {60, 1, {2, 1, 0, 0, 0}},
                        {60, 0b11100, {1, 1, 0, 0, 0}}};  // Claims above the points still read unreached.
  for (const Case& c : cases) {
    Receive(1, c.mask, c.points);
    EXPECT_EQ(Flags(data), c.flags) << c.points << " " << c.mask;
  }
  // The last case left two grades reached and unclaimed, and these are what the icon counts.
  EXPECT_EQ(data.GetActiveIconRemindNum(), 2);
}

TEST_F(ActiveDegreeDataTest, SubMessagesChangeOnlyWhatTheyCarry) {
  Receive(1, 0, 120, std::vector<uint8_t>(16, 1));
  // The zeros for mask and points are not written for kind 3; the points must still read 120
  // afterwards.
  Receive(3, 0, 0, {}, 7);
  EXPECT_EQ(data.GetNowVitality(), 120);
  EXPECT_EQ(data.GetActiveIconState(), 7);
  EXPECT_EQ(data.GetActivityGridData()[15].finish_num, 1);
  Receive(1, 0, 130, {6, 6, 6, 6, 6});
  const std::vector<VitalityTask> tasks = data.GetActivityGridData();
  // Task 5 has a limit of 1, yet the count is handed out as received, without a cap.
  EXPECT_EQ(tasks[4].finish_num, 6);
  EXPECT_EQ(tasks[5].finish_num, 1) << "a shorter list keeps the later counts";
  Receive(4, 0, 0, {}, 0, 3);
  EXPECT_EQ(data.GetGuildDonateTimes(), 3);
  EXPECT_EQ(data.GetNowVitality(), 130);
  // A kind that the model has no case for is still kept as the latest message, while the points
  // stay as they were.
  Receive(9, 0, 0);
  EXPECT_EQ(data.GetVitalityAcitivityInfromation()->information_id, 9);
  EXPECT_EQ(data.GetNowVitality(), 130);
}

TEST_F(ActiveDegreeDataTest, ATaskOfTheWrongKindOfTagDoesNothing) {
  // Type 0 wants a window name and type 1 the number of an NPC. Each step below breaks one
  // condition: a number for type 0, an unknown window, a text for type 1, and no type at all.
  VitalityTask task{.id = 1, .open_type = 0, .open_tag = Json(83)};
  EXPECT_FALSE(ActiveDegreeActivityRender::Go(task));
  task.open_tag = Json("NoSuchWindow#boss_wild");
  EXPECT_FALSE(ActiveDegreeActivityRender::Go(task));
  task.open_type = 1;
  task.open_tag = Json("the city");
  EXPECT_FALSE(ActiveDegreeActivityRender::Go(task));
  task.open_type.reset();
  EXPECT_FALSE(ActiveDegreeActivityRender::Go(task));
}

// The calendar's answers, behind the vitality's part of the port.
struct CalendarPort : DailyActivityPort {
  // A yes for 8 alone, and a counter, make it visible that an answer came from here and not from
  // the vitality model.
  bool IsOnActivity(int activity_type) const override { return activity_type == 8; }
  void ShowZhenyingFuhuoCountdown() override { ++countdowns; }
  int countdowns = 0;
};

TEST_F(ActiveDegreeDataTest, ThePortHandsWhatIsNotTheVitalitysOnToTheCalendar) {
  CalendarPort calendar;
  VitalityActivityPort port(data, calendar);
  EXPECT_TRUE(port.IsOnActivity(8));  // The revive of a death in the camp battle asks this.
  EXPECT_FALSE(port.IsOnActivity(2));
  port.ShowZhenyingFuhuoCountdown();
  EXPECT_EQ(calendar.countdowns, 1);
}

}  // namespace
}  // namespace ostrel::test
