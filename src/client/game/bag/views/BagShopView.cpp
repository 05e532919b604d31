/*
 * Fills a list with the bag shop's offers, sends a purchase when a row's button is pressed, and
 * places the window beside the bag. LoadCallBack builds the list once and gives it its rows; each
 * row then draws its cell and price at once and its name as soon as the item's configuration is
 * there. Opening slides the bag aside and closing slides it back, both through BagView. The flag
 * is_flush_ tells OnGetUiNode whether the rows have been drawn since the last load.
 */
#include "client/game/bag/views/BagShopView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Markup.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/ShopPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 100;
constexpr double NAME_FONT_SIZE = 18;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

void BagShopRender::CreateChild() {
  RenderOf::CreateChild();
  const UiConfig place = ui.FindPh("ph_item_cell");
  cell_ = std::make_shared<GridCell>();
  if (place) cell_->SetPosition(place->x, place->y);
  GetView()->addChild(cell_->GetView());
  if (ui.Has("btn_bag_buy")) {
    ui.OnClick("btn_bag_buy", [this] {
      if (const BagShopRow* row = Data()) BagCtrl::SendBuyBagShopItem(row->id);
    });
  }
}

void BagShopRender::OnFlush() {
  const BagShopRow* row = Data();
  if (row == nullptr) {
    // An emptied row must stop waiting, or a late configuration would still call into it for an
    // item it no longer shows.
    config_listener_.Reset();
    cell_->ClearData();
    return;
  }
  cell_->SetData(CellItem{.item_id = row->id, .num = row->itemCount, .is_bind = true});
  ui.Image("img_cost_type").loadTexture(ShopPort::Get().GetMoneyTypeIcon(row->moneyType));
  XText& cost = ui.Text("label_sale_item_cost");
  cost.setString(std::to_string(row->moneyCount));
  cost.setColor(COLOR3B::WHITE);
  ShowName(row->id);
}

void BagShopRender::ShowName(int item_id) {
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
  if (config == nullptr) {
    // The assignment replaces a wait for an earlier item, so a row has at most one listener
    // however often it is given new data.
    config_listener_ = ItemPort::Get().NotifyItemConfigCallBack([this, item_id](const auto& arrived) {
      // A batch that lacks this item leaves the wait in place for a later one.
      if (std::ranges::none_of(arrived, [item_id](const auto& config) { return config.item_id == item_id; }))
        return;
      config_listener_.Reset();
      if (const BagShopRow* row = Data(); row != nullptr && row->id == item_id) ShowName(item_id);
    });
    return;
  }
  config_listener_.Reset();
  // The name is plain data put through a markup parser; escaping makes markup characters in it
  // show as text.
  RichTextUtil::ParseRichText(ui.Rich("rich_sale_item_name"), RichTextUtil::Escape(config->name),
                              NAME_FONT_SIZE, Str2C3b(ItemConfig::FromRecord(*config).color));
}

BagShopView::BagShopView() : XuiBaseView(ViewName::BagShop) {
  config_tab = {{"bag_shop_ui_cfg", "layout_bag_shop_frame"}, {"bag_shop_ui_cfg", "layout_bag_shop"}};
}

GuideTarget BagShopView::OnGetUiNode(std::string_view node_name) {
  if (node_name != FIRST_BUY_BUTTON) return XuiBaseView::OnGetUiNode(node_name);
  if (!list_ || list_->GetItemAt(1) == nullptr) return {};
  // The first row is brought into view and selected before its button is handed out, and it is
  // fetched again afterwards with its own null check.
  list_->JumpToTop();
  list_->SelectIndex(1);
  BagShopRender* first = list_->GetItemAt(1);
  return {first != nullptr ? first->ui.Find("btn_bag_buy") : nullptr, is_flush_};
}

void BagShopView::LoadCallBack(int, int) {
  if (!list_) {
    list_.emplace();
    const UiConfig area = ui.Ph("ph_bag_shop_list");
    if (const auto view = list_->CreateView(area, {.ui_config = ui.Ph("ph_bag_shop_item")})) {
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout("layout_bag_shop").addChild(view, LIST_ZORDER);
    }
    list_->SetItemsInterval(0);
    list_->fresh_view_end_callback = [this] { is_flush_ = true; };
  }
  // Cleared before the data is set, so that the end of this drawing raises it again; clearing it
  // later could wipe out that signal.
  is_flush_ = false;
  list_->SetDataList(BagData::Instance->SelectBagShopItem());
  list_->JumpToTop();
  list_->SelectIndex(1);
}

void BagShopView::OpenCallBack() {
  XLayout* root = GetRootNode();
  if (root == nullptr || HandleRenderUnit == nullptr) return;
  BagView* bag = BagView::Find();
  XLayout* bag_root = bag != nullptr ? bag->GetRootNode() : nullptr;
  if (bag_root != nullptr) {
    const double width = HandleRenderUnit->GetWidth();
    const double y = bag_root->getPositionY();
    const Size bag_size = bag_root->getContentSize();
    // Both positions count as centres, and the pair is centred on the screen. With a screen 1280
    // wide, a bag of 500 and a shop of 300, the shop goes to 890 and the bag to 490, so their
    // edges meet at 740. The height sum puts the two bottom edges level: a bag at 360 that is 600
    // high and a shop 400 high give 260, with both bottoms at 60.
    root->setPosition((width + bag_size.width) / 2, y - bag_size.height / 2 + BAGVIEWSIZE::SHOP_HEIGHT / 2.0);
    bag->WinMoveTo((width - BAGVIEWSIZE::SHOP_WIDTH) / 2, y);
  }
  PlayOpenCloseSound();
}

void BagShopView::CloseCallBack() {
  if (BagView* bag = BagView::Find()) bag->WinResetPosition();
  PlayOpenCloseSound();
}

void BagShopView::ReleaseCallBack() {
  list_.reset();
  is_flush_ = false;
}

}  // namespace ostrel
