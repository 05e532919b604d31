/*
 * Buys a chosen number of one shop item. The item id comes from SetItemId or as a flush parameter;
 * OnFlush then looks up the price and the item's config and draws them, or waits until the config
 * arrives. The plus and minus buttons and the keypad change the count through SetCount, which also
 * redraws the cost. Buy sends the request and closes the view.
 */
#include "client/gameui/popups/QuickBuy.h"

#include <algorithm>
#include <limits>

#include "client/config/Language.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/ports/ItemPort.h"
#include "client/ports/NoticePort.h"
#include "client/ports/RolePort.h"
#include "client/ports/TaskPort.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr int MOST_PER_PURCHASE = std::numeric_limits<int32_t>::max();  // What the request can carry.
constexpr int CELL_ZORDER = 100;

}  // namespace

QuickBuy::QuickBuy()
    : XuiBaseView(ViewName::QuickBuy),
      Singleton(this, "QuickBuy", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {
  config_tab = {{"item_tip_ui_cfg", "layout_quick_buy"}};
  is_modal = is_any_click_close = true;
}

void QuickBuy::SetItemId(int item_id) {
  TakeItem(item_id);
  Flush();
}

// Kept apart from SetItemId because OnFlush calls it too, and must not ask for another flush from
// there.
void QuickBuy::TakeItem(int item_id) {
  if (item_id_ != item_id) item_count_ = 1;  // A count chosen for one item means nothing for another.
  item_id_ = item_id;
}

void QuickBuy::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  const UiConfig place = ui.Ph("ph_cell");
  cell_.emplace().SetPosition(place->x, place->y);
  ui.Layout("layout_quick_buy").addChild(cell_->GetView(), CELL_ZORDER);
  // The cast keeps the value, as OpenKeypad gives the keypad an int to start from and an int as
  // its limit.
  keypad_.emplace().SetOkCallBack([this](int64_t count) { SetCount(static_cast<int>(count)); });

  ui.OnClick("img9_buy_num_bg", [this] { OpenKeypad(); });
  ui.OnClick("btn_minus", [this] { ChangeCount(-1); });
  ui.OnClick("btn_plus", [this] { ChangeCount(1); });
  ui.OnClick("btn_OK", [this] { Buy(); });
  ui.OnClick("btn_cancel", [this] { Close(); });
}

void QuickBuy::OnFlush(const FlushParams& param_list, int) {
  // A flush without the parameter, such as the one on showing the view, keeps the item that is
  // already set.
  if (const int* item_id = param_list[PARAM_KEY].Find(ITEM_ID)) TakeItem(*item_id);
  if (!item_id_) return Log("You need an item_id !!");

  item_price_cfg_ = ShopPort::Get().GetItemPriceCfg(*item_id_);
  const ShopPrice* price = Price();
  if (price == nullptr) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(*item_id_);
  if (config == nullptr) return WaitForItemConfig();
  ShowItem(*config, *price);
  // Runs after the price has been stored, because it writes the total cost as well as the count.
  SetCount(item_count_);
}

void QuickBuy::ReleaseCallBack() {
  cell_.reset();
  keypad_.reset();
  item_id_.reset();
  item_price_cfg_.reset();
  item_count_ = 1;
  // The listener captures this, so it must not outlast the view's release.
  on_cfg_listen_.Reset();
}

const ShopPrice* QuickBuy::Price() const {
  // The first price of the row is the one used. The pointer leads into item_price_cfg_ and is no
  // longer valid once that is replaced or reset.
  return item_price_cfg_ && !item_price_cfg_->price.empty() ? &item_price_cfg_->price.front() : nullptr;
}

int QuickBuy::GetMaxCount() const {
  const ShopPrice* price = Price();
  if (price == nullptr) return 1;
  // A price of 0 or less returns here, before the division, and leaves only the request's own
  // limit.
  if (price->price <= 0) return MOST_PER_PURCHASE;
  const std::optional<int> slot = ShopPort::Get().GetMoneyObjAttrIndex(price->type);
  const double balance = slot ? RolePort::Get().GetAttr(*slot) : 0;
  // The result is at least 1, even if the player cannot pay for one: a balance of 50 at a price of
  // 100 gives 0.5, which is raised to 1. A currency without an attribute slot counts as a balance
  // of 0 and also gives 1.
  return ToInt(std::clamp<double>(balance / price->price, 1, MOST_PER_PURCHASE)).value_or(1);
}

void QuickBuy::WaitForItemConfig() {
  // One listener is enough even if the item changes while waiting, since it compares with the
  // item_id_ of the moment it is called.
  if (on_cfg_listen_.IsActive()) return;
  on_cfg_listen_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto& configs) {
    if (std::ranges::none_of(configs, [this](const auto& config) { return config.item_id == item_id_; }))
      return;
    Flush();
    // This comes last, because ending the subscription may destroy the running callback along with
    // its captured this.
    on_cfg_listen_.Reset();
  });
}

void QuickBuy::ShowItem(const ItemConfigRecord& config, const ShopPrice& price) {
  ui.Image("img_cost_type").loadTexture(ShopPort::Get().GetMoneyTypeIcon(price.type));
  cell_->SetData(CellItem{.item_id = config.item_id, .num = 0, .is_bind = price.bind});
  XText& name = ui.Text("lbl_item_name");
  name.setString(config.name);
  name.setColor(Str2C3b(ItemConfig::FromRecord(config).color));
}

void QuickBuy::SetCount(int count) {
  item_count_ = count;
  ui.Text("lbl_num").setString(std::to_string(count));
  if (const ShopPrice* price = Price()) {
    // The count is widened before multiplying: 2,000,000,000 pieces at 5 cost 10,000,000,000,
    // which does not fit in 32 bits.
    ui.Text("label_cost").setString(std::to_string(int64_t{count} * price->price));
  }
}

void QuickBuy::ChangeCount(int step) {
  // Widened so that one more than the largest int is compared with the limit instead of
  // overflowing.
  const int64_t count = int64_t{item_count_} + step;
  if (count < 1) return;
  // A count that the balance no longer pays for may still be lowered.
  if (step > 0 && count > GetMaxCount())
    return NoticePort::Get().ShowTopRightText(Language::Text("Common", "MaxValue"));
  SetCount(static_cast<int>(count));
}

void QuickBuy::OpenKeypad() {
  // Opening resets the keypad to 0, so the current count is set after it. The limit is worked out
  // anew each time, because the balance may have changed.
  keypad_->Open();
  keypad_->SetNum(item_count_);
  keypad_->SetMaxValue(GetMaxCount());
}

void QuickBuy::Buy() {
  if (Price() == nullptr) return;
  // The request must go out before Close, which puts item_count_ back to 1. It carries the id of
  // the price row, not item_id_.
  ShopPort::Get().BuyItemFromStore(item_price_cfg_->id, item_count_);
  Close();
  // An open NPC dialog may list what the player lacked.
  if (const int64_t npc = TaskPort::Get().GetNpcObjId(); npc != 0) TaskPort::Get().SendNpcTalkReq(npc, "");
}

}  // namespace ostrel
