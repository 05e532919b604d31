// The daily activities against the real server: four minutes before the world boss the main screen's
// activity icon counts down in red and turns to open; the calendar opens from the icon with the running
// activity first; the player's activity shows its panel in the tracker, and the panel's leave button takes
// the player out, which clears the panel.

#include <gmock/gmock.h>

#include "client/core/RenderUnit.h"
#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

constexpr int WORLD_BOSS = 3;
constexpr int64_t DAY = 86400;
constexpr int64_t BOSS_OPENS = 14 * 3600 + 45 * 60;
constexpr int SECLUSION = 2;
constexpr int64_t SECLUSION_OPENS = 10 * 3600;

class ActivityRoadTest : public test::WorldRoadFixture {
 protected:
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }
  static std::string IconText() {
    const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(ActivityCtrl::ICON);
    return icon != nullptr && icon->GetTimeText() != nullptr ? icon->GetTimeText()->getString()
                                                             : std::string();
  }
};

TEST_F(ActivityRoadTest, TheIconCountsDownToTheWorldBossAndThePlayerLeavesItsPanel) {
  const int64_t midnight = MINI_TIME_BASE + 400 * DAY;
  SetClock(midnight + BOSS_OPENS - 240);
  EnterWithNewRole();
  // At level 45 the calendar is open, and the first-recharge offer comes up once, which the player puts away.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 45}});
  Await([] { return ViewManager::Instance->IsOpen(ViewName::ChargeFirst); }, "the first-recharge offer");
  TapWhenReachable(ViewManager::Instance->GetView(ViewName::ChargeFirst)->ui.Get("btn_close"),
                   "the offer's close button");
  Await([] { return !ViewManager::Instance->IsOpen(ViewName::ChargeFirst); }, "the offer put away");

  // Four minutes before: the world boss's picture with a red countdown.
  RunByItselfUntil([] { return IconText().starts_with("04:") || IconText().starts_with("03:"); });
  EXPECT_EQ(ActivityCtrl::Instance->GetIconShow().image, "56");
  EXPECT_TRUE(ActivityCtrl::Instance->IsCountingDown());

  // A few seconds before: once the client's clock follows, the countdown reaches zero and the icon opens.
  SetClock(midnight + BOSS_OPENS - 3);
  RunByItselfUntil([] { return IconText() == "已开启"; });
  EXPECT_EQ(ActivityCtrl::Instance->GetIconShow().image, "56");
  EXPECT_FALSE(ActivityCtrl::Instance->IsCountingDown());

  // The icon opens the calendar, the running world boss first.
  test::OpenByMainScreenIcon(*client, ActivityCtrl::ICON, ViewName::Activity);
  ActivityView& window = ActivityCtrl::Instance->View();
  Await([&] { return window.GetCurrentRow().has_value(); }, "the calendar's first row");
  EXPECT_EQ(window.GetCurrentRow()->type, WORLD_BOSS);
  EXPECT_EQ(window.GetCurrentRow()->is_open, 1);
  window.Close();

  // In the activity the tracker shows its panel with the time left; its leave button ends it.
  SetClock(midnight + BOSS_OPENS + 5);
  server.Control("game/activity/start", Json::Object({{"role", "Hero"}, {"act_id", WORLD_BOSS}}));
  Await([] { return ActivityData::Instance->IsOnActivity(WORLD_BOSS); }, "the activity's first figures");
  auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
  ASSERT_NE(tracker, nullptr);
  const auto panel = [tracker](MainuiTaskPart::GuideSlot slot) {
    return dynamic_cast<BaseTaskGuideRender*>(tracker->GetGuideContent(slot));
  };
  Await([&] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "act_ju_mo"; }, "the activity's panel");
  Await([&] {
    const BaseTaskGuideRender* left = panel(MainuiTaskPart::GuideSlot::Left);
    return left != nullptr && left->GetLine(1) != nullptr && !left->GetLine(1)->getString().empty();
  });
  EXPECT_NE(panel(MainuiTaskPart::GuideSlot::Left)->GetLine(1)->getString().find("剩余时间"),
            std::string::npos);
  Await([&] {
    const BaseTaskGuideRender* bottom = panel(MainuiTaskPart::GuideSlot::Bottom);
    return bottom != nullptr && bottom->GetButton("out_act") != nullptr;
  });
  TapWhenReachable(*panel(MainuiTaskPart::GuideSlot::Bottom)->GetButton("out_act"), "the leave button");
  Alert* confirm = ActivityCtrl::Instance->GetConfirm();
  ASSERT_NE(confirm, nullptr);
  Await([&] { return confirm->IsOpen() && confirm->ui.Has("btn_OK"); }, "the leave prompt");
  client->RunFor(0.2);
  TapWhenReachable(confirm->ui.Get("btn_OK"), "the prompt's OK");
  Await([] { return !ActivityData::Instance->IsOnActivity(WORLD_BOSS); }, "the exit notice");
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "task"; }, "the quest list back");
  EXPECT_EQ(server.Control("game/activity/state", Json::Object({{"role", "Hero"}}))["act_id"].AsInt(), 0);
}

TEST_F(ActivityRoadTest, TheSeclusionsGainsFlyAndFillItsPanel) {
  const int64_t midnight = MINI_TIME_BASE + 400 * DAY;
  SetClock(midnight + SECLUSION_OPENS + 5);
  EnterWithNewRole();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 60}});
  SetClock(midnight + SECLUSION_OPENS + 5);
  server.Control("game/activity/start", Json::Object({{"role", "Hero"}, {"act_id", SECLUSION}}));
  Await([] { return ActivityData::Instance->IsOnActivity(SECLUSION); }, "the seclusion's first figures");

  // Two periods later (or more, as the server's clock runs on) the server pays them, and the client shows the
  // gains flying; each period gives the same.
  SetClock(midnight + SECLUSION_OPENS + 26);
  const auto flying = [] {
    int count = 0;
    for (const NodePtr& child : RenderUnit::Instance->GetUiRoot()->getChildren())
      count += child->getTag() == ActivityCtrl::GAIN_EFFECT_ZORDER ? 1 : 0;
    return count;
  };
  Await([&] { return flying() > 0; }, "the gains' flying effects");
  Await([] {
    const ActivityData::GuideRecord* record = ActivityData::Instance->FindGuideData(SECLUSION);
    return record != nullptr && record->material >= 2 && record->total_exp == record->material * 100 * 60;
  });
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "act_bi_guan"; }, "the seclusion's panel");
  Await([&] { return flying() == 0; }, "the effects landed");
  EXPECT_THAT(client->TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
