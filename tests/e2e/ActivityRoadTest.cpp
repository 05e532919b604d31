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
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "support/Drawn.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

constexpr int WORLD_BOSS = 3;
constexpr int64_t DAY = 86400;
constexpr int64_t BOSS_OPENS = 14 * 3600 + 45 * 60;
constexpr int SECLUSION = 2;
constexpr int64_t SECLUSION_OPENS = 10 * 3600;
constexpr int GUILD_CHECKPOINT = 10;  // Hosted by the guild manager of the city.
constexpr int GUILD_MANAGER = 22;
constexpr int QUIZ = 9001;  // A timed activity, hosted by the city's activity envoy.
constexpr int ACTIVITY_ENVOY = 80;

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

// The calendar's rows are drawn on top of its pictures, and the join button of an activity that has an NPC
// takes the player to that NPC, in the daily tab and in the timed one.
TEST_F(ActivityRoadTest, TheJoinButtonLeadsToTheActivitysNpcFromBothTabs) {
  constexpr int CITY = 2;
  const struct {
    int tab, activity, npc;
    const char *level, *time;
  } joins[] = {{1, GUILD_CHECKPOINT, GUILD_MANAGER, "70", "19:30-20:00"},
               {2, QUIZ, ACTIVITY_ENVOY, "40", "12:00-12:20"}};
  SetClock(MINI_TIME_BASE + 400 * DAY + SECLUSION_OPENS);
  EnterWithNewRole();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 70}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == 70; }, "level 70");
  for (const auto& join : joins) {
    if (ViewManager::Instance->IsOpen(ViewName::ChargeFirst))
      ViewManager::Instance->Close(ViewName::ChargeFirst);
    test::OpenByMainScreenIcon(*client, ActivityCtrl::ICON, ViewName::Activity);
    ActivityView& window = ActivityCtrl::Instance->View();
    test::OpenTab(*client, window, join.tab);
    const auto row = [&window, &join]() -> const ActTypeRender* {
      const ListOf<ActTypeRender>* rows = window.GetRowList();
      for (int k = 1; rows != nullptr && k <= rows->GetCount(); ++k) {
        const ActTypeRender* each = rows->GetItemAt(k);
        if (each->Data() != nullptr && each->Data()->type == join.activity) return each;
      }
      return nullptr;
    };
    Await([&] { return row() != nullptr; }, "the activity's row");
    test::ScrollIntoView(*client, *window.GetRowList()->GetView(), [&]() -> const Node* {
      return row() != nullptr ? row()->GetView().get() : nullptr;
    });
    // The row shows its activity's level and time (a list refills its rows over a few frames).
    Await(
        [&] {
          return test::TextOf(row()->ui.Text("lbl_limit")) == join.level &&
                 test::TextOf(row()->ui.Rich("rich_open_time")) == join.time && test::ShowsOnTop(join.time);
        },
        "the row's level and time drawn on top");
    TapWhenReachable(*row()->GetView(), "the activity's row");
    Await([&] { return window.GetCurrentRow() && window.GetCurrentRow()->type == join.activity; },
          "the row selected");
    TapWhenReachable(window.ui.Get("btn_join"), "the join button");
    Await([] { return !ActivityCtrl::Instance->View().IsOpen(); }, "the calendar to close");
    Await(
        [&] {
          const Npc* npc = Scene::Instance->GetNpcByNpcId(join.npc);
          const MainRole* role = Scene::Instance->GetMainRole();
          return Scene::Instance->GetSceneId() == CITY && !Scene::Instance->IsSceneLoading() &&
                 npc != nullptr && role != nullptr &&
                 std::abs(role->GetLogicPos().x - npc->GetLogicPos().x) <= 3 &&
                 std::abs(role->GetLogicPos().y - npc->GetLogicPos().y) <= 3;
        },
        "the role beside the activity's NPC");
    EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Welfare));
  }
}

}  // namespace
}  // namespace ostrel
