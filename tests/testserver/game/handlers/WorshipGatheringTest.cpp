// The gathering at the castellan's statue, served in the process with the packaged table: from 12:00 to
// 12:15 of the server's day, every ten seconds that a role of level 75 or above stands within ten tiles of
// (73, 94) in scene 3, its level's LoopGiveExp row; the worship panel while it stands there; the periods paid
// kept across a restart.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/WorshipHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using namespace OBJ_ATTR;

constexpr int STATUE_SCENE = 3;
constexpr int VILLAGE = 1;
constexpr int64_t HOUR = 3600;
constexpr int64_t NOON = MINI_TIME_BASE + 10 * 86400 + 12 * HOUR;  // 12:00 of a server day.
constexpr int64_t AT_LEVEL_80 = 65240;                             // The table's LoopGiveExp row of 80.

// One run of the server with the worship on a store file (in memory for none), ann the castellan at level
// 80; a run ends as a killed server's does.
struct GatheringRun {
  explicit GatheringRun(const std::string& db_file = std::string(Database::IN_MEMORY)) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(db_file));
    game.world.HoldClock();
    scenes = AddSceneHandlers(game, control);
    AddWorshipHandlers(game, control, [this]() -> std::optional<uint32_t> { return ann->id; });
    ann = game.world.FindRole("ann");
    if (ann == nullptr) {
      ann = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetAttrs(*ann, {{CREATURE_LEVEL, 80}, {CREATURE_HP, 100}}));
      EXPECT_TRUE(game.world.SetPlace(*ann, VILLAGE, 70, 171));
    }
    line.emplace(game, *ann);
    line->Enter();
  }
  void At(int64_t now) {
    EXPECT_TRUE(game.world.SetNow(now));
    game.ticked.Emit(++now_ms);
    line->Take();
  }
  void Stand(int x, int y) { ASSERT_TRUE(scenes->Teleport(*ann, STATUE_SCENE, {x, y})); }
  int64_t Experience() const { return RoleProgress::ExperienceOf(*ann); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
  Role* ann = nullptr;
  std::optional<test::RoleLine> line;
  int64_t now_ms = 0;
};

TEST(WorshipGatheringTest, EachTenSecondsAtTheStatueGiveTheLevelsRowAndThePanelShowsIt) {
  GatheringRun run;
  run.At(NOON - 5);
  run.Stand(80, 100);  // Seven and six tiles off the centre.
  run.At(NOON - 1);
  EXPECT_FALSE(run.line->Received<SCRefreActivityData>()) << "not before 12:00";
  const int64_t before = run.Experience();
  run.At(NOON + 5);
  ASSERT_TRUE(run.line->Received<SCRefreActivityData>());
  ActivityPanelState panel = run.line->Last<SCRefreActivityData>().act_data_t;
  EXPECT_EQ(panel.act_id, static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::MO_BAI));
  EXPECT_EQ(panel.paodian_exp, AT_LEVEL_80);
  EXPECT_EQ(panel.max_times, 10);
  EXPECT_EQ(panel.total_exp, 0u);
  EXPECT_EQ(panel.act_left_time, 15 * 60 - 5);
  EXPECT_EQ(run.Experience(), before) << "the period under way as it stepped in is not paid";

  run.At(NOON + 10);
  EXPECT_EQ(run.Experience(), before + AT_LEVEL_80);
  EXPECT_EQ(run.line->Last<SCRefreActivityData>().act_data_t.total_exp, AT_LEVEL_80);
  run.At(NOON + 15);
  EXPECT_EQ(run.Experience(), before + AT_LEVEL_80) << "one period at a time";
  EXPECT_FALSE(run.line->Received<SCRefreActivityData>());

  // A vote's experience joins the day's figures.
  run.line->Send(CSWorshipMonarchOperator{.oper_type = WorshipOperatorType::Vote,
                                          .vote_type = WorshipVoteType::Support});
  run.line->Take();
  panel = run.line->Last<SCRefreActivityData>().act_data_t;
  EXPECT_EQ(panel.cur_times, 1);
  EXPECT_EQ(panel.worship_exp, 100'000u);
  EXPECT_EQ(panel.total_exp, AT_LEVEL_80 + 100'000u);

  run.Stand(84, 94);  // Eleven tiles off: out.
  run.At(NOON + 30);
  EXPECT_TRUE(run.line->Received<SCExitActivity>());
  EXPECT_EQ(run.Experience(), before + AT_LEVEL_80 + 100'000);
}

TEST(WorshipGatheringTest, TheMinutesEndAtAQuarterPastAndAreTheLevelLimitsOnly) {
  GatheringRun run;
  run.Stand(73, 94);
  run.At(NOON + 15 * 60 - 5);
  EXPECT_TRUE(run.line->Received<SCRefreActivityData>());
  run.At(NOON + 15 * 60);
  EXPECT_EQ(run.line->Last<SCExitActivity>().act_id, static_cast<uint32_t>(DAILY_ACTIVITY_TYPE::MO_BAI));

  ASSERT_TRUE(run.game.SetAttrs(*run.ann, {{CREATURE_LEVEL, 74}}));  // Below levelLimit.
  run.At(NOON + 86400 + 20);
  EXPECT_FALSE(run.line->Received<SCRefreActivityData>());
  ASSERT_TRUE(run.game.SetAttrs(*run.ann, {{CREATURE_LEVEL, 75}}));
  run.At(NOON + 86400 + 25);
  EXPECT_EQ(run.line->Last<SCRefreActivityData>().act_data_t.paodian_exp, 28494u);  // The row of 75.
  run.Stand(73, 105);                                                               // Eleven tiles below.
  run.At(NOON + 86400 + 30);
  EXPECT_TRUE(run.line->Received<SCExitActivity>());
}

TEST(WorshipGatheringTest, APeriodPaidIsNotPaidAgainAfterARestart) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  int64_t experience = 0;
  {
    GatheringRun run(db_file);
    run.At(NOON + 1);
    run.Stand(73, 94);
    run.At(NOON + 2);
    run.At(NOON + 10);
    experience = run.Experience();
  }
  GatheringRun run(db_file);
  EXPECT_EQ(run.Experience(), experience);
  run.Stand(73, 94);
  run.At(NOON + 10);
  EXPECT_EQ(run.line->Last<SCRefreActivityData>().act_data_t.total_exp, AT_LEVEL_80)
      << "the day's sum is kept";
  run.At(NOON + 19);
  EXPECT_EQ(run.Experience(), experience) << "the period to 12:00:10 was paid before the restart";
  run.At(NOON + 20);
  EXPECT_EQ(run.Experience(), experience + AT_LEVEL_80);
}

}  // namespace
}  // namespace ostrel::testserver
