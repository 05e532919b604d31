/*
 * Draws one of the goods and sends its purchase. The cell is made once and refilled at each flush,
 * while the name is also redrawn whenever item configs arrive, as they may come after the goods.
 */
#include "client/game/limittimeshop/LimitTimeShopItemRender.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/limittimeshop/LimitTimeShopCtrl.h"
#include "client/game/shop/GoodsFace.h"
#include "client/ports/ItemPort.h"

namespace ostrel {
namespace {

constexpr int UNSOLD = -1;

}  // namespace

void LimitTimeShopItemRender::CreateChild() {
  BaseRender::CreateChild();
  if (const UiConfig where = ui.Ph("ph_limit_shop_item")) {
    // Without the placeholder there is no cell, and OnFlush then draws nothing.
    cell_.emplace().SetPosition(where->x, where->y);
    cell_->SetIsShowEffect(true);
    GetView()->addChild(cell_->GetView());
  }
  ui.OnClick("btn_time_limit_buy", [this] {
    // The goods are read at the click, not when the handler is set, so the purchase names what the
    // render holds now, by its place in the list and not by its config row.
    if (const LimitShopGoods* goods = Data())
      LimitTimeShopCtrl::OnReqLimitShop(LimitTimeShopCtrl::BUY, goods->shopIndex);
  });
  config_arrival_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) { ShowName(); });
}

void LimitTimeShopItemRender::OnFlush() {
  const LimitShopGoods* goods = Data();
  if (goods == nullptr || goods->item_data == nullptr || !cell_) return;
  const FlashsaleRow& row = *goods->item_data;
  // The item record carries its quality effect and its corner badge.
  cell_->SetData(row.item);
  ShowGoodsFace(ui, {.old_price = row.oldPrice == UNSOLD ? Language::Text("Celebrate", "Unsold")
                                                         : std::to_string(row.oldPrice),
                     .price = row.price,
                     .limit = row.limitCount,
                     .bought = goods->count,
                     .money_type = row.type});
  ShowName();
}

void LimitTimeShopItemRender::ShowName() {
  // A config can arrive before any goods are set, hence the tests here as well.
  const LimitShopGoods* goods = Data();
  if (goods != nullptr && goods->item_data != nullptr)
    ShowGoodsName(ui, goods->item_data->item["id"].AsInt());
}

}  // namespace ostrel
