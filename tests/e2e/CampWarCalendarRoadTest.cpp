// The camp battle joined from the activity calendar, as a player joins it: at the battle's hour the calendar
// opens from the main screen's activity icon with 阵营战 first and its window 19:00-19:30 drawn; its join
// button takes the role into the battle's scene with a camp, where the battle's bar counts its time, the
// common left panel its points, and the role takes part in the calendar's activity. Before the hour the
// same button is refused with a reason the player reads.

#include <gmock/gmock.h>

#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityData.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/FubenFactionBattleView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int CAMP_BATTLE = DAILY_ACTIVITY_TYPE::ZHEN_YING;
constexpr int CAMP_SCENE = 114;
constexpr int CAMP_LEVEL = 70;
constexpr int64_t DAY = 86400;
constexpr int64_t MIDNIGHT = MINI_TIME_BASE + 400 * DAY;  // Of the server's zone.
constexpr int64_t OPENS = MIDNIGHT + 19 * 3600;

class CampWarCalendarRoadTest : public test::WorldRoadFixture {
 protected:
  // The server's clock, held where it is set: the bar's countdown and the points move only when set.
  void HoldClockAt(int64_t unix_time) {
    server.Control("game/clock", Json::Object({{"unix_time", unix_time}, {"hold", true}}));
  }

  void EnterAtTheBattlesLevel(int64_t unix_time) {
    HoldClockAt(unix_time);
    EnterWithNewRole();
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, CAMP_LEVEL}});
    Await([] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) == CAMP_LEVEL; },
          "the level");
    HoldClockAt(unix_time);
  }

  // The calendar from its icon, with the camp battle's row first and selected (open now or still to come),
  // and a tap on its join button.
  void JoinFromTheCalendar(bool is_open) {
    test::OpenByMainScreenIcon(*client, ActivityCtrl::ICON, ViewName::Activity);
    ActivityView& window = ActivityCtrl::Instance->View();
    Await([&] { return window.IsLoaded() && window.GetCurrentRow().has_value(); },
          "the calendar's first row");
    Require(window.GetCurrentRow()->type == CAMP_BATTLE, "the camp battle's row first");
    EXPECT_EQ(window.GetCurrentRow()->is_open, is_open ? 1 : 0);
    Await([] { return test::ShowsText("19:00-19:30"); }, "the battle's window in its row");
    TapWhenReachable(window.ui.Get("btn_join"), "the join button");
    Await([&] { return !window.IsOpen(); }, "the calendar to close");
  }

  static bool InTheBattlesScene() {
    return Scene::Instance->GetSceneId() == CAMP_SCENE && !Scene::Instance->IsSceneLoading();
  }
};

TEST_F(CampWarCalendarRoadTest, TheCalendarsJoinTakesTheRoleIntoTheBattleWithACamp) {
  EnterAtTheBattlesLevel(OPENS + 5);
  JoinFromTheCalendar(true);
  Await(InTheBattlesScene, "the battle's scene");
  Await([] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_CAMP) > 0; }, "a camp");

  FubenFactionBattleView& bar = FubenCtrl::Instance->GetFactionBattleView();
  Await([&] { return bar.IsOpen() && bar.IsLoaded(); }, "the battle's bar");
  Await([] { return test::ShowsText("29:5"); }, "the bar's countdown");  // 29:55, less the road's seconds.
  Await([] { return test::ShowsText("我的积分：0"); }, "the panel's points");
  // The calendar's activity is the battle: its record and its task panel, fed by the same points.
  Await([] { return ActivityData::Instance->IsOnActivity(CAMP_BATTLE); }, "taking part in 阵营战");
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "act_zhen_ying"; }, "the activity's panel");

  HoldClockAt(OPENS + 15);  // One time award of three points.
  Await([] { return test::ShowsText("我的积分：3"); }, "the panel's points after an award");
  EXPECT_TRUE(bar.IsOpen());

  // A death in the battle: the activity's revive countdown instead of the revive window, and its revive
  // request brings the role back at its camp's place, still in the battle.
  server.Control("game/relive/kill", Json::Object({{"role", "Hero"}, {"killer", "红方勇士"}}));
  Await(
      [] {
        const UiInstanceMgr::CountdownView* countdown =
            UiInstanceMgr::Instance->GetCountdownView(ActivityData::ZHENYING_COUNTDOWN);
        return countdown != nullptr && countdown->layout != nullptr && countdown->layout->isVisible();
      },
      "the camp battle's revive countdown");
  Await([] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::CREATURE_HP) > 0; }, "the revival");
  Await(InTheBattlesScene, "the battle's scene after the revival");
  EXPECT_TRUE(ActivityData::Instance->IsOnActivity(CAMP_BATTLE));
}

TEST_F(CampWarCalendarRoadTest, BeforeTheBattleTheJoinIsRefusedWithAReason) {
  EnterAtTheBattlesLevel(OPENS - 20 * 60);
  const int scene_before = Scene::Instance->GetSceneId();
  JoinFromTheCalendar(false);
  Await([] { return test::ShowsText("阵营战尚未开启"); }, "the refusal's tip");
  EXPECT_EQ(Scene::Instance->GetSceneId(), scene_before);
  EXPECT_FALSE(ActivityData::Instance->IsOnActivity(CAMP_BATTLE));
}

}  // namespace
}  // namespace ostrel
