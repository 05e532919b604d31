// The key-equipment popup against the real server: a better weapon that reaches the bag is offered above the
// chat strip a second later and put on with one tap; the next, left alone at a low level, is put on by itself
// after five seconds.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/KeyEquipView.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int BEGINNER_SWORD = 1001;  // In a new role's bag, of 5-10 physical attack.
constexpr int XUANYUAN_SWORD = 5001;  // Physical attack 120~240, no level asked.
constexpr int PANGU_AXE = 5002;       // Physical attack 160~320.

class KeyEquipRoadTest : public test::WorldRoadFixture {
 protected:
  static KeyEquipView& popup() { return GuideCtrl::Instance->KeyEquipPopup(); }
  static bool Worn(int item_id) {
    for (const auto& [slot, record] : EquipData::Instance->GetGridTable()) {
      if (record != nullptr && record->item_id == item_id) return true;
    }
    return false;
  }
  void Give(int item_id) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", item_id}}));
  }
  // Waits for the popup to offer the item, drawn.
  void AwaitOffer(int item_id) {
    Await([item_id] {
      return popup().IsOpen() && popup().Offer() && popup().Offer()->equip_data.item_id == item_id;
    });
    client->RunFor(0.3);  // Risen, and refreshed.
  }
};

TEST_F(KeyEquipRoadTest, ABetterWeaponIsOfferedAndPutOnByATapAndTheNextByItselfAtALowLevel) {
  EnterWithNewRole();
  GuideCtrl::Instance->SetKeyEquipOffers(true);  // The entry switches them off for the other roads.
  Await([] { return ItemData::Instance->GetItem(BEGINNER_SWORD) != nullptr; });
  RoleCtrl::SendFitOutEquip(ItemData::Instance->GetItem(BEGINNER_SWORD)->series);
  Await([] { return Worn(BEGINNER_SWORD); });

  Give(XUANYUAN_SWORD);
  AwaitOffer(XUANYUAN_SWORD);
  EXPECT_EQ(popup().ui.Button("btn_equip").getTitleText(), "装备");
  test::Tap(popup().ui.Button("btn_equip"));
  Await([] { return Worn(XUANYUAN_SWORD); });
  Await([] { return !GuideCtrl::Instance->KeyEquip().IsViewOpen(); });

  Give(PANGU_AXE);
  AwaitOffer(PANGU_AXE);
  client->RunFor(4);
  EXPECT_FALSE(Worn(PANGU_AXE));  // Not before the five seconds.
  Await([] { return Worn(PANGU_AXE); });
  Await([] { return !popup().IsOpen(); });
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
