// Wearing and taking off from the equipment detail window against the real server: the bag piece's wear
// button puts it on, and the server's attack and battle power of the role rise with it; the worn piece's
// take-off button brings it back into the bag.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiHeadbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/TipHandle.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/widgets/NumberBar.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr size_t STARTING_ITEMS = 5;  // The world file's new_role.items.
constexpr int SWORD = 1001;           // A weapon of level 1.
constexpr int WEAPON_SLOT = 0;

class WearRoadTest : public testing::Test {
 protected:
  static ItemData& items() { return *ItemData::Instance; }
  static EquipData& worn() { return *EquipData::Instance; }
  static const MainRoleVo& main_role() { return GameVoManager::Instance->GetMainRoleVo(); }
  static double power() { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER); }
  static MainuiHeadbar& headbar() {
    return static_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  }
  // The digits the head bar's combat power shows, read from its digit pictures.
  static std::string shown_power() {
    std::string digits;
    for (const auto& image : test::FindAll<XImage>(headbar().GetCapabilityBar()->GetView().get())) {
      const std::string& path = image->getTexturePath();
      const size_t digit = path.rfind("num_");
      if (image->isVisible() && digit != std::string::npos) digits += path.substr(digit + 4, 1);
    }
    return digits;
  }

  static void Require(bool holds) {
    if (!holds) throw std::runtime_error("the wear road got stuck");
  }
  void Await(const std::function<bool()>& done) { Require(client->RunUntil(done)); }

  void EnterWithNewRole() {
    client.emplace(test::TestOptions{
        .platform = Platform::WINDOWS, .operator_url = server.Url(), .game_port = server.GamePort()});
    Require(test::EnterWithNewRole(*client, "Hero"));
    Await([] { return items().GetBagItemDataList().size() == STARTING_ITEMS; });
    // The loading screen covers the world, and its touches, until the scene is entered.
    Await([] { return !LoginController::Instance->GetScreens().IsLoginViewOpen(); });
  }

  // Waits for the detail window to be built over the record.
  void Open(const ItemRecord& record, ItemTipFrom from, const EquipTip& tip) {
    Await([&record] { return items().GetItemConfig(record.item_id) != nullptr; });
    TipsCtrl::Instance->OpenItem(record, from, {});
    Await([&tip] { return tip.IsOpen() && tip.IsLoaded(); });
    client->RunFor(0.1);
  }

  // The shown operation button that carries `code`.
  static const XButton& ButtonFor(const EquipTip& tip, TipHandle code) {
    for (const char* name : {"btn_operate_1", "btn_operate_2"}) {
      const XButton& button = tip.ui.Button(name);
      if (button.isVisible() && button.getTag() == static_cast<int>(code)) return button;
    }
    throw std::runtime_error("the detail window offers no such button");
  }

  test::ServerProcess server;
  std::optional<test::TestClient> client;
};

TEST_F(WearRoadTest, ASwordIsWornFromTheBagAndTakenOffAgain) {
  EnterWithNewRole();
  EquipTip& tip = TipsCtrl::Instance->GetEquipTip();
  Await([] { return items().GetItem(SWORD) != nullptr; });
  const ItemRecord in_bag = *items().GetItem(SWORD);

  Await([] { return MainuiCtrl::Instance->IsViewLoaded() && power() > 0; });
  const double bare_power = power();
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX), 0);

  Open(in_bag, ItemTipFrom::FROM_BAG, tip);
  test::Tap(ButtonFor(tip, TipHandle::HANDLE_EQUIP));
  Await([&in_bag] { return worn().GetEquipBySeries(in_bag.series) != nullptr; });
  EXPECT_EQ(worn().GetEquipBySeries(in_bag.series)->index, WEAPON_SLOT);
  Await([&in_bag] { return items().GetItemInBagBySeries(in_bag.series) == nullptr; });
  // The sword's 5-10 physical attack makes the role stronger: a warrior's battle power counts 2 a point of
  // the lower bound and 3 of the upper one, and the head bar shows it.
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX) == 10; });
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN), 5);
  EXPECT_EQ(power(), bare_power + 5 * 2 + 10 * 3);
  Await([] { return shown_power() == fmt::format("{}", power()); });

  const ItemRecord on_body = *worn().GetEquipBySeries(in_bag.series);
  Open(on_body, ItemTipFrom::FROM_BAG_EQUIP, tip);
  test::Tap(ButtonFor(tip, TipHandle::HANDLE_TAKEOFF));
  Await([&in_bag] { return items().GetItemInBagBySeries(in_bag.series) != nullptr; });
  EXPECT_EQ(worn().GetEquipBySeries(in_bag.series), nullptr);
  EXPECT_EQ(worn().GetDataCount(), 0);
  Await([bare_power] { return power() == bare_power; });
  EXPECT_EQ(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX), 0);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
