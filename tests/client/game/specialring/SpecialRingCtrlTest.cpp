/*
 * Drives the special ring controller with a fake server, role, bag and worn equipment, and checks
 * the upgrade request and the two remind counts. The counts are stored results: a change in the
 * bag or in the bound coins recounts them, and a read returns the last count. The order of the
 * changes in a test therefore matters as much as their values.
 */
#include "client/game/specialring/SpecialRingCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "client/systool/EventSystem.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

constexpr int MATERIAL = SpecialRingConfig::MATERIAL_ITEM_ID;

class SpecialRingCtrlTest : public testing::Test {
 protected:
  SpecialRingCtrlTest() {
    // Level 70 and 10000 coins are exactly what the first ring asks for, so the material in the
    // bag alone decides whether a remind is 1 or 0.
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 70;
    role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 10000;
  }

  int Remind(std::string_view name) { return ctrl.GetRemindNum(name); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeBag bag;
  FakeWorn worn;
  SpecialRingCtrl ctrl;
};

TEST_F(SpecialRingCtrlTest, EachSlotSendsItsViewType) {
  SpecialRingCtrl::sendUpgradeMsg(1);
  SpecialRingCtrl::sendUpgradeMsg(2);
  EXPECT_THAT(server.Take<CSSpecialRingUpLevel>(),
              ElementsAre(Field(&CSSpecialRingUpLevel::viewType, 1), Field(&CSSpecialRingUpLevel::viewType, 2)));
}

TEST_F(SpecialRingCtrlTest, TheMaterialInTheBagAndTheCoinsRecountBothReminds) {
  // The role's arrival leaves the count at 0, as the bag holds no material yet.
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(Remind(RemindName::SpecialRing1), 0);

  bag.Put(3, ItemRecord{.item_id = MATERIAL, .num = 2});
  EXPECT_EQ(Remind(RemindName::SpecialRing1), 1);
  EXPECT_EQ(Remind(RemindName::SpecialRing2), 1);

  // One coin below the cost of 10000 is enough to turn both slots back to 0, although the material
  // is still there.
  role.SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 9999);
  EXPECT_EQ(Remind(RemindName::SpecialRing1), 0);
  EXPECT_EQ(Remind(RemindName::SpecialRing2), 0);
}

TEST_F(SpecialRingCtrlTest, AWornRingCountsItsNextStepAndAWearingAloneDoesNotRecount) {
  bag.Put(3, ItemRecord{.item_id = MATERIAL, .num = 8});
  role.SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 20000);
  EXPECT_EQ(Remind(RemindName::SpecialRing1), 1);

  // The count of 1 that follows is the old one, from the empty slot. Only the coin change to 20001
  // makes the controller look at the worn ring, and then 8 material is short of 75.
  worn.Wear(15, ItemRecord{.item_id = 1181});  // the next step costs 75 material
  EXPECT_EQ(Remind(RemindName::SpecialRing1), 1);
  role.SetAttr(OBJ_ATTR::ACTOR_BIND_COIN, 20001);
  EXPECT_EQ(Remind(RemindName::SpecialRing1), 0);
}

TEST_F(SpecialRingCtrlTest, BelowTheUnlockLevelTheRemindsAreNotCounted) {
  // Set before the material arrives, so the recount caused by the bag already sees level 10 and
  // leaves the remind at its absent value of 0.
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 10;
  bag.Put(3, ItemRecord{.item_id = MATERIAL, .num = 99});
  EXPECT_EQ(ctrl.Data().GetRemindNum(RemindName::SpecialRing1), 0);
}

}  // namespace
}  // namespace ostrel::test
