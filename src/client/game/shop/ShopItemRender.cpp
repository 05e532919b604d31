/*
 * Fills one grid cell of the mall from a ShopItemRow. CreateChild builds the item cell and the buy
 * button once, then OnFlush writes the row's data into these nodes and may run again for another
 * row. Selection can arrive before the nodes exist, so CreateSelectEffect is tried both when asked
 * for and at the end of CreateChild.
 */
#include "client/game/shop/ShopItemRender.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/shop/ShopData.h"
#include "client/game/shop/ShopView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "engine/widgets/XImage.h"

namespace ostrel {
namespace {

constexpr int LEFT_COUNT_FONT = 16;
constexpr int FRAME_ZORDER = 50;

}  // namespace

void ShopItemRender::CreateChild() {
  BaseRender::CreateChild();
  if (const UiConfig where = ui.Ph("ph_item_cell")) {
    cell_.emplace().SetPosition(where->x, where->y);
    GetView()->addChild(cell_->GetView());
  }
  ui.OnClick("btn_buy11", [this] { OnClick(); });
  // A selection that came before the nodes gets its frame now.
  if (is_select_) CreateSelectEffect();
}

void ShopItemRender::CreateSelectEffect() {
  // Makes at most one frame and does nothing until the background exists, which is why CreateChild
  // calls it again for a cell already selected.
  if (select_effect_ || !ui.Has("img9_bg")) return;
  const Node& bg = ui.Image("img9_bg");
  auto frame = XImage::create9Sprite(ResPath::GetCommon("img9_109"));
  frame->setContentSize(bg.getContentSize());
  frame->setPosition(bg.getPosition());
  GetView()->addChild(frame, FRAME_ZORDER);
  select_effect_ = frame;
}

void ShopItemRender::OnFlush() {
  const ShopItemRow* row = Data();
  // Without cell_ the child nodes have not been built yet, so there is nothing to fill.
  if (row == nullptr || !cell_) return;
  ui.Image("img_bg").setVisible(row->dayLimit.has_value());
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(row->item);
  // The goods cannot be drawn before their configuration is known; ShopView flushes its page again
  // when configurations arrive.
  if (config == nullptr) return;
  // Just the first price counts. A row without prices shows its goods as unbound and skips the
  // cost nodes.
  const ShopPrice* price = row->price.empty() ? nullptr : &row->price.front();
  cell_->SetData(CellItem{.item_id = row->item, .num = row->buyOnceCount, .is_bind = price && price->bind});
  XText& name = ui.Text("lbl_item_name");
  name.setString(config->name);
  name.setColor(Str2C3b(ItemConfig::FromRecord(*config).color));
  ShopView::setOutLine(name, true, true);
  if (price != nullptr) {
    ui.Image("img_cost").loadTexture(ShopData::GetMoneyTypeIcon(price->type).value_or(""));
    ui.Text("lbl_item_cost").setString(std::to_string(price->price));
  }
  XRichText& left = ui.Rich("rich_left_count");
  // No value means no limit to show and hides the text; 3 shows the count, while 0 takes the
  // separate sold-out wording.
  const std::optional<int> purchases_left =
      ShopData::Instance != nullptr ? ShopData::Instance->GetPurchasesLeft(*row) : std::nullopt;
  left.setVisible(purchases_left.has_value());
  if (purchases_left) {
    RichTextUtil::ParseRichText(left,
                                *purchases_left > 0 ? Language::Format("Shop", "levelCount", *purchases_left)
                                                    : Language::Text("Shop", "levelCount0"),
                                LEFT_COUNT_FONT);
  }
}

}  // namespace ostrel
