// The god equipment and the hallow window against the real server: a god slot is activated and advanced, a
// god weapon is synthesised in the hallow window and the bamboo hat is put on and upgraded.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/godequip/GodEquipCtrl.h"
#include "client/game/godequip/GodEquipView.h"
#include "client/game/hallow/HallowCtrl.h"
#include "client/game/hallow/HallowView.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// The amounts given in the tests are exact prices, so a count of 0 at the end shows that nothing
// was left over or charged twice.
constexpr int FRAGMENT = 1317, WEAPON_STUFF = 5090, HAT_STUFF = 5390;
// The god-equipment window counts its cells from 1, while the role's equipment uses these
// positions: cell 1 is worn at 19 and cell 2 at 20.
constexpr int GOD_WEAPON_POSITION = 19, GOD_ARMOUR_POSITION = 20, HAT_POSITION = 23;
constexpr int FORGE_MASTER = 27;  // In the city; its greeting links the synthesis windows.

class HallowRoadTest : public testing::Test {
 protected:
  // The line is part of the message because many waits in a test look alike and a timeout would
  // not tell which one failed.
  static void Require(bool holds, int line) {
    if (!holds) throw std::runtime_error("the hallow road got stuck at line " + std::to_string(line));
  }
  // A default argument is evaluated where the function is called, so the line reported is that of
  // the test's own Await, not this one.
  void Await(const std::function<bool()>& done, int line = __builtin_LINE()) {
    Require(client->RunUntil(done), line);
  }
  // An empty position answers 0, so a wait for an item id simply goes on until something is worn
  // there.
  static int WornAt(int position) {
    const auto record = EquipData::Instance->GetEquip(position);
    return record != nullptr ? record->item_id : 0;
  }
  // The digits of the battle power that the head bar shows, read from its digit pictures.
  static std::string ShownPower() {
    const auto& headbar = static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
    std::string digits;
    // Hidden pictures are skipped. The character after the last "num_" in a path is the digit, so
    // a path with "num_7" adds "7", and the digits join in the order in which the pictures are
    // found.
    for (const auto& image : test::FindAll<XImage>(headbar.GetCapabilityBar()->GetView().get())) {
      const std::string& path = image->getTexturePath();
      const size_t digit = path.rfind("num_");
      if (image->isVisible() && digit != std::string::npos) digits += path.substr(digit + 4, 1);
    }
    return digits;
  }
  static int64_t Held(int item_id) { return ItemData::Instance->GetItemNumInBagById(item_id); }
  // The wait looks at the total held, not at the increase, so it proves the delivery only when
  // fewer than `num` were in the bag before. The tests give each item once.
  void Give(int item_id, int num) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", item_id},
                      {"num", num}}));
    Await([item_id, num] { return Held(item_id) >= num; });
  }
  // The role's name is fixed, so this works only after Enter has created "Hero". It returns when
  // the client itself has the value, not merely the server.
  void SetAttr(int slot, double value) {
    test::SetAttrs(server, "Hero", {{slot, value}});
    Await([slot, value] { return RoleData::Instance->GetAttr(slot) == value; });
  }
  // Has to come first in each test, since the other helpers use the client and the instances that
  // exist with it.
  void Enter() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"), __LINE__);
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(HallowRoadTest, AGodSlotIsActivatedAndAdvanced) {
  Enter();
  // Six fragments and 30000 coins pay for the activation and one advance together, and both end at
  // 0.
  Give(FRAGMENT, 6);
  SetAttr(OBJ_ATTR::ACTOR_COIN, 30000);
  SetAttr(OBJ_ATTR::ACTOR_CIRCLE, 1);  // The god-equipment icon takes taps from the first circle.
  GodEquipView& view = GodEquipCtrl::Instance->View();
  test::OpenByMainScreenIcon(*client, "58", ViewName::GodEquip);
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.CellLevel(1).has_value(); });
  Await([&view] { return view.ui.Button("btn_activate").isVisible(); });
  test::Tap(view.ui.Button("btn_activate"));
  // The worn item and the window are awaited separately, as the equipment can change before the
  // window is redrawn.
  Await([] { return WornAt(GOD_WEAPON_POSITION) == 1309; });
  Await([&view] { return view.CellLevel(1) == 1 && view.ui.Button("btn_up").isVisible(); });
  // A visible button may still be disabled, so the tap waits for both.
  Await([&view] { return view.ui.Button("btn_up").isEnabled(); });
  test::Tap(view.ui.Button("btn_up"));
  Await([] { return WornAt(GOD_WEAPON_POSITION) == 1402; });
  Await([&view] { return view.CellLevel(1) == 2; });
  EXPECT_EQ(Held(FRAGMENT), 0);
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_COIN), 0);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

// A piece of another slot than the weapon's carries the attributes that the window shows and that the role
// gains: the divine armour's physical defence of 20-40 adds 20 + 40 x 1.5 to a warrior's battle power.
TEST_F(HallowRoadTest, TheDivineArmourShowsItsDefenceAndRaisesTheBattlePower) {
  Enter();
  Give(FRAGMENT, 2);
  SetAttr(OBJ_ATTR::ACTOR_COIN, 10000);
  SetAttr(OBJ_ATTR::ACTOR_CIRCLE, 1);
  const auto power = [] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER); };
  // A power of 0 means that the value has not come yet, and taking it as the base would spoil the
  // sum below.
  Await([&power] { return power() > 0; });
  const double bare_power = power();
  GodEquipView& view = GodEquipCtrl::Instance->View();
  test::OpenByMainScreenIcon(*client, "58", ViewName::GodEquip);
  Await([&view] { return view.IsOpen() && view.IsLoaded() && view.CellLevel(2).has_value(); });
  // The weapon's test activates without choosing a cell. The armour is in cell 2, so that cell has
  // to be selected before the button applies to it.
  test::Tap(*view.CellButton(2));
  Await([&view] { return view.SelectedSlot() == 2 && view.ui.Button("btn_activate").isVisible(); });
  const auto current = [&view] { return view.ui.Rich("rich_godequip_cur_attr").getString(); };
  const auto next = [&view] { return view.ui.Rich("rich_godequip_next_attr").getString(); };
  Await([&next] { return next() == "物理防御：20-40"; });
  EXPECT_EQ(current(), "物理防御：0-0");
  test::Tap(view.ui.Button("btn_activate"));
  Await([] { return WornAt(GOD_ARMOUR_POSITION) == 1310; });
  Await([&view] { return view.CellLevel(2) == 1; });
  // What was the next level's line is now the current one, and the new next line is twice as high.
  Await([&current, &next] { return current() == "物理防御：20-40" && next() == "物理防御：40-80"; });
  // 20 + 60 makes 80 above the bare power. The comparison is exact, so whatever else changes the
  // power has to be set before the base is read.
  Await([&power, bare_power] { return power() == bare_power + 20 + 40 * 1.5; });
  // The cast drops the decimals that to_string would write for a double, which the digit pictures
  // could not match.
  Await([&power] { return ShownPower() == std::to_string(static_cast<int64_t>(power())); });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(HallowRoadTest, AGodWeaponIsSynthesisedAndTheBambooHatUpgraded) {
  Enter();
  Give(WEAPON_STUFF, 3);
  HallowView& view = HallowCtrl::Instance->View();
  // The forge master of the city links the hallow window in its greeting.
  server.Control("game/scene/teleport",
                 Json::Object({{"role", "Hero"}, {"scene_id", 2}, {"x", 63}, {"y", 90}}));
  // Both conditions are needed: before the teleport begins no scene is loading either, but the id
  // is still the old one.
  Await([] { return !Scene::Instance->IsSceneLoading() && Scene::Instance->GetSceneId() == 2; });
  test::OpenByNpcLink(*client, FORGE_MASTER, "合成神装", ViewName::Hallow);
  Await([&view] { return view.IsOpen() && view.IsLoaded(); });
  // The entry is awaited first so that the next line can read through the pointer.
  Await([&view] { return view.ChosenEntry() != nullptr && view.ui.Button("btn_compose").isEnabled(); });
  EXPECT_EQ(view.ChosenEntry()->item_id, 5001);
  test::Tap(view.ui.Button("btn_compose"));
  Await([] { return Held(5001) == 1; });
  EXPECT_EQ(Held(WEAPON_STUFF), 0);
  // One weapon took all three pieces, so the button must turn itself off.
  Await([&view] { return !view.ui.Button("btn_compose").isEnabled(); });

  view.ChangeToIndex(TabIndex::hallow_bamboo_hat);
  // Find answers null while the page has no such button yet, which lets this be polled during the
  // change of page.
  Await([&view] {
    const XButton* activate = view.ui.Find<XButton>("btn_activate");
    return activate != nullptr && activate->isVisible();
  });
  // No material for the hat has been given at this point: putting it on needs none, only the
  // upgrade does.
  test::Tap(view.ui.Button("btn_activate"));
  Await([] { return WornAt(HAT_POSITION) == 5301; });
  Await([&view] { return view.CurrentItemId() == 5301 && view.ui.Button("btn_upgrade").isVisible(); });
  Give(HAT_STUFF, 1);
  Await([&view] { return view.ui.Button("btn_upgrade").isEnabled(); });
  test::Tap(view.ui.Button("btn_upgrade"));
  Await([] { return WornAt(HAT_POSITION) == 5302; });
  // The first upgrade turns 5301 into 5302 and lights one star.
  Await([&view] { return view.CurrentItemId() == 5302 && view.LitStars() == 1; });
  EXPECT_EQ(Held(HAT_STUFF), 0);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
