/*
 * Lets the player set a purchase count for one store row and sends it through ShopCtrl. SetData
 * stores the row, starts the count at 1 and draws; if the layout is not loaded yet the drawing is
 * skipped, and LoadCallBack draws the stored values later, so either order works. The buttons and
 * the keypad change chooseCount and then call ShowCount, which derives the total from it. The
 * item's name and cell are drawn apart from the prices, as its configuration may arrive after the
 * window opens.
 */
#include "client/game/shop/BuyChooseTips.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/game/shop/ShopView.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int CELL_ZORDER = 100;
// The presence of this layout is also the test for whether the nodes can be drawn on.
constexpr std::string_view LAYOUT = "layout_buyTips";

}  // namespace

BuyChooseTips::BuyChooseTips() {
  config_tab = {{"buyChooseTip_ui_cfg", "layout_buyTips"}};
  is_modal = is_any_click_close = true;
  is_async_load = false;
}

void BuyChooseTips::LoadCallBack(int, int loaded_times) {
  // Later loads stop here, so the cell and the click handlers are set up once.
  if (loaded_times > 1 || !ui.Has(LAYOUT)) return;
  if (const UiConfig place = ui.Ph("ph_now_item")) {
    cell_.emplace().SetPosition(place->x, place->y);
    cell_->SetIsShowTips(false);
    ui.Layout(LAYOUT).addChild(cell_->GetView(), CELL_ZORDER);
  }
  ui.OnClick("btn_jian", [this] { OnMinus(); });
  ui.OnClick("btn_add", [this] { OnPlus(); });
  ui.OnClick("img9_open_edit", [this] { OpenKeypad(); });
  ui.OnClick("btn_sure", [this] { OnSure(); });
  ui.OnClick("btn_cancel", [this] { Close(); });
  ShowAll();
}

void BuyChooseTips::OpenCallBack() {
  // Opening again while the subscription is active keeps it, so one arrival does not redraw the
  // item twice.
  if (config_arrivals_.IsActive()) return;
  config_arrivals_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto& configs) {
    // The comparison reads item_id when the configurations arrive, so after another SetData it is
    // the new item that counts.
    if (std::ranges::any_of(configs, [this](const auto& config) { return config.item_id == item_id; }))
      ShowItem();
  });
}

void BuyChooseTips::ReleaseCallBack() {
  config_arrivals_.Reset();
  keypad_.reset();
  cell_.reset();
}

void BuyChooseTips::SetData(const BuyChooseInput& input) {
  price = input.price;
  priceType = input.priceType;
  buy_id = input.buy_id;
  item_id = input.item_id;
  maxCount = input.maxCount;
  chooseCount = 1;
  ShowAll();
}

void BuyChooseTips::ShowAll() {
  if (!ui.Has(LAYOUT)) return;
  const std::string icon = ShopPort::Get().GetMoneyTypeIcon(priceType);
  ui.Image("img_costType1").loadTexture(icon);
  ui.Image("img_costType2").loadTexture(icon);
  ui.Text("lbl_one_cost").setString(std::to_string(price));
  ShowItem();
  ShowCount();
}

// A money type without an attribute slot gives a balance of 0, which the tests in OnPlus and
// OnKeypadOk refuse.
double BuyChooseTips::Balance() const {
  const std::optional<int> slot = ShopPort::Get().GetMoneyObjAttrIndex(priceType);
  return slot ? RolePort::Get().GetAttr(*slot) : 0;
}

void BuyChooseTips::OnMinus() {
  if (chooseCount <= 1) return;
  --chooseCount;
  ShowCount();
}

void BuyChooseTips::OnPlus() {
  // Widened before adding, so a count at the top of the int range cannot overflow.
  const int64_t next = int64_t{chooseCount} + 1;
  if (next > maxCount) return SysMsgCtrl::FloatingTopRightText(Language::Text("Shop", "can_not_add"));
  const double balance = Balance();
  // The product is taken in double, since price times count can exceed an int. With price 30 and
  // balance 100 a third purchase passes at 90 and a fourth fails at 120. The second test refuses
  // even a price of 0 when the balance is below 1.
  if (static_cast<double>(price) * static_cast<double>(next) <= balance && balance >= 1) {
    chooseCount = static_cast<int>(next);
  } else {
    SysMsgCtrl::FloatingTopRightText(Language::Text("Shop", "CanNot"));
  }
  ShowCount();
}

void BuyChooseTips::OpenKeypad() {
  if (!keypad_) keypad_.emplace().SetOkCallBack([this](int64_t typed) { OnKeypadOk(typed); });
  keypad_->Open();
  keypad_->SetMaxValue(KEYPAD_MAX);
}

void BuyChooseTips::OnKeypadOk(int64_t entered) {
  // A purchase is of one at least: a count of 0 typed on the keypad is taken as 1, so that the OK button
  // never refuses a count the player could pay for as a want of money.
  const int64_t typed = std::max<int64_t>(entered, 1);
  const double balance = Balance();
  if (static_cast<double>(price) * static_cast<double>(typed) <= balance && balance >= 1) {
    chooseCount = static_cast<int>(std::clamp<int64_t>(typed, 0, std::numeric_limits<int32_t>::max()));
  } else {
    // A free or negative price cannot be divided into the balance; nothing can then be bought by this road.
    const double affordable = price > 0 ? std::floor(balance / price) : 0;
    // Falls back to the most the balance covers: with price 30, balance 100 and 5 typed, 150 is
    // too much, so the count becomes 3 while the message still names 5. A balance below one price
    // leaves 0.
    chooseCount = static_cast<int>(std::clamp<double>(affordable, 0, std::numeric_limits<int32_t>::max()));
    SysMsgCtrl::FloatingTopRightText("货币不够购买" + std::to_string(typed) + "个");
  }
  ShowCount();
}

void BuyChooseTips::OnSure() {
  // A count of 0 can come only from OnKeypadOk, since SetData starts at 1 and OnMinus stops there.
  if (chooseCount <= 0) return SysMsgCtrl::FloatingTopRightText("货币不足,无法购买该商品");
  ShopCtrl::BuyItemFromStore(buy_id, chooseCount, item_id, 0);
  Close();
}

void BuyChooseTips::ShowCount() {
  if (!ui.Has(LAYOUT)) return;
  ui.Text("lbl_buy_num").setString(std::to_string(chooseCount));
  // Multiplied in 64 bits: 9999 purchases at 300000 cost 2999700000, more than a 32-bit int holds.
  ui.Text("lbl_cost").setString(std::to_string(int64_t{chooseCount} * price));
}

void BuyChooseTips::ShowItem() {
  if (!cell_ || item_id == 0) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
  // Nothing is drawn without a configuration; the subscription made in OpenCallBack calls this
  // again once it arrives.
  if (config == nullptr) return;
  cell_->SetData(CellItem{.item_id = config->item_id, .num = 1, .is_bind = false});
  XText& name = ui.Text("lbl_itemName");
  name.setString(config->name);
  name.setColor(Str2C3b(ItemConfig::FromRecord(*config).color));
  ShopView::setOutLine(name, true, true);
}

}  // namespace ostrel
