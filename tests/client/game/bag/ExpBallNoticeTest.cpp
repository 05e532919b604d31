// The main screen's notice for a full experience jade in the bag: it follows the bag, and a tap hands the
// jade to the experience-jade window, which then opens, and looks for the next one.

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemEnums.h"
#include "client/game/expjade/ExpJadeCtrl.h"
#include "client/game/mainui/MainuiFixture.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemOperationPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "support/FakeRole.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint16_t JADE = 1320;  // Holds 100000 when full.
constexpr int32_t FULL = 100000;

ItemRecord Jade(uint64_t series, int32_t fill) {
  return ItemRecord{.series = {series}, .item_id = JADE, .num = 1, .expJadeValue = fill};
}

// What the rune controller does for the experience-jade window in the game.
class JadeWindow : public ItemOperationPort {
 public:
  void SetExpJadeCellData(const ItemRecord& record) override {
    handed.push_back(record.series.bits);
    if (ExpJadeCtrl::Instance != nullptr) ExpJadeCtrl::Instance->SetExpJadeCellData(record);
  }
  std::vector<uint64_t> handed;
  Binding binding{*this};
};

class ExpBallNoticeTest : public MainuiFixture {
 protected:
  ExpBallNoticeTest() {
    own.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
    BuildAndOpen();
    server.Push(SCItemConfig{
        .item_list = {{.item_id = JADE, .name = "jade", .type = static_cast<uint8_t>(itExpBox)}}});
  }

  MainUiIcon* Icon() const {
    for (const auto& icon : static_cast<RecordingChat*>(ctrl->GetView()->GetChat())->tip_row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == MAINUI_TIP_TYPE::EXPBALL) return icon.get();
    }
    return nullptr;
  }
  bool Shows() const { return Icon() != nullptr && Icon()->IsVisible(); }
  void Bag(std::vector<ItemRecord> items) {
    server.Push(SCRoleBagItemList{.item_list = std::move(items)});
    ui.RunFor(0.1);
  }
  void Tap() {
    ASSERT_TRUE(Shows());
    MainuiTipRow::DataOf(*Icon())->callback(*Icon());
    ui.RunFor(0.1);
  }
  bool WindowOpen() const { return ViewManager::Instance->IsOpen(ViewName::ExpJadeView); }

  FakeRole own;
  JadeWindow window;
  BagCtrl bag;
  ExpJadeCtrl jade;
};

TEST_F(ExpBallNoticeTest, AFullJadeRaisesTheNoticeAndItGoesWithTheJade) {
  Bag({Jade(1, FULL - 1)});
  EXPECT_FALSE(Shows());
  server.Push(SCOneItemInfoChange{.equip = Jade(1, FULL)});
  ui.RunFor(0.1);
  EXPECT_TRUE(Shows());
  EXPECT_TRUE(bag.IsExpBallIconShow());
  server.Push(SCDeleteOneItem{.series = {1}});
  ui.RunFor(0.1);
  EXPECT_FALSE(Shows());
  EXPECT_FALSE(bag.IsExpBallIconShow());
}

TEST_F(ExpBallNoticeTest, ATapHandsTheJadeToItsWindowAndTheNextFullJadeGetsItsOwnNotice) {
  Bag({Jade(1, FULL), Jade(2, FULL)});
  Tap();
  EXPECT_THAT(window.handed, ElementsAre(1));
  EXPECT_TRUE(WindowOpen());
  EXPECT_TRUE(Shows());  // Jade 2 is still to be announced.

  Tap();  // The window is open already: the jade is handed over, nothing more.
  EXPECT_THAT(window.handed, ElementsAre(1, 2));
  EXPECT_TRUE(Shows());

  ViewManager::Instance->Close(ViewName::ExpJadeView);
  ui.RunFor(0.1);
  Tap();
  EXPECT_THAT(window.handed, ElementsAre(1, 2, 2));
  EXPECT_FALSE(Shows());  // Both notices followed.

  // A record the server replaces comes without the mark.
  server.Push(SCOneItemInfoChange{.equip = Jade(2, FULL)});
  ui.RunFor(0.1);
  EXPECT_TRUE(Shows());
}

TEST_F(ExpBallNoticeTest, AMonthCardsExpiryChecksTheBagAgain) {
  Bag({Jade(1, FULL)});
  ctrl->InvateTip(MAINUI_TIP_TYPE::EXPBALL, 0, {});
  own.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 30);
  EXPECT_FALSE(Shows());
  own.SetAttr(OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE, 1);
  EXPECT_TRUE(Shows());
  EXPECT_THAT(server.Take<CSUseItemReq>(), IsEmpty());  // Only announced, never used.
}

}  // namespace
}  // namespace ostrel::test
