// The main screen's 功能 button against the real server, under the unlock rules: it turns the chat strip
// into the row of function icons, and a tap on 装备 opens the forge for a role past the forge's level; below
// that level the tap says why and opens nothing.

#include <gmock/gmock.h>

#include <string>

#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/manager/ViewManager.h"
#include "e2e/WorldRoadFixture.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr const char* EQUIPMENT_ICON = "02";  // 装备 in the row of function icons.
constexpr const char* ROLE = "Hero";

class FunctionRowRoadTest : public test::WorldRoadFixture {
 protected:
  // The new role keeps the unlock rules, with the tutorial, its popups and the auto-quest loop off.
  void Enter() {
    EnterWithNewRole(ROLE, /*with_tutorial=*/true);
    PutTutorialAside();
    Await([] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); });
  }
  void SetLevel(int level) {
    server.Control("game/set_attrs",
                   Json::Object({{"role", ROLE},
                                 {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), level}})}}));
    Await([level] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == level; });
  }
  // The 功能 button of the chat strip, then the 装备 icon of the row it shows.
  void TapEquipmentThroughTheFunctionRow() {
    const Node* button = MainuiCtrl::Instance->GetView()->GetChat()->OnGetUiNode("chat_control").node;
    Require(button != nullptr, "the 功能 button");
    TapWhenReachable(*button, "the 功能 button");
    Await(
        [] {
          const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(EQUIPMENT_ICON);
          return icon != nullptr && icon->IsVisible() && test::IsReachable(icon->GetView()->TextureLayout());
        },
        "the 装备 icon");
    test::Tap(MainuiCtrl::Instance->GetUiIcon(EQUIPMENT_ICON)->GetView()->TextureLayout());
  }
};

TEST_F(FunctionRowRoadTest, EquipmentOpensTheForgeAtLevelSeventyAndSaysWhyItIsShutBelowItsLevel) {
  Enter();
  SetLevel(30);
  TapEquipmentThroughTheFunctionRow();
  Await([] { return test::FindByText("该功能52级开启") != nullptr; }, "the forge's level in the notice");
  client->RunFor(0.5);
  EXPECT_FALSE(ViewManager::Instance->IsOpen(ViewName::Equipment));

  SetLevel(70);
  // The row may have folded back; the player opens it again if so.
  if (!test::IsReachable(MainuiCtrl::Instance->GetUiIcon(EQUIPMENT_ICON)->GetView()->TextureLayout())) {
    TapEquipmentThroughTheFunctionRow();
  } else {
    test::Tap(MainuiCtrl::Instance->GetUiIcon(EQUIPMENT_ICON)->GetView()->TextureLayout());
  }
  Await([] { return ViewManager::Instance->IsOpen(ViewName::Equipment); }, "the forge to open from 装备");
  Await([] { return test::ShowsOnTop("强化"); }, "the forge's 强化 tab on the screen");
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
