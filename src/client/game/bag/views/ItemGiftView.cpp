/*
 * Offers the rewards of a gift item in a grid and sends the one the player picks to the server.
 * SetData stores the item and its rows, which may happen before the window is built; the load and
 * the opening then put them in the grid through Fill. While the window is open, Fill also runs on
 * new data and when the configuration of a listed item arrives. OnClickSure reads the grid's
 * current cell, sends its row's index and closes.
 */
#include "client/game/bag/views/ItemGiftView.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ViewName.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 100;
constexpr double CELL_OFFSET = 34;  // The cell stands this far left of and below its point.
constexpr int GRID_COLS = 4;
constexpr int GRID_ROWS = 2;

}  // namespace

void ItemGiftRander::CreateChild() {
  RenderOf::CreateChild();
  const UiConfig place = ui.FindPh("ph_cell");
  cell_ = std::make_shared<GridCell>();
  cell_->SetIsShowTips(false);
  // The inner cell gives up its tips and events, because here a tap is meant to pick the row
  // around it.
  cell_->SetEventEnabled(false);
  if (place) cell_->SetPosition(place->x - CELL_OFFSET, place->y - CELL_OFFSET);
  GetView()->addChild(cell_->GetView());
}

void ItemGiftRander::OnFlush() {
  const Json* row = Data();
  XText* name = ui.Find<XText>("txt_item_name");
  if (row == nullptr) {
    cell_->ClearData();
    if (name != nullptr) name->setString("");
    return;
  }
  cell_->SetData(*row);
  // A row that can't be read as an item falls back to a default CellItem, so the lookup still has
  // an id to work with.
  const int item_id = ToCellItem(AnyValue(*row)).value_or(CellItem{}).item_id;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id);
  // The name label is optional in the layout; the cell has been filled by this point either way.
  if (name == nullptr) return;
  name->setString(config != nullptr ? config->name : "");
  if (config != nullptr) name->setColor(Str2C3b(ItemConfig::FromRecord(*config).color));
}

ItemGiftView::ItemGiftView() : XuiBaseView(ViewName::ItemGiftView) {
  texture_path_list = {"res/xui/gongchengwar2.png"};
  config_tab = {{"common_reward_tips_ui_cfg", "layout_item_gift"}};
  is_modal = true;
}

std::vector<Json> ItemGiftView::GiftRows(int item_id) {
  if (ConfigManager::Instance == nullptr) return {};
  const Json& table = ConfigManager::Instance->GetServerConfig("item/ItemGiftConfig");
  // The table is keyed by the item id as text, so item 1203 is looked up under "1203". The rows
  // are then narrowed by job and sex, so their places can differ from those in the table.
  return CommonFunc::ChangeDataListByParam(table[std::to_string(item_id)], {.by_job = true, .by_sex = true});
}

void ItemGiftView::SetData(int item_id) {
  item_id_ = item_id;
  rows_ = GiftRows(item_id);
  // A closed window only keeps the rows, and OpenCallBack shows them.
  if (IsOpen()) Fill();
}

void ItemGiftView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  const UiConfig area = ui.FindPh("ph_award_list");
  if (area) {
    grid_.emplace();
    const auto view = grid_->CreateCells({.cell_count = GRID_CELLS,
                                          .col = GRID_COLS,
                                          .row = GRID_ROWS,
                                          .w = area->w,
                                          .h = area->h,
                                          .ui_config = ui.Ph("ph_item")});
    if (view) {
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout("layout_item_gift").addChild(view, GRID_ZORDER);
    }
  }
  Fill();
  ui.OnClick("btn_sure", [this] { OnClickSure(); });
}

void ItemGiftView::OpenCallBack() {
  Fill();
  config_listener_ =
      ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>& arrived) {
        // Configurations arrive for items of every kind; only a batch with an item from rows_
        // refills the grid.
        const bool names_arrived = std::ranges::any_of(rows_, [&arrived](const Json& row) {
          const int item_id = ToCellItem(AnyValue(row)).value_or(CellItem{}).item_id;
          return std::ranges::any_of(
              arrived, [item_id](const ItemConfigRecord& config) { return config.item_id == item_id; });
        });
        if (names_arrived) Fill();
      });
}

void ItemGiftView::Fill() {
  if (!grid_) return;
  // The smaller of the two sizes keeps the end of the range inside rows_: with 3 rows all 3 are
  // copied, and with none the grid is given an empty list.
  std::vector<Json> shown(rows_.begin(), rows_.begin() + std::min<size_t>(rows_.size(), GRID_CELLS));
  grid_->SetDataList(shown);
}

void ItemGiftView::OnClickSure() {
  const ItemGiftRander* chosen = grid_ ? grid_->GetCurCell() : nullptr;
  const Json* row = chosen != nullptr ? chosen->Data() : nullptr;
  // With nothing chosen, or an empty cell chosen, the player gets a hint and the popup stays open.
  if (row == nullptr) return SysMsgCtrl::FloatingTopRightText(Language::Text("Bag", "ItemGiftErrTip"));
  // The index is the row's own field and not its place in the grid. If filtering leaves rows with
  // the indexes 2 and 5, picking the second sends 5.
  BagCtrl::OnCSUseItemGift(item_id_, (*row)["index"].AsInt());
  Close();
}

void ItemGiftView::CloseCallBack() {
  config_listener_.Reset();
}

void ItemGiftView::ReleaseCallBack() {
  grid_.reset();
  config_listener_.Reset();
}

}  // namespace ostrel
