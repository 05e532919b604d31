// A player's first tap against the real server, where the screen changes under it, on the function icons of
// the main screen (翅膀, 成就, 行会): the auto-quest loop walks the role to the village chief and the chief's
// dialog comes up as the player taps the icon; or the row of icons is still sliding in under the finger. The
// icon's window opens on that one tap; the dialog, which the player did not ask for, does not take a tap
// aimed at the main screen beside it, and goes on with its quest.

#include <gmock/gmock.h>

#include <string>

#include "client/game/common/ViewName.h"
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/WelcomeView.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/task/TaskCtrl.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/manager/ViewManager.h"
#include "e2e/WorldRoadFixture.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr const char* ROLE = "Hero";
constexpr int LEVEL = 60;  // Past the three icons' levels, within the loop's.
constexpr int VILLAGE = 1;
constexpr int FIRST_QUEST = 1;  // Offered by the village chief.
constexpr TilePoint AWAY_FROM_CHIEF{60, 56};
constexpr double SETTLE_SECONDS = 1;
constexpr double FINGER_SECONDS = 0.12;  // A tap's finger rests that long.  // Long enough for a window to open and draw.

struct IconCase {
  const char* name;
  const char* res;
  std::string_view view_name;
};
void PrintTo(const IconCase& icon, std::ostream* out) {
  *out << icon.name;
}

class FirstTapRoadTest : public test::WorldRoadFixture, public testing::WithParamInterface<IconCase> {
 protected:
  static NpcDialogView& Dialog() { return *TaskCtrl::Instance->GetNpcDialogView(); }
  static const Node* Icon(const char* res) {
    const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(res);
    return icon != nullptr && icon->IsVisible() ? &icon->GetView()->TextureLayout() : nullptr;
  }
  // The new role, of a level that has the icons, with the tutorial and its popups out of the way and the loop
  // held until the road lets it go.
  void Enter() {
    EnterWithNewRole(ROLE, /*with_tutorial=*/true);
    GuideCtrl::Instance->SetGuideOpen(false);
    GuideCtrl::Instance->MarkWelcomeShown();
    GuideCtrl::Instance->AutoTask().SetOn(false);
    GuideCtrl::Instance->SetKeyEquipOffers(false);
    GuideCtrl::Instance->SetPreviewListener({});
    FuncOpenPreviewCtrl::Instance->OnSetCurrId(-1);
    if (GuideCtrl::Instance->Welcome().IsOpen()) GuideCtrl::Instance->Welcome().Close();
    server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
    server.Control("game/set_attrs",
                   Json::Object({{"role", ROLE},
                                 {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), LEVEL}})}}));
    server.Control("game/scene/teleport", Json::Object({{"role", ROLE},
                                                        {"scene_id", VILLAGE},
                                                        {"x", AWAY_FROM_CHIEF.x},
                                                        {"y", AWAY_FROM_CHIEF.y}}));
    Await([] {
      const MainRole* role = Scene::Instance->GetMainRole();
      return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == LEVEL && !Scene::Instance->IsSceneLoading() &&
             role != nullptr && role->IsStand() && role->GetLogicPos() == AWAY_FROM_CHIEF;
    }, "the role away from the chief");
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
    Await([] { return TaskCtrl::Instance->Data().GetTaskInfo(FIRST_QUEST) != nullptr; }, "the first quest");
  }
  // A finger down on the control, held for a few frames, and lifted.
  void PlayerTap(const Node& control) {
    const Vec2 point = test::ScreenCenterOf(control);
    test::Press(point);
    client->RunFor(FINGER_SECONDS);
    test::Release(point);
  }
  // The 功能 button of the chat strip shows the row of function icons.
  void ShowFunctionRow(const char* res) {
    const Node* button = MainuiCtrl::Instance->GetView()->GetChat()->OnGetUiNode("chat_control").node;
    Require(button != nullptr, "the 功能 button");
    TapWhenReachable(*button, "the 功能 button");
    Await([res] { return Icon(res) != nullptr && test::IsReachable(*Icon(res)); }, "the icon in the row");
  }
};

// The loop's talk opens the chief's dialog; at the first frame it can take a tap, the player taps the icon.
TEST_P(FirstTapRoadTest, AnIconTappedAsTheLoopsDialogComesUpOpensItsWindowOnTheFirstTap) {
  const IconCase icon = GetParam();
  Enter();
  ShowFunctionRow(icon.res);
  GuideCtrl::Instance->AutoTask().SetOn(true);
  GuideCtrl::Instance->AutoTask().AutoTaskNow();
  Await([] { return Dialog().IsOpen() && Dialog().IsLoaded() && !Dialog().GetButtons().empty(); },
        "the chief's dialog");
  Require(Icon(icon.res) != nullptr, "the icon still in the row");
  test::Tap(*Icon(icon.res));
  client->RunFor(SETTLE_SECONDS);
  EXPECT_TRUE(ViewManager::Instance->IsOpen(icon.view_name)) << icon.name << " opened on the first tap";
  // The dialog was not closed by the tap: its own press takes the chief's quest.
  Await([] {
    const TaskRecordPtr quest = TaskCtrl::Instance->Data().GetTaskInfo(FIRST_QUEST);
    return quest != nullptr && quest->task_state == TaskState::NotComplete;
  }, "the chief's quest taken");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// At the main screen, as soon as the row shows the icon (it is still sliding in), a finger that rests on the
// icon for a few frames, as a player's does: the icon slides on from under it.
TEST_P(FirstTapRoadTest, AnIconTappedAsTheRowSlidesInOpensItsWindowOnTheFirstTap) {
  const IconCase icon = GetParam();
  Enter();
  ShowFunctionRow(icon.res);
  PlayerTap(*Icon(icon.res));
  client->RunFor(SETTLE_SECONDS);
  EXPECT_TRUE(ViewManager::Instance->IsOpen(icon.view_name)) << icon.name << " opened on the first tap";
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Icons, FirstTapRoadTest,
                         testing::Values(IconCase{"翅膀", "05", ViewName::WingNew},
                                         IconCase{"成就", "09", ViewName::Achieve},
                                         IconCase{"行会", "07", ViewName::Guild}),
                         [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.res); });

}  // namespace
}  // namespace ostrel
