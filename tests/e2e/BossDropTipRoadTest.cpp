// A boss's drop in the boss hall against the real server, reached through the main screen's boss icon: the
// drop's cell draws the picture of the item its tip describes, so the name the picture reads is the name the
// tap's tip reads.

#include <gmock/gmock.h>

#include "client/game/boss/BossCtrl.h"
#include "client/game/boss/BossView.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/tips/ItemTipsView.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/widgets/BaseCell.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/widgets/XImage.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/ManifestLabel.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr int VIP_TAB = 4;      // Its first boss, 85, drops the boss soul among its items.
constexpr int BOSS_SOUL = 11;   // BOSS精魄.
constexpr int HALL_LEVEL = 50;  // The boss icon takes taps from here.

class BossDropTipRoadTest : public StoreRoadFixture {};

TEST_F(BossDropTipRoadTest, ADropsCellPictureReadsTheItemItsTipDescribes) {
  StartAndEnterWithNewRole("Looter");
  SetAttrs(*server, "Looter", {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(HALL_LEVEL)}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == HALL_LEVEL; }, "the level");
  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen");
  const auto& icons = dynamic_cast<const MainuiIconbar&>(*MainuiCtrl::Instance->GetView()->GetIconbar());
  OpenBy(*client, icons.GetBossIcon()->GetView()->TextureLayout(), ViewName::Boss, "the boss icon");
  BossView& hall = BossCtrl::Instance->View();
  Await([&] { return hall.IsLoaded() && hall.Tabs() != nullptr; }, "the boss hall");
  OpenTab(*client, hall, *hall.Tabs(), VIP_TAB);

  BaseCell* drop = nullptr;
  Await(
      [&] {
        if (hall.DropList() == nullptr) return false;
        for (BaseCell* cell : hall.DropList()->GetAllItems()) {
          if (cell->GetItem() && cell->GetItem()->item_id == BOSS_SOUL && CellShowsOnTop(*cell->GetView()) &&
              IsReachable(*cell->GetView()))
            drop = cell;
        }
        return drop != nullptr;
      },
      "the boss soul's drop cell");
  const auto* icon = dynamic_cast<const XImage*>(CellIcon(*drop->GetView()));
  ASSERT_NE(icon, nullptr);
  const std::string picture_reads = ManifestLabel(icon->getTexturePath());

  Tap(*drop->GetView());
  ItemTipsView& tip = TipsCtrl::Instance->GetItemTip();
  Await([&] { return tip.IsOpen() && tip.IsLoaded(); }, "the drop's tip");
  client->RunFor(0.1);
  EXPECT_TRUE(ShowsText("BOSS精魄"));
  EXPECT_EQ(picture_reads, "BOSS精魄") << icon->getTexturePath();
}

}  // namespace
}  // namespace ostrel::test
