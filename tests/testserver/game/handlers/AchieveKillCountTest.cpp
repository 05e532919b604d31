// The kills that the achievements count, served in the process with the packaged tables: every kill counts in
// each of the kill events, but the player is told an event's count only when it finishes an achievement, or
// when it is the count of a task of the day's liveness, which the liveness window shows as it goes.

#include <gmock/gmock.h>

#include <vector>

#include "protocolcommon/protocol/AchieveMessages.h"
#include "testserver/game/handlers/AchieveHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int BANDIT = 104;         // An ordinary monster.
constexpr int FIRST_KILL = 2;       // 初战告捷: one kill, of event 2.
constexpr int HUNDRED_KILLS = 36;   // 降妖除魔·100只: a hundred kills, of event 36.
constexpr int LIVENESS_KILLS = 85;  // The day's 击杀怪物: its event is 85 too.
constexpr size_t KILL_EVENTS = 17;  // The events that count every kill.

class AchieveKillCountTest : public VillageFixture {
 protected:
  AchieveKillCountTest() {
    AddAchieveHandlers(game, control);
    AddAnn();
    line->Take();
  }

  // The triggers a kill tells, and the achievements it finishes.
  std::vector<SCAchieveFinishEventtRigger> Kill() {
    game.monster_killed.Emit(role->id, BANDIT, ++last_obj_id);
    line->Take();
    finished = line->All<SCFinishOneAchieve>();
    return line->All<SCAchieveFinishEventtRigger>();
  }

  std::vector<SCFinishOneAchieve> finished;
  int64_t last_obj_id = 0;
};

auto Trigger(int achieve_id, int event_id, int count) {
  return testing::AllOf(Field(&SCAchieveFinishEventtRigger::achieveId, achieve_id),
                        Field(&SCAchieveFinishEventtRigger::eventid, event_id),
                        Field(&SCAchieveFinishEventtRigger::achieve_count, count));
}

TEST_F(AchieveKillCountTest, AKillTellsOnlyTheCountsThatFinishAnAchievementAndTheDaysTask) {
  // The first kill finishes 初战告捷; the day's kill task tells its progress.
  EXPECT_THAT(Kill(),
              ElementsAre(Trigger(FIRST_KILL, FIRST_KILL, 1), Trigger(LIVENESS_KILLS, LIVENESS_KILLS, 1)));
  EXPECT_THAT(finished, ElementsAre(Field(&SCFinishOneAchieve::achieve_id, FIRST_KILL)));
  // The kills between finish nothing: only the day's task is told.
  for (int kill = 2; kill < 100; ++kill) {
    SCOPED_TRACE(kill);
    ASSERT_THAT(Kill(), ElementsAre(Trigger(LIVENESS_KILLS, LIVENESS_KILLS, kill)));
    ASSERT_THAT(finished, IsEmpty());
  }
  EXPECT_THAT(Kill(), ElementsAre(Trigger(HUNDRED_KILLS, HUNDRED_KILLS, 100),
                                  Trigger(LIVENESS_KILLS, LIVENESS_KILLS, 100)));
  EXPECT_THAT(finished, ElementsAre(Field(&SCFinishOneAchieve::achieve_id, HUNDRED_KILLS)));

  // Every kill event has counted every kill all the same, as the achievements' information tells.
  line->Send(CSAchieveInfoReq{});
  line->Take();
  size_t counted = 0;
  for (const auto& kept : line->Last<SCAchieveInfo>().type_flag_t) {
    if (kept.eventid != FIRST_KILL && (kept.eventid < 36 || kept.eventid > 50) &&
        kept.eventid != LIVENESS_KILLS)
      continue;
    ++counted;
    EXPECT_EQ(kept.counts, 100) << kept.eventid;
  }
  EXPECT_EQ(counted, KILL_EVENTS);
}

}  // namespace
}  // namespace ostrel::testserver
