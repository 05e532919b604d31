// The mall's number entry as a desktop player meets it, at each window size: the quantity picker's keypad
// takes digits, Backspace and Enter from the keyboard as from its own keys, a count of 0 typed on it is
// taken as the least a purchase can be, and the ingot withdrawal with nothing waiting says so and closes.

#include <gmock/gmock.h>

#include <string>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/shop/BuyChooseTips.h"
#include "client/game/shop/GetGoldView.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/game/shop/ShopView.h"
#include "client/manager/ViewManager.h"
#include "e2e/KeypadControls.h"
#include "e2e/MallControls.h"
#include "e2e/PlayerControls.h"
#include "e2e/ScreenSizeRoad.h"
#include "engine/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/Drawn.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr int COMMON_PAGE = 1;  // Its first row sells a small horn for 10 ingots.
constexpr int SMALL_HORN = 26908;

class MallKeypadRoadTest : public ScreenSizeRoad {
 protected:
  static ShopView& Mall() { return ShopCtrl::Instance->View(); }
  static InputDispatcher& Keyboard() { return Director::Instance->getInput(); }
  // The picker of the common page's first row, opened by its buy button.
  BuyChooseTips& OpenPicker() {
    test::OpenTab(*client, Mall(), COMMON_PAGE);
    Await([] { return Mall().GetGrid(COMMON_PAGE) != nullptr && Mall().IsLoaded(); }, "the common page");
    ShopItemRender* horn = Mall().GetGrid(COMMON_PAGE)->GetCell(0);
    AwaitCellShows(*client, [&] { return horn->GetItemCell(); }, "小喇叭", 1);
    TapWhenReachable(horn->ui.Get("btn_buy11"), "the horn's buy button");
    BuyChooseTips* picker = nullptr;
    Await(
        [&] {
          picker = Mall().GetChooseTips();
          return picker != nullptr && picker->IsOpen() && picker->IsLoaded() &&
                 IsReachable(picker->ui.Get("img9_open_edit"));
        },
        "the quantity picker");
    return *picker;
  }
  // Taps a key of the shown keypad, once a tap reaches it.
  void TapKey(std::string_view name) {
    Await(
        [&] {
          const NodePtr key = FindByName(name);
          return key != nullptr && IsReachable(*key);
        },
        std::string("the keypad's ") + std::string(name));
    Tap(FindByName(name));
  }
  // Opens the picker's keypad by its count box.
  void OpenKeypad(BuyChooseTips& picker) {
    TapWhenReachable(picker.ui.Get("img9_open_edit"), "the picker's count box");
    Await([] { return KeypadReads() == "0"; }, "the keypad at 0");
  }
  // Whether the picker draws `count` as its count.
  static bool PickerCounts(BuyChooseTips& picker, std::string_view count) {
    return LabelShowsOnTop(picker.ui.Get("lbl_buy_num"), count) &&
           TextOf(picker.ui.Get("lbl_buy_num")) == count;
  }
};

TEST_P(MallKeypadRoadTest, TheKeypadTakesTheKeyboardAsItsOwnKeys) {
  EnterOnScreen("Trader");
  SetAttrs(server, "Trader", {{OBJ_ATTR::ACTOR_GOLD, 1000}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == 1000; });
  OpenMallByItsIcon(*client);
  BuyChooseTips& picker = OpenPicker();
  OpenKeypad(picker);

  // Digits typed, one taken back with Backspace, and Enter as the keypad's OK.
  Keyboard().Text("12");
  Await([] { return KeypadReads() == "12"; }, "the typed 12");
  Keyboard().KeyPressed(KeyCode::BACKSPACE);
  Await([] { return KeypadReads() == "1"; }, "the 1 left by Backspace");
  Keyboard().Text("5");
  Await([] { return KeypadReads() == "15"; }, "the typed 15");
  Keyboard().KeyPressed(KeyCode::ENTER);
  Await([] { return FindByName("lbl_pop_num") == nullptr; }, "the keypad closed by Enter");
  Await([&] { return PickerCounts(picker, "15"); }, "the picker's count of 15");
  EXPECT_TRUE(LabelShowsOnTop(picker.ui.Get("lbl_cost"), "150"));

  // A digit key tapped on the keypad leaves the keyboard with it.
  OpenKeypad(picker);
  TapKey("layout_num_3");
  Keyboard().Text("4");
  Await([] { return KeypadReads() == "34"; }, "the tapped 3 and the typed 4");
  Keyboard().KeyPressed(KeyCode::ENTER);
  Await([&] { return PickerCounts(picker, "34"); }, "the picker's count of 34");

  TapWhenReachable(picker.ui.Get("btn_sure"), "the picker's OK");
  Await([] { return ItemData::Instance->GetItemNumInBagById(SMALL_HORN) == 34; }, "the 34 horns");
}

TEST_P(MallKeypadRoadTest, ACountOfZeroIsNotTakenForWantOfMoney) {
  EnterOnScreen("Trader");
  SetAttrs(server, "Trader", {{OBJ_ATTR::ACTOR_GOLD, 1000}});
  Await([] { return RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_GOLD) == 1000; });
  OpenMallByItsIcon(*client);
  BuyChooseTips& picker = OpenPicker();
  OpenKeypad(picker);
  TapKey("layout_num_0");
  TapKey("btn_num_ok");
  Await([] { return FindByName("lbl_pop_num") == nullptr; }, "the keypad closed");
  Await([&] { return PickerCounts(picker, "1"); }, "the least count, 1");
  TapWhenReachable(picker.ui.Get("btn_sure"), "the picker's OK");
  Await([] { return ItemData::Instance->GetItemNumInBagById(SMALL_HORN) == 1; }, "the one horn");
  EXPECT_FALSE(ShowsText("货币不足"));
  EXPECT_FALSE(ShowsText("货币不够"));
}

TEST_P(MallKeypadRoadTest, AWithdrawalWithNothingWaitingSaysSoAndCloses) {
  EnterOnScreen("Trader");
  ShopView& mall = OpenMallByItsIcon(*client);
  TapWhenReachable(mall.ui.Button("btn_chong_yuanbao"), "the withdraw button");
  GetGoldView* window = nullptr;
  Await(
      [&] {
        window = mall.GetGoldWindow();
        return window != nullptr && window->IsOpen() && window->IsLoaded() &&
               IsReachable(window->ui.Get("btn_sure")) && LabelShowsOnTop(window->ui.Get("lbl_get"), "0");
      },
      "the withdrawal window at 0");
  Tap(window->ui.Get("btn_sure"));
  Await([] { return ShowsOnTop("暂无可提取的元宝"); }, "the tip that nothing waits");
  Await([&] { return !window->IsOpen(); }, "the withdrawal window closed");
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Shop));
  EXPECT_THAT(RequestsSeen<CSWithdrawIngotReq>(server), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, MallKeypadRoadTest, DESKTOP_SIZES, SizeName);

}  // namespace
}  // namespace ostrel::test
