// The world boss against the real server: at its time of the day the player talks to its envoy in the town,
// enters by the dialog's button, auto-battle strikes the boss, the panel shows the player's damage, the end
// of the fight puts the first place's award into the bag, and the panel's leave button takes the player out.
// While the fight runs the tracker under the panel holds the fight's activity panel, gone at its end.

#include <gmock/gmock.h>

#include <algorithm>

#include "client/game/activity/ActivityData.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/worldboss/WorldBossLeftView.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"

#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "support/Drawn.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

constexpr int TOWN = 3, BOSS_SCENE = 35, ENVOY = 82, BOSS_LEVEL = 60;
constexpr int FIRST_PLACE_ITEM = 602, FIRST_PLACE_COUNT = 3;  // The world file's first award list.
constexpr int64_t DAY = 86400;
constexpr int64_t FIGHT_START = 14 * 3600 + 45 * 60, FIGHT_SECONDS = 1800;

class WorldBossRoadTest : public test::WorldRoadFixture {
 protected:
  static Scene& scene() { return *Scene::Instance; }
  void AwaitScene(int scene_id) {
    Await(
        [scene_id] {
          return scene().GetSceneId() == scene_id && !scene().IsSceneLoading() &&
                 scene().GetMainRole() != nullptr && scene().GetMainRole()->IsStand();
        },
        "scene " + std::to_string(scene_id));
    client->RunFor(0.2);
  }
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }
  // Whether the panel draws a text that reads `text` (or, not `whole`, holds it).
  static bool PanelDraws(WorldBossLeftView& panel, std::string_view text, bool whole = true) {
    if (!panel.IsOpen() || panel.GetRootNode() == nullptr) return false;
    return std::ranges::any_of(
        test::CaptureOf(*panel.GetRootNode()), [&](const RecordingCanvas::Record& record) {
          return record.kind == RecordingCanvas::Kind::TEXT &&
                 (whole ? record.content == text : record.content.find(text) != std::string::npos);
        });
  }
};

TEST_F(WorldBossRoadTest, ThePlayerEntersByTheEnvoyStrikesTheBossAndIsAwardedAtTheEnd) {
  EnterWithNewRole();
  // A role of the boss's level, which its blows do not fell within the road.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, BOSS_LEVEL}});
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  // A day of the server's calendar, a few seconds into the fight's time; the role in the town by the envoy.
  const int64_t midnight = MINI_TIME_BASE + 400 * DAY;
  SetClock(midnight + FIGHT_START + 5);
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", TOWN}, {"x", 81}, {"y", 88}}));
  AwaitScene(TOWN);
  Await([] { return scene().GetNpcByNpcId(ENVOY) != nullptr; }, "the envoy");

  // A tap on the envoy walks to it and opens its dialog, whose button enters the boss's scene.
  NpcDialogView& talk = test::TalkToNpc(*client, ENVOY);
  ASSERT_EQ(talk.GetButtons()[0].label, "进入地图");
  test::Tap(*talk.GetButtons()[0].node);
  AwaitScene(BOSS_SCENE);
  Await([] { return ViewManager::Instance->IsOpen(ViewName::WorldBossLeftView); }, "the world boss panel");
  // Under it, the tracker holds the fight's activity panel, with the fight's time left.
  Await([] { return ActivityData::Instance->IsOnActivity(DAILY_ACTIVITY_TYPE::JU_MO); },
        "the activity panel");
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "act_ju_mo"; },
        "the tracker's activity slot");
  const auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
  ASSERT_NE(tracker, nullptr);
  const auto time_line = [tracker] {
    const auto* left =
        dynamic_cast<const BaseTaskGuideRender*>(tracker->GetGuideContent(MainuiTaskPart::GuideSlot::Left));
    const XRichText* line = left != nullptr ? left->GetLine(1) : nullptr;
    return line != nullptr ? line->getString() : std::string();
  };
  Await([&] { return time_line().find("剩余时间") != std::string::npos; }, "the activity panel's time line");

  // Auto-battle finds the boss; the panel shows the player first with its damage.
  FightWithPlainAttacks();
  test::SwitchAutoFight(*client, true);
  const FubenData& data = FubenCtrl::Instance->Data();
  RunByItselfUntil([&] { return data.GetWorldBossMyInfo().myHurt > 0; });
  // While the fight runs the panel draws its time line, minutes and seconds.
  WorldBossLeftView& panel = FubenCtrl::Instance->WorldBossView();
  Await([&] { return PanelDraws(panel, "剩余时间：") && PanelDraws(panel, "29:", /*whole=*/false); },
        "the panel's time line");
  EXPECT_EQ(data.GetWorldBossMyInfo().myIndex, 1);
  ASSERT_FALSE(data.GetWorldBossHurtRank().empty());
  EXPECT_EQ(data.GetWorldBossHurtRank()[0].name, "Hero");
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(FIRST_PLACE_ITEM), 0);

  // The fight's time is up: the first place's award is in the bag.
  test::SwitchAutoFight(*client, false);
  SetClock(midnight + FIGHT_START + FIGHT_SECONDS);
  Await([] { return ItemData::Instance->GetItemNumInBagById(FIRST_PLACE_ITEM) == FIRST_PLACE_COUNT; },
        "the first place's award");
  EXPECT_EQ(data.GetWorldBossMyInfo().remainTime, 0u);
  // The fight over, the activity panel is gone: the tracker holds the quest list again.
  Await([] { return !ActivityData::Instance->IsOnActivity(DAILY_ACTIVITY_TYPE::JU_MO); }, "the exit notice");
  EXPECT_EQ(MainuiCtrl::Instance->GetTaskGuideName(0), "task");
  // Outside the fight the panel draws no time line, and no 0 for the time.
  Await([&] { return !PanelDraws(panel, "剩余时间："); }, "the panel's time line gone");
  EXPECT_FALSE(PanelDraws(panel, "0"));
  EXPECT_TRUE(PanelDraws(panel, "Hero"));  // The ranking stays.

  // The panel's leave button takes the player back beside the envoy.
  TapWhenReachable(panel.ui.Button("btn_exit"), "the panel's leave button");
  AwaitScene(TOWN);
}

}  // namespace
}  // namespace ostrel
