// The dormant wing-stone and hero companion entry points that live code calls, against the real server: a
// wing stone used from the key-equipment popup is injected, the protection settings' hero call sends the
// hero out while no hero controller exists, and a controller that a test builds follows the hero's messages.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/guide/KeyEquipView.h"
#include "client/game/role/RoleData.h"
#include "client/game/setting/SettingProtectCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/game/zhanjiang/ZhanjiangCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XButton.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

constexpr int WING_STONE = 493;
constexpr int OLDER_WING = 8101;  // Grade 1 of the older wings' table.

class DormantEntryRoadTest : public test::WorldRoadFixture {
 protected:
  static KeyEquipView& popup() { return GuideCtrl::Instance->KeyEquipPopup(); }
  void Give(int item_id) {
    server.Control(
        "game/give_item",
        Json::Object({{"role_id", static_cast<double>(GameVoManager::Instance->GetMainRoleVo().RoleId())},
                      {"item_id", item_id}}));
  }
};

TEST_F(DormantEntryRoadTest, AWingStoneUsedFromTheKeyEquipmentPopupIsInjected) {
  EnterWithNewRole();
  GuideCtrl::Instance->SetKeyEquipOffers(true);
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_SWING_ID, OLDER_WING}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_SWING_ID) == OLDER_WING; });
  Give(WING_STONE);
  Await([] {
    return popup().IsOpen() && popup().Offer() && popup().Offer()->equip_data.item_id == WING_STONE;
  });
  client->RunFor(0.3);  // Risen, and refreshed.
  test::Tap(popup().ui.Button("btn_equip"));
  Await([] { return WingStarData::GetWingStoneCount(WING_STONE) == 1; });
  Await([] { return ItemData::Instance->GetItem(WING_STONE) == nullptr; });
  EXPECT_EQ(WingCtrl::Instance, nullptr);
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

TEST_F(DormantEntryRoadTest, TheHeroCallSendsTheHeroOutWhileNoHeroControllerExists) {
  EnterWithNewRole();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::ACTOR_BIND_COIN, ZhanjiangData::EXPENDMONEY}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == ZhanjiangData::EXPENDMONEY; });
  ASSERT_EQ(ZhanjiangCtrl::Instance, nullptr);
  EXPECT_TRUE(SettingProtectCtrl::CallHero());
  // The server's answer finds no handler.
  Await([this] { return client->log.Contains("====Unknow protocol:[44  25]"); });
  EXPECT_EQ(ZhanjiangData::GetHeroState(), static_cast<int>(HERO_STATE::REST));
}

TEST_F(DormantEntryRoadTest, AHeroControllerThatATestBuildsFollowsTheHerosMessages) {
  EnterWithNewRole();
  ZhanjiangCtrl hero;
  ZhanjiangCtrl::HeroActivateReq();
  Await([] { return ZhanjiangData::IsActivatedSucc(); });
  Await([&hero] { return hero.Data().GetHeroData().need_bindGold == 100000; });
  ZhanjiangCtrl::SetHeroStateReq(HERO_STATE::SHOW);
  Await([] { return ZhanjiangData::GetHeroState() == static_cast<int>(HERO_STATE::SHOW); });
  const auto lines = ZhanjiangData::GetHeroAttrData();
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->second.front().type, "fight_power");
  EXPECT_THAT(client->log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel
