// The martial contest and the ingot carnival played as a player plays them: at their hour on the server's
// clock the calendar opens from the main screen's activity icon with the activity first and open, its join
// button takes the role in, and the role fights with the auto-fight button what the activity calls up. The
// contest's panel shows its rewards and time; at its end the last one standing, here the only entrant, is
// paid the sign-up and master awards and given the contest's head title with its buff. The carnival's panel
// counts its waves, and each ingot monster killed pays bound ingots.

#include <gmock/gmock.h>

#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityData.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/tips/BuffTipView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t MIDNIGHT = MINI_TIME_BASE + 400 * DAY;  // A Saturday's, of the server's zone.
constexpr int64_t CONTEST_OPENS = MIDNIGHT + 20 * 3600, CONTEST_ENDS = CONTEST_OPENS + 30 * 60;
constexpr int64_t CARNIVAL_OPENS = MIDNIGHT + 21 * 3600;
constexpr int LEVEL = 80;
constexpr int CITY = 2;  // Out of the village's safe area.
constexpr TilePoint CAMP{31, 44};
constexpr int MASTER_ITEM = 601;

class ActivityPlayRoadTest : public test::WorldRoadFixture {
 protected:
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }

  // A role of the activities' level on the field beside the city, at the clock's time.
  void EnterOnTheField(int64_t now) {
    SetClock(now);
    EnterWithNewRole();
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, LEVEL}});
    Await([] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) == LEVEL; },
          "the level");
    server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", CITY}, {"x", CAMP.x}, {"y", CAMP.y}}));
    Await(
        [] {
          return Scene::Instance->GetSceneId() == CITY && !Scene::Instance->IsSceneLoading() &&
                 Scene::Instance->GetMainRole() != nullptr;
        },
        "the field");
    SetClock(now);
  }

  // The calendar from its icon, with the activity's row first, and a tap on its join button.
  void JoinFromTheCalendar(int act_id) {
    test::OpenByMainScreenIcon(*client, ActivityCtrl::ICON, ViewName::Activity);
    ActivityView& window = ActivityCtrl::Instance->View();
    Await([&] { return window.IsLoaded() && window.GetCurrentRow().has_value(); },
          "the calendar's first row");
    ASSERT_EQ(window.GetCurrentRow()->type, act_id);
    TapWhenReachable(window.ui.Get("btn_join"), "the join button");
    Await([&] { return !window.IsOpen(); }, "the calendar to close");
    Await([act_id] { return ActivityData::Instance->IsOnActivity(act_id); }, "the activity's first figures");
  }

  // The player presses the main screen's auto-fight button.
  void FightByItself() {
    FightWithPlainAttacks();
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); },
          "the main screen");
    test::SwitchAutoFight(*client, true);
  }

  Json State() { return server.Control("game/activity/state", Json::Object({{"role", "Hero"}})); }

  static BaseTaskGuideRender* Panel(MainuiTaskPart::GuideSlot slot) {
    auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    return tracker != nullptr ? dynamic_cast<BaseTaskGuideRender*>(tracker->GetGuideContent(slot)) : nullptr;
  }
  static std::string Line(MainuiTaskPart::GuideSlot slot, int line) {
    const BaseTaskGuideRender* panel = Panel(slot);
    const XRichText* text = panel != nullptr ? panel->GetLine(line) : nullptr;
    return text != nullptr && text->isVisible() ? text->getString() : std::string();
  }
};

TEST_F(ActivityPlayRoadTest, TheContestsLastOneStandingIsPaidAndCrownedAtItsEnd) {
  EnterOnTheField(CONTEST_OPENS + 5);
  const int64_t coins = RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN);
  const int64_t ingots = RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD);
  const double items = ItemData::Instance->GetItemNumInBagById(MASTER_ITEM);
  JoinFromTheCalendar(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA);
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "act_wulin_zheng_ba"; },
        "the contest's panel");
  Await([] { return Line(MainuiTaskPart::GuideSlot::Left, 6).find("获胜奖励") != std::string::npos; },
        "the winner's rewards, in the panel");
  EXPECT_NE(Line(MainuiTaskPart::GuideSlot::Left, 1).find("剩余时间"), std::string::npos);
  EXPECT_TRUE(test::ShowsText(Line(MainuiTaskPart::GuideSlot::Left, 5)));

  FightByItself();
  RunByItselfUntil([this] { return State()["score"].AsInt() >= 2; });

  SetClock(CONTEST_ENDS + 1);
  Await([] { return !ActivityData::Instance->IsOnActivity(DAILY_ACTIVITY_TYPE::WULIN_ZHENG_BA); },
        "the contest's end");
  Await([] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_HEAD_TITLE) == 1 << 25; },
        "the contest's head title");
  Await([&] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD) == ingots + 500; },
        "the master's bound ingots");
  EXPECT_EQ(RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN), coins + 20000);
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(MASTER_ITEM), items + 1);
  EXPECT_NE(MainuiCtrl::Instance->GetTaskGuideName(0), "act_wulin_zheng_ba");
  EXPECT_EQ(State()["act_id"].AsInt(), 0);

  // The head bar's buff button shows the contest's buff; held, its tip lists the head title's attack pairs.
  auto* headbar = dynamic_cast<MainuiHeadbar*>(MainuiCtrl::Instance->GetView()->GetHeadbar());
  ASSERT_NE(headbar, nullptr);
  TapWhenReachable(*headbar->GetBuffButton(), "the buff button");
  Await([&] { return headbar->IsBuffPanelShown() && !headbar->GetShownBuffCells().empty(); },
        "the buff panel");
  std::shared_ptr<XImage> cell;
  for (const auto& image : test::FindAll<XImage>())
    if (image->isVisible() && image->getTexturePath().ends_with("buff/20.png")) cell = image;
  ASSERT_NE(cell, nullptr) << "the contest's buff cell";
  test::Press(test::ScreenCenterOf(*cell));
  Await([] { return TipsCtrl::Instance->GetBuffTip().IsOpen(); }, "the buff's tip");
  client->RunFor(0.2);
  EXPECT_NE(TipsCtrl::Instance->GetBuffTip().GetDescText().find("88-388"), std::string::npos)
      << TipsCtrl::Instance->GetBuffTip().GetDescText();
  test::Release(test::ScreenCenterOf(*cell));
}

TEST_F(ActivityPlayRoadTest, TheCarnivalsWavesComeOnTheClockAndItsMonstersPayIngots) {
  EnterOnTheField(CARNIVAL_OPENS + 5);
  const int64_t ingots = RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD);
  JoinFromTheCalendar(DAILY_ACTIVITY_TYPE::YUAN_BAO);
  Await([] { return Line(MainuiTaskPart::GuideSlot::Right, 7) == "当前波数：第1波"; },
        "the first wave, in the panel");
  EXPECT_NE(Line(MainuiTaskPart::GuideSlot::Right, 6).find("下一波"), std::string::npos);
  EXPECT_NE(Line(MainuiTaskPart::GuideSlot::Right, 1).find("剩余时间"), std::string::npos);

  FightByItself();
  RunByItselfUntil(
      [&] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::ACTOR_BIND_GOLD) >= ingots + 300; });
  EXPECT_EQ(State()["score"].AsInt(), 300);

  // The waves count from the role's coming in, a few seconds after the clock was set to its hour.
  SetClock(CARNIVAL_OPENS + 95);
  Await([] { return Line(MainuiTaskPart::GuideSlot::Right, 7) == "当前波数：第2波"; },
        "the second wave, in the panel");
}

}  // namespace
}  // namespace ostrel
