#include "client/game/fuhuo/FuhuoNoBtnView.h"

#include <gmock/gmock.h>

#include <set>

#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuhuo/FuhuoCtrl.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ShopPort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct FakeShop final : ShopPort {
  std::optional<ShopItemRow> GetItemPriceCfg(int item_id) const override {
    // An emptied price gives the same answer as an unknown item, which is how a test takes the
    // offer away.
    if (!price || item_id != FuhuoNoBtnView::BUY_SHOP_ITEM) return std::nullopt;
    return ShopItemRow{.id = 7, .item = item_id, .price = {{.type = 3, .price = *price}}};
  }
  std::optional<int> price = 88;
  // Declared after the price, so it is released before the price it serves is destroyed.
  Binding binding{*this};
};

// A window that only records how it was asked to open.
struct OpenedView : XuiBaseView {
  using XuiBaseView::XuiBaseView;
  // The base Open is not called, so nothing is loaded or shown. A call without a tab is recorded
  // as -1, to keep it apart from a real tab index.
  void Open(std::optional<int> index) override { opened.push_back(index.value_or(-1)); }
  std::vector<int> opened;
};

class FuhuoNoBtnViewTest : public testing::Test {
 protected:
  FuhuoNoBtnViewTest() {
    role.attrs[OBJ_ATTR::CREATURE_HP] = 0;
    // The rule looks into the set at each call, so a name inserted halfway through a test takes
    // effect at the next opening.
    unlock_ = ViewManager::Instance->RegisterCheckFunOpen([this](std::string_view view, std::optional<int>, bool) {
      return FunOpenAnswer{.allowed = !locked.contains(std::string(view))};
    });
  }
  // The body runs while the members still exist. A test that provokes a logged error on purpose
  // has to clear the log before it ends.
  ~FuhuoNoBtnViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  // The killer and the seconds are set before Open, and the widgets are read only after the
  // loading is finished and one step has run.
  void Show(int seconds) {
    view.SetInfo("鬼王", seconds, 0, FuhuoViewType::NormalFuhuo);
    view.Open();
    view.Flush();
    ui.FinishLoading(view);
    ui.Step();
  }
  std::vector<REALIVE_TYPE> Sent() {
    std::vector<REALIVE_TYPE> types;
    for (const CSFuhuoReq& req : server.Take<CSFuhuoReq>()) types.push_back(req.fuhuo_type);
    return types;
  }

  // Members are destroyed in reverse order: the view goes first, then the unlock rule, then the
  // set that rule reads, and the UI last.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeShop shop;
  std::set<std::string> locked;
  Subscription unlock_;
  OwnedView<FuhuoNoBtnView> view;
};

TEST_F(FuhuoNoBtnViewTest, ShowsTheTitleTheKillerTheCountdownAndNoReviveButtons) {
  Show(5);
  EXPECT_EQ(view.ui.Text("txt_title").getString(), "复活");
  EXPECT_THAT(view.ui.Rich("rich_tips").getString(), HasSubstr("鬼王"));
  EXPECT_EQ(view.ui.Text("daojishi").getString(), "5");
  EXPECT_FALSE(view.ui.Has("btn_fuhuo_here"));
  EXPECT_FALSE(view.ui.Has("btn_fuhuo_home"));
  EXPECT_EQ(view.GetViewName(), "");  // Registered under no name: the revive window keeps its own.
  // The extra 0.05 s puts the clock just past a tick instead of on it: 5 seconds less two whole
  // ones leaves 3.
  ui.RunFor(2.05);
  EXPECT_EQ(view.ui.Text("daojishi").getString(), "3");
  EXPECT_THAT(view.ui.Rich("rich_tips").getString(), HasSubstr("3秒"));
}

TEST_F(FuhuoNoBtnViewTest, TheBoxNamesTheOffersPriceAndIsHiddenWithoutAnOffer) {
  Show(30);
  EXPECT_TRUE(view.ui.Layout("layout_confirm").isVisible());
  EXPECT_EQ(view.ui.Text("txt_buy").getString(), "复活石不足时自动花费88元宝购买");
  EXPECT_FALSE(view.IsBuyChecked());

  view.Close();
  // The same view is opened again, so this also shows that the offer is read anew at each opening.
  shop.price.reset();
  Show(30);
  EXPECT_FALSE(view.ui.Layout("layout_confirm").isVisible());
}

TEST_F(FuhuoNoBtnViewTest, ATickedBoxRevivesInPlaceOnceAtTheLastSecondAndAnEmptyOneLeavesItToTheServer) {
  for (const bool ticked : {false, true}) {
    SCOPED_TRACE(ticked);
    Show(3);
    // Both rounds share one view, and the tap must find the box empty for the next check to hold,
    // so the unticked round goes first.
    if (ticked) Tap(view.ui.Check("check_buy"));
    EXPECT_EQ(view.IsBuyChecked(), ticked);
    ui.RunFor(1.05);
    EXPECT_THAT(Sent(), IsEmpty());  // Two seconds left.
    // 4.05 s have now passed on a countdown of 3, so the list below proves both that the request
    // went out and that the ticks around zero did not repeat it.
    ui.RunFor(3);
    EXPECT_EQ(Sent(), ticked ? std::vector{REALIVE_TYPE::REALIVE_TYPE_HERE_GOLD} : std::vector<REALIVE_TYPE>{});
    EXPECT_EQ(view.ui.Text("daojishi").getString(), "0");
    EXPECT_TRUE(view.IsOpen());  // Only the revival closes it.
    view.Close();
    ui.RunFor(6);  // Past the release of the closed window's nodes.
  }
}

TEST_F(FuhuoNoBtnViewTest, TheShortcutsOpenTheirWindowsOnTheirTabsThroughTheUnlockRules) {
  // These take the names under which the shortcuts look up their windows, so an opening lands in
  // the recorder.
  OwnedView<OpenedView> equipment(ViewName::Equipment);
  OwnedView<OpenedView> card("Card");
  OwnedView<OpenedView> peri("Peri");
  Show(30);
  Tap(view.ui.Button("btn_equip"));
  EXPECT_THAT(equipment.opened, ElementsAre(TabIndex::equipment_strength));

  // The card is past the strip's right edge until the right arrow scrolls it in.
  Tap(view.ui.Button("btn_card"));
  EXPECT_THAT(card.opened, IsEmpty());
  Tap(view.ui.Button("btn_arrow_right"));
  // Lets the strip finish scrolling, so that the tap meets the button where it comes to rest.
  ui.RunFor(0.5);
  Tap(view.ui.Button("btn_card"));
  EXPECT_THAT(card.opened, ElementsAre(TabIndex::card_yewai));
  Tap(view.ui.Button("btn_peri"));
  EXPECT_THAT(peri.opened, ElementsAre(-1));

  locked.insert(std::string(ViewName::Equipment));
  Tap(view.ui.Button("btn_arrow_left"));
  ui.RunFor(0.5);
  Tap(view.ui.Button("btn_equip"));
  // Still the single entry from the first tap: the locked name kept the second one from reaching
  // the window.
  EXPECT_THAT(equipment.opened, ElementsAre(TabIndex::equipment_strength));
  ui.log.Clear();  // The locked window's notice.
}

}  // namespace
}  // namespace ostrel::test
