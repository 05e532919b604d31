// A skill's effect of the whole client against the real server: the warrior's burning-blade charge glows
// round the role, drawn after the attack that cast it has ended, and the strike that spends the charge puts
// the glow out.

#include <gmock/gmock.h>

#include <algorithm>

#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/skill/dial/MainuiSkillDial.h"
#include "client/systool/FrameClock.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "native/headless/RecordingCanvas.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// The warrior's charge of the burning blade, and the effect its table shows on the caster.
constexpr int LIE_HUO = 4;
constexpr int LIE_HUO_CELL = 3;
constexpr std::string_view GLOW = "res/effect/203.png";
constexpr TilePoint FIELD{60, 51};

bool DrawsGlow() {
  const auto records = RecordingCanvas::Capture();
  return std::ranges::any_of(records, [](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE && record.content == GLOW;
  });
}

class SkillEffectRoadTest : public test::WorldRoadFixture {};

TEST_F(SkillEffectRoadTest, TheChargeGlowsOnTheRoleUntilTheStrikeSpendsIt) {
  EnterWithNewRole();
  Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 1}, {"x", FIELD.x}, {"y", FIELD.y}}));
  Await([] {
    const MainRole* role = Scene::Instance->GetMainRole();
    return !Scene::Instance->IsSceneLoading() && role != nullptr && role->GetLogicPos() == FIELD;
  });
  auto& dial = static_cast<MainuiSkillDial&>(*MainuiCtrl::Instance->GetView()->GetSkillbar());
  MainuiSkillItem& cell = dial.GetBar().GetCell(LIE_HUO_CELL);
  Await([&] { return cell.GetData() == SkillBarEntry{2, LIE_HUO}; });
  const int64_t scarecrow =
      server
          .Control("game/scene/spawn",
                   Json::Object(
                       {{"role", "Hero"}, {"dx", 1}, {"dy", 0}, {"name", "稻草人"}, {"hp", 1000}}))["obj_id"]
          .AsInt64();
  Await([&] { return Scene::Instance->GetObjectByObjId(scarecrow) != nullptr; });
  const Vec2 at = test::ScreenCenterOf(*cell.GetView());
  Await([&] { return Director::Instance->getInput().WidgetAt(at) == cell.GetView(); });

  test::Tap(cell.GetView());
  // The attack's own flash ends with the attack; the glow stays on the standing role.
  Await([] {
    const MainRole* role = Scene::Instance->GetMainRole();
    return role->HasEffect(203, EffectType::Continue) && !role->IsAtk();
  });
  const double settled = Status.NowTime + 1;
  Await([&] { return Status.NowTime >= settled; });
  EXPECT_FALSE(Scene::Instance->GetMainRole()->IsAtk());
  Await(DrawsGlow, "the glow drawn");

  test::Tap(cell.GetView());  // The strike spends the charge.
  Await([] { return !Scene::Instance->GetMainRole()->IsAtk() && !DrawsGlow(); });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
