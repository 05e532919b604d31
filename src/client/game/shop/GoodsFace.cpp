/*
 * Draws a goods row's prices, remaining purchases, money icon and item name into nodes that the
 * caller supplies. Nothing is remembered between calls, so a changed price or count shows only
 * when the caller draws again. The name is drawn by a separate call because it depends on the
 * item's configuration, which the prices do not need.
 */
#include "client/game/shop/GoodsFace.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/shop/ShopData.h"
#include "client/game/shop/ShopView.h"
#include "client/gameui/UiNodes.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LEFT_COUNT_FONT = 16;

}  // namespace

std::string PurchasesLeftText(std::optional<int> limit, int bought) {
  if (!limit) return {};
  // With a limit of 5, 3 bought leaves 2; 6 bought gives -1, which reads as sold out just as 0
  // does.
  const int left = *limit - bought;
  return left > 0 ? Language::Format("MergeServer", "levelCount", left)
                  : Language::Text("MergeServer", "levelCount0");
}

void ShowGoodsFace(const UiNodes& ui, const GoodsFace& face) {
  ui.Text("lbl_old_price").setString(Language::Format("MergeServer", "OldPrice", face.old_price));
  ui.Text("lbl_new_price").setString(Language::Format("MergeServer", "NewPrice", face.price));
  XRichText& left = ui.Rich("rich_left_count");
  // Set both ways, so a row redrawn without a limit hides the count it showed before.
  left.setVisible(face.limit.has_value());
  if (face.limit)
    RichTextUtil::ParseRichText(left, PurchasesLeftText(face.limit, face.bought), LEFT_COUNT_FONT);
  const std::string icon = ShopData::GetMoneyTypeIcon(face.money_type).value_or("");
  ui.Image("img_cost1").loadTexture(icon);
  ui.Image("img_cost2").loadTexture(icon);
}

void ShowGoodsName(const UiNodes& ui, int item_id) {
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
  if (config == nullptr) return;
  XText& name = ui.Text("lbl_item_name");
  name.setString(config->name);
  name.setColor(Str2C3b(ItemConfig::FromRecord(*config).color));
  ShopView::setOutLine(name, true, true);
}

}  // namespace ostrel
