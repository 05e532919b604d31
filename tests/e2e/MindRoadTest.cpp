// The two minds against the real server: the attack mind is activated from the role window's mind page for
// its material, upgraded for god soul, and a mind task hands in its pieces from the task window.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/mind/MindSysCtrl.h"
#include "client/game/mind/MindTaskView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// The equipment position in which the attack mind is worn; WornAt reads it before and after the
// upgrade.
constexpr int ATTACK_SLOT = 29;

// Follows one mind through the client as a player would, with server controls supplying only the
// items and the god soul. Progress is read from the item worn in the mind's slot: 3201 once
// activated, 3202 once upgraded. Every wait goes through Await and Require, which throw, so that a
// stuck step ends the test there.
class MindRoadTest : public testing::Test {
 protected:
  static void Require(bool holds, int line = 0) {
    if (!holds) throw std::runtime_error("the mind road got stuck at line " + std::to_string(line));
  }
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  // An empty position gives 0, so a wait for an item id simply keeps polling until something is
  // worn there.
  static int WornAt(int position) {
    const auto record = EquipData::Instance->GetEquip(position);
    return record != nullptr ? record->item_id : 0;
  }
  // Returns without waiting for the bag to change; the caller waits for whatever count it depends
  // on.
  void Give(int item_id, int num = 1) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", item_id},
                      {"num", num}}));
  }
  static XuiBaseView& RoleWindow() { return *ViewManager::Instance->GetView(ViewName::Role); }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(MindRoadTest, TheAttackMindIsActivatedUpgradedAndFedByATask) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  Give(1325);
  // The value awaited is 1 after one piece was given, not the item's id 1325.
  Await([] { return MindSysData::GetCosumeItemId(AttackMind) == 1; });

  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); });
  test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
  auto& role_window = static_cast<RoleNewView&>(RoleWindow());
  test::OpenTab(*client, role_window, role_window.GetTabbar(), TabIndex::role_mind);
  Await([] { return RoleWindow().IsOpen() && RoleWindow().IsLoaded(); });
  Await([] { return RoleWindow().ui.Layout("layout_activity_mind").isVisible(); });
  test::Tap(RoleWindow().ui.Button("btn_activity_mind"));
  Await([] { return WornAt(ATTACK_SLOT) == 3201; });
  // The page swaps its activation layout for the upgrade layout, and the buttons tapped from here
  // on need the page to have caught up with the new item.
  Await([] { return RoleWindow().ui.Layout("layout_upgrade_mind").isVisible(); });

  // Three swords of level 70 hand in the first task for five god soul.
  for (int k = 0; k < 3; ++k) Give(1003);
  test::Tap(RoleWindow().ui.Button("btn_getMind"));
  MindTaskView& tasks = MindSysCtrl::Instance->TaskView();
  Await([&tasks] { return tasks.IsOpen() && tasks.IsLoaded() && tasks.GetList() != nullptr; });
  // Makes up for Give not waiting: all three swords must be counted before the task is handed in.
  Await([] { return MindSysCtrl::Instance->TaskData().GetTaskEquipCount(1) == 3; });
  client->RunFor(0.2);
  const MindTaskRender* first = tasks.GetList()->GetItemAt(1);
  ASSERT_NE(first, nullptr);
  // Confirms that the row in the list is task 1, the one whose pieces were just counted, before
  // its button is tapped.
  ASSERT_EQ(first->Data()->index, 1);
  test::Tap(first->ui.Button("btn_duihuan"));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::PROP_ACTOR_GOD_SOUL) == 5; });
  // The reward and the task's own record are separate values, so both are awaited before the
  // window is closed.
  Await([] { return MindSysCtrl::Instance->TaskData().GetTaskInfoByIndex(1) == 1; });
  tasks.Close();

  // Sets the amount rather than adding to it: the 5 already earned become 55, not 60, and the
  // client must show that before the upgrade is tapped.
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::PROP_ACTOR_GOD_SOUL, 55}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::PROP_ACTOR_GOD_SOUL) == 55; });
  test::Tap(RoleWindow().ui.Button("btn_mind_upgrade"));
  Await([] { return WornAt(ATTACK_SLOT) == 3202; });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
