// The special-slot window against the real server: the Lingyu slot is activated at its level, then upgraded
// once the role holds enough of its currency, and the page follows the worn piece.

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/compose/ComposeCtrl.h"
#include "client/game/compose/ComposeView.h"
#include "client/game/login/LoginController.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int LINGYU = 11;

class SpecialSlotRoadTest : public testing::Test {
 protected:
  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the special-slot road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  static int WornAt(int position) {
    const auto record = EquipData::Instance->GetEquip(position);
    return record != nullptr ? record->item_id : 0;
  }
  void SetAttr(int slot, double value) {
    test::SetAttrs(server, "Hero", {{slot, value}});
    Await([slot, value] { return RoleData::Instance->GetAttr(slot) == value; });
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(SpecialSlotRoadTest, TheLingyuSlotIsActivatedAndUpgraded) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  SetAttr(OBJ_ATTR::CREATURE_LEVEL, 40);  // The compose icon takes taps from level 40.

  ComposeView& view = ComposeCtrl::Instance->View();
  test::OpenByMainScreenIcon(*client, "04", ViewName::Compose);
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  Await([&view] { return view.ui.Button("btn_activate").isVisible(); });
  test::Tap(view.ui.Button("btn_activate"));
  Await([] { return WornAt(LINGYU) == 3001; });
  Await([&view] { return view.ui.Text("txt_grade").getString() == "一阶灵玉"; });
  // The upgrade result (139/145) comes after the worn piece; its level is kept once it has arrived.
  Await([] {
    const auto& levels = ComposeCtrl::Instance->Data().GetShenQiLevel();
    const auto level = levels.find(1);
    return level != levels.end() && level->second == 1;
  });

  SetAttr(OBJ_ATTR::ACTOR_CHING_DRAGON, 60);
  Await([&view] { return view.ui.Button("btn_upgrade").isEnabled(); });
  test::Tap(view.ui.Button("btn_upgrade"));
  Await([] { return WornAt(LINGYU) == 3002; });
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_CHING_DRAGON) == 10; });
  Await([&view] { return view.ui.Text("txt_percent").getString() == "10 / 120"; });
  EXPECT_FALSE(view.ui.Button("btn_upgrade").isEnabled());
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// The pages that nothing in the game opens, built through the window's test hook and driven against the
// server.
TEST_F(SpecialSlotRoadTest, TheDormantOfficeAndRingPagesWorkWhenATestShowsThem) {
  client.emplace(test::TestOptions{
      .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
  Require(test::EnterWithNewRole(*client, "Hero"));
  Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });

  ComposeView& view = ComposeCtrl::Instance->View();
  view.AddDormantPagesForTest();
  // No tab a player sees leads to the dormant office page, so the road opens it directly.
  ViewManager::Instance->Open(ViewName::Compose, TabIndex::compose_office);
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.GetOfficePage().IsBuilt(); });
  test::Tap(view.ui.Button("btn_gz_activate"));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_OFFICE) == 1; });
  Await([&view] { return view.ui.Button("btn_gz_upgrade").isVisible(); });
  SetAttr(OBJ_ATTR::ACTOR_HONER, 100);
  Await([&view] { return view.ui.Button("btn_gz_upgrade").isEnabled(); });
  test::Tap(view.ui.Button("btn_gz_upgrade"));
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_OFFICE) == 2; });
  Await([&view] { return view.ui.Text("label_office_name").getString().ends_with("官印(1星)"); });

  view.ChangeToIndex(TabIndex::compose_ring);
  Await([&view] { return view.GetRingPage().IsBuilt() && view.ui.Button("btn_ring_up_2").isVisible(); });
  const int first_ring = ComposeCtrl::Instance->Data().RingChainOf(0).front().award_id;
  view.GetRingPage().OnClickRingUp(0);
  Await([first_ring] { return WornAt(15) == first_ring; });
  Await([&view] { return view.ui["layout_ring_1"].Text("label_cur_ring").getString().ends_with("戒指"); });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
