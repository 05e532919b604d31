/*
 * Shows the shop's rows in a grid and takes them afresh from SetFashionMallConfig at each flush,
 * so the purchases left follow the last list stored. A row's name is drawn on two paths, the row's
 * own flush and its cell's on_flush, because the item's configuration can be missing when the row
 * is first drawn. Buying sends the row's index and changes nothing on the page itself.
 */
#include "client/game/operatetwo/OperateTwoFashionPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/shop/ShopView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double RICH_FONT = 16;
constexpr int ABOVE = 10;

}  // namespace

void FashionMallRender::CreateChild() {
  BaseRender::CreateChild();
  cell_ = std::make_shared<FashionGoodsCell>();
  if (const UiConfig place = ui.Ph("ph_fashion_item")) cell_->GetView()->setPosition({place->x, place->y});
  // Set before OnFlush first gives the cell data, so no drawing of the cell goes unheard.
  cell_->on_flush = [this] { DrawName(); };
  GetView()->addChild(cell_->GetView(), ABOVE);
  ui.OnClick("btn_time_limit_buy", [this] {
    const FashionMallRow* row = Data();
    if (row == nullptr || row->cfg == nullptr || OperateActTwoData::Instance == nullptr) return;
    OperateActTwoCtrl::CSReqOperateTwo(OperateActTwoData::Instance->GetOperateCfg().FashionShopType,
                                       row->cfg->index);
  });
}

void FashionMallRender::DrawName() {
  const FashionMallRow* row = Data();
  if (row == nullptr || row->cfg == nullptr || row->cfg->item.empty()) return;
  // The name comes from the first goods entry, the same one the cell shows.
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(row->cfg->item.front()["id"].AsInt());
  if (config == nullptr) return;  // The label waits for the item's configuration.
  XText& name = ui.Text("lbl_item_name");
  name.setString(config->name);
  name.setColor(ItemQualityColor(config->show_quality));
  ShopView::setOutLine(name, true, true);
}

void FashionMallRender::OnFlush() {
  const FashionMallRow* row = Data();
  if (row == nullptr || row->cfg == nullptr) return;
  if (!row->cfg->item.empty()) cell_->SetData(AwardEntry::ForCell(row->cfg->item.front()));
  DrawName();
  RichTextUtil::ParseRichText(ui.Rich("rich_new_price"), std::to_string(row->cfg->needYb), RICH_FONT,
                              COLOR3B::COLOR_FFF7D8);
  // Starts empty and is written out in every case, so a row without a limit wipes the text of the
  // data shown before it.
  std::string left;
  if (row->leftCount != -1) {
    // With 3 left the count takes the EnoughCost format; with 0 it takes RedCost and is still
    // shown. Only -1 leaves the text out.
    const std::string count = Language::Format("Common", row->leftCount > 0 ? "EnoughCost" : "RedCost",
                                               std::to_string(row->leftCount));
    left = Language::Format("OperateActTwo", "LeftFashionCount", count);
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_left_count"), left, RICH_FONT);
}

void OperateTwoFashionPage::Flush(const UiNodes& ui) {
  if (OperateActTwoData::Instance == nullptr || !ui.Has("layout_fashion_mall")) return;
  if (!grid_) {
    const UiConfig place = ui.Ph("ph_fashion_list");
    // No grid is made without its placeholder, and the next flush looks for it again.
    if (!place) return;
    ui.Layout("layout_fashion_mall")
        .addChild(grid_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                                         COLUMNS, ROW_DISTANCE, {.ui_config = ui.Ph("ph_fashionRender")}),
                  ABOVE);
  }
  grid_->SetDataList(OperateActTwoData::Instance->SetFashionMallConfig());
  // A refresh brings the player back to the top of the grid.
  grid_->JumpToTop();
}

}  // namespace ostrel
