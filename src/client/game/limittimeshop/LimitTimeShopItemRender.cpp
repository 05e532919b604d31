#include "client/game/limittimeshop/LimitTimeShopItemRender.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/limittimeshop/LimitTimeShopCtrl.h"
#include "client/game/shop/ShopData.h"
#include "client/game/shop/ShopView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LEFT_COUNT_FONT = 16;
constexpr int UNSOLD = -1;

}  // namespace

void LimitTimeShopItemRender::CreateChild() {
  BaseRender::CreateChild();
  if (const UiConfig where = ui.Ph("ph_limit_shop_item")) {
    cell_.emplace().SetPosition(where->x, where->y);
    cell_->SetIsShowEffect(true);
    GetView()->addChild(cell_->GetView());
  }
  ui.OnClick("btn_time_limit_buy", [this] {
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
  ui.Text("lbl_old_price")
      .setString(row.oldPrice == UNSOLD
                     ? Language::Format("MergeServer", "OldPrice", Language::Text("Celebrate", "Unsold"))
                     : Language::Format("MergeServer", "OldPrice", std::to_string(row.oldPrice)));
  ui.Text("lbl_new_price").setString(Language::Format("MergeServer", "NewPrice", row.price));
  XRichText& left = ui.Rich("rich_left_count");
  left.setVisible(row.limitCount.has_value());
  if (row.limitCount) {
    const int purchases_left = *row.limitCount - goods->count;
    RichTextUtil::ParseRichText(left,
                                purchases_left > 0
                                    ? Language::Format("MergeServer", "levelCount", purchases_left)
                                    : Language::Text("MergeServer", "levelCount0"),
                                LEFT_COUNT_FONT);
  }
  const std::string icon = ShopData::GetMoneyTypeIcon(row.type).value_or("");
  ui.Image("img_cost1").loadTexture(icon);
  ui.Image("img_cost2").loadTexture(icon);
  ShowName();
}

void LimitTimeShopItemRender::ShowName() {
  const LimitShopGoods* goods = Data();
  if (goods == nullptr || goods->item_data == nullptr) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(goods->item_data->item["id"].AsInt());
  if (config == nullptr) return;
  XText& name = ui.Text("lbl_item_name");
  name.setString(config->name);
  name.setColor(Str2C3b(ItemConfig::FromRecord(*config).color));
  ShopView::setOutLine(name, true, true);
}

}  // namespace ostrel
