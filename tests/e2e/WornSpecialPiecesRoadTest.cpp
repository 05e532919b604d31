// The worn pieces of the special slots (灵玉, 灵盾, 灵珠, 灵符 and the two special rings) against the real
// server: one worn from the bag shows in its cell of the role window's equipment panel, whose tap opens its
// detail; those a viewed player wears show in the cells of the other-player window.

#include <gmock/gmock.h>

#include "client/game/bag/views/BagView.h"
#include "client/game/browse/BrowseCtrl.h"
#include "client/game/browse/BrowseView.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/view/IntroPage.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/tips/EquipTip.h"
#include "client/game/tips/TipHandle.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/manager/ViewManager.h"
#include "e2e/BagRoadFixture.h"
#include "e2e/PlayerControls.h"
#include "engine/widgets/XButton.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int LINGYU = 3001;  // 一阶灵玉, worn in slot 11.
constexpr std::string_view BOT = "风清扬";
struct Piece {
  int slot;
  int item_id;
  const char* name;
};
// A piece of each special slot, as the viewed bot wears them.
constexpr Piece BOT_PIECES[] = {
    {EquipIndex::Lingyu, 3001, "一阶灵玉"},      {EquipIndex::Lingdun, 3011, "一阶灵盾"},
    {EquipIndex::Lingzhu, 3021, "一阶灵珠"},     {EquipIndex::Lingfu, 3031, "一阶灵符"},
    {EquipIndex::SpecialRing, 3121, "复活戒指"}, {EquipIndex::SpecialRingR, 1078, "麻痹戒指"}};

class WornSpecialPiecesRoadTest : public test::BagRoadFixture {
 protected:
  static RoleNewView& RoleWindow() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  static const RoleInfoView* RolePanel() {
    const auto* intro = dynamic_cast<const IntroPage*>(RoleWindow().GetPage(TabIndex::role_intro));
    return intro != nullptr ? intro->GetRoleInfo() : nullptr;
  }
  static BrowseView& Browse() { return BrowseCtrl::Instance->GetView(); }
  static const BaseCell* CellOf(const RoleInfoView* panel, int slot) {
    return panel != nullptr ? panel->GetOneGirdCell(slot) : nullptr;
  }
  // Taps the detail window's operation button of `handle`.
  static void TapOperation(XuiBaseView& tip, TipHandle handle) {
    for (const char* name : {"btn_operate_1", "btn_operate_2"}) {
      const XButton& button = tip.ui.Button(name);
      if (button.isVisible() && button.getTag() == static_cast<int>(handle)) return test::Tap(button);
    }
    FAIL() << "the detail window offers no operation " << static_cast<int>(handle);
  }
};

TEST_F(WornSpecialPiecesRoadTest, APieceWornFromTheBagShowsInItsCellOfTheRoleWindowWithItsDetail) {
  EnterWithNewRole();
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, 80}});
  server.Control("game/give_item",
                 Json::Object({{"role_id", static_cast<double>(main_role().RoleId())}, {"item_id", LINGYU}}));
  Await([] { return items().GetItem(LINGYU) != nullptr && items().GetItemConfig(LINGYU) != nullptr; },
        "the piece in the bag");

  // The piece's bag cell opens its detail, whose wear button puts it on.
  OpenBagByItsIcon();
  auto& bag = *dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag));
  Await([&] { return bag.IsLoaded() && bag.GetGrid() != nullptr; }, "the bag");
  client->RunFor(0.2);
  test::Tap(bag.GetGrid()->GetCell(items().GetItemIndex(LINGYU))->GetView());
  EquipTip& tip = TipsCtrl::Instance->GetEquipTip();
  Await([&] { return tip.IsOpen() && tip.IsLoaded(); }, "the piece's detail");
  client->RunFor(0.1);
  TapOperation(tip, TipHandle::HANDLE_EQUIP);
  Await([] { return items().GetItem(LINGYU) == nullptr; }, "the piece worn");
  client->RunFor(0.2);
  ViewManager::Instance->CloseAllView();

  // The role's head opens the role window: the piece shows in its cell, and a tap there opens its detail.
  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen");
  test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
  test::AwaitCellShows(*client, [] { return CellOf(RolePanel(), EquipIndex::Lingyu); }, "一阶灵玉", 1);
  TapWhenReachable(*CellOf(RolePanel(), EquipIndex::Lingyu)->GetView(), "the 灵玉 cell");
  Await([&] { return tip.IsOpen() && tip.IsLoaded() && test::ShowsOnTop("一阶灵玉"); },
        "the worn piece's detail");
}

TEST_F(WornSpecialPiecesRoadTest, ThePiecesAViewedPlayerWearsShowInTheirCellsOfTheOtherPlayerWindow) {
  EnterWithNewRole();
  for (const Piece& piece : BOT_PIECES) {
    server.Control("game/browse/wear", Json::Object({{"name", std::string(BOT)},
                                                     {"item_id", piece.item_id},
                                                     {"slot", piece.slot},
                                                     {"strengthen_level", 0}}));
  }
  // The role menu's view entry opens the other-player window.
  UiInstanceMgr::Instance->OpenCustomMenu({{MenuAction::BROWSE, "查看信息"}}, {std::string(BOT)});
  client->RunFor(0.2);
  test::Tap(test::FindByText("查看信息"));
  Await([] { return Browse().IsOpen() && Browse().IsLoaded() && Browse().GetRoleInfo() != nullptr; },
        "the other-player window");
  for (const Piece& piece : BOT_PIECES) {
    SCOPED_TRACE(piece.name);
    test::AwaitCellShows(
        *client, [&piece] { return CellOf(Browse().GetRoleInfo(), piece.slot); }, piece.name, 1);
  }
  // A tap on a worn piece opens its detail.
  EquipTip& tip = TipsCtrl::Instance->GetEquipTip();
  TapWhenReachable(*CellOf(Browse().GetRoleInfo(), EquipIndex::Lingfu)->GetView(), "the 灵符 cell");
  Await([&] { return tip.IsOpen() && tip.IsLoaded() && test::ShowsOnTop("一阶灵符"); },
        "the worn piece's detail");
}

}  // namespace
}  // namespace ostrel
