// The guild's forbidden area against the real server: a member of level 70 opens the guild window by its icon,
// enters the area by the activities page's button, sees the first floor's figures on the left panel, fights
// the floor by auto-battle and, at its boss's fall, stands on the second floor with the first floor's items in
// the bag, the panel telling the new floor.

#include <gmock/gmock.h>

#include <string>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/scene/Scene.h"
#include "client/ports/RolePort.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr std::string_view GUILD = "龙门";
constexpr int FIRST_FLOOR = 151, SECOND_FLOOR = 152;
constexpr int FIRST_FLOOR_ITEM = 964;  // One of each of 964 and 970 for the first floor.

class GuildAreaRoadTest : public WorldRoadFixture {
 protected:
  static GuildView& View() { return *GuildCtrl::Instance->GetView(); }
  bool IsIn(int scene_id) {
    return Scene::Instance->GetSceneId() == scene_id && !Scene::Instance->IsSceneLoading();
  }
  // The guild window from its icon, in the main screen's second row, on its activities page.
  void OpenActivities() {
    Await(
        [] {
          const MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon("07");
          return icon != nullptr && icon->IsVisible();
        },
        "the guild icon");
    const Node& icon = MainuiCtrl::Instance->GetUiIcon("07")->GetView()->TextureLayout();
    if (!IsReachable(icon)) {
      const auto& icons = static_cast<const MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
      TapWhenReachable(*icons.GetSwitchButton(), "the switch button");
    }
    test::OpenBy(*client, icon, ViewName::Guild, "the guild icon");
    test::OpenTab(*client, View(), TabIndex::guild_activity);
  }
};

TEST_F(GuildAreaRoadTest, AMemberClearsTheFirstFloorAndIsPaidAndTakenToTheSecond) {
  EnterWithNewRole();
  test::SetAttrs(
      server, "Hero",
      {{OBJ_ATTR::ACTOR_GOLD, 1'500.0}, {OBJ_ATTR::ACTOR_VIP_GRADE, 2}, {OBJ_ATTR::CREATURE_LEVEL, 70}});
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) == 1500; });
  GuildCtrl::CreateGuild(1, std::string(GUILD));
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0; }, "the guild");

  OpenActivities();
  Await([] { return View().ui.Find<XButton>("btn_activity_into2") != nullptr; }, "the activities page");
  TapWhenReachable(View().ui.Button("btn_activity_into2"), "the forbidden area's button");
  Await([&] { return IsIn(FIRST_FLOOR); }, "the first floor");
  Await([] { return !GuildCtrl::Instance->GetView()->IsOpen(); }, "the guild window closed by the entry");
  Await([] { return test::ShowsText("当前层数：1/10"); }, "the panel's floor");
  Await([] { return test::ShowsText("击杀怪物：0/5"); }, "the panel's kills");
  Await([] { return test::ShowsText("剩余首领：1"); }, "the panel's boss");
  Await([] { return test::ShowsText("59:5"); }, "the hour counting down");

  FightWithPlainAttacks();
  test::Tap(MainuiCtrl::Instance->GetView()->OnGetUiNode("AutoFightBtn").node);
  RunByItselfUntil([&] { return IsIn(SECOND_FLOOR); });
  Await([] { return test::ShowsText("当前层数：2/10"); }, "the second floor on the panel");
  Await([] { return ItemData::Instance->GetItem(FIRST_FLOOR_ITEM) != nullptr; }, "the first floor's items");
  EXPECT_FALSE(test::ShowsText("当前层数：1/10"));
}

}  // namespace
}  // namespace ostrel::test
