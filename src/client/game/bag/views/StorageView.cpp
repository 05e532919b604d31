/*
 * Shows the storage's cells next to the bag and keeps them in step with BagData. The first load
 * builds the grid, its page buttons and the tap handlers; after that, flushes refill the cells or
 * the ingot text, depending on their key. A page change can start in the grid or at the page
 * buttons, and both ways are tested by MayShowPage. Opening places the bag and this window next to
 * each other and, the first time, asks the server for the remaining pages.
 */
#include "client/game/bag/views/StorageView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/bag/views/BagCkOpenCellView.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 100;
constexpr int TITLE_ZORDER = 200;
constexpr Vec2 TITLE_POSITION{190, 520};
constexpr Vec2 NOTICE_POSITION{80, 30};
constexpr std::string_view STORAGE_LIST = "storage_list";
constexpr std::string_view STORAGE_CHANGE = "storage_change";
constexpr std::string_view MONEY = "money";

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Read from the role at each check rather than kept, so a raised grade counts at the next page
// change.
int VipGrade() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE));
}

}  // namespace

StorageView::StorageView() : XuiBaseView(ViewName::Storage) {
  texture_path_list = {"res/xui/bag.png"};
  config_tab = {{"bag_ui_cfg", "layout_bag_frame"}, {"bag_ui_cfg", "layout_bag_storage"}};
}

void StorageView::UpdateMoneyTxt() {
  // May be called before the layout exists; the text is then filled in by LoadCallBack.
  if (!IsLoaded() || !ui.Has("label_gold_num")) return;
  ui.Text("label_gold_num").setString(std::to_string(BagData::Instance->GetStorageGoldNum()));
}

void StorageView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  // If the title image cannot be made, the window goes on without it.
  if (auto title =
          XUI::CreateImageView(TITLE_POSITION.x, TITLE_POSITION.y, ResPath::GetBag("bag_storage_title"))) {
    ui.Layout("layout_bag_storage").addChild(title, TITLE_ZORDER);
  }
  CreateGrid();
  // Sorting works on BagData's list, so the grid has to be flushed afterwards to show the new
  // order.
  ui.OnClick("btn_storage_cleanup", [this] {
    BagData::Instance->SortStorageList();
    Flush(0, STORAGE_LIST);
  });
  ui.OnClick("btn_save_money", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::StorageMoney);
  });
  // The stored amount reads as a field: a tap on it opens the same window, where the amount is typed.
  ui.OnClick("label_gold_num", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::StorageMoney);
  });
  // The lock's own popups tell its state and offer what it allows.
  ui.OnClick("btn_storage_lock", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(StorageViews::Protect);
  });
  if (ui.Has("label_gold_num"))
    ui.Text("label_gold_num").setString(std::to_string(BagData::Instance->GetStorageGoldNum()));
  // Asks for the lock's state ahead of a tap on the lock button, since the lock popups read it
  // from BagData.
  BagCtrl::SendStorageLockTypeReq();
}

void StorageView::CreateGrid() {
  const BagConfig& config = BagData::Instance->GetConfig();
  const UiConfig place = ui.Ph("ph_storage_grid");
  grid_.emplace();
  grid_->SetGridName(GRID_TYPE_STORAGE);
  // The grid holds the cells of all pages at once: a page count of 20 cells and 3 pages make 60.
  const auto view = grid_->CreateCells({.cell_count = config.StroagePageCount() * config.nDepotPages,
                                        .col = config.nDepotCol,
                                        .row = config.nDepotRow,
                                        .w = place->w,
                                        .h = place->h,
                                        .is_show_tips = false});
  // A grid without a view is dropped, so grid_ is either complete or empty; OnFlush and
  // OnSelectPage test for that.
  if (!view) {
    ErrorLog("[StorageView] no storage grid of", config.nDepotPages, "pages");
    return grid_.reset();
  }
  view->setAnchorPoint(0, 0);
  view->setPosition(place->x, place->y);
  ui.Layout("layout_bag_storage").addChild(view, GRID_ZORDER);
  grid_->SetSelectCallBack([this](GridCell& cell) { OnClickCell(cell); });
  // The permission is set anew at each page change, so one refused page does not block the next
  // allowed one.
  grid_->SetPageChangeCallBack([this](BaseGrid& grid, int page, int) {
    const bool allowed = MayShowPage(page);
    grid.SetIsCanChangePage(allowed);
    if (!allowed) RefusePage(page);
  });
  pages_.emplace().SetRadioButton(ui.Layout("layout_bag_storage_page"));
  pages_->SetSelectCallback([this](int page) { OnSelectPage(page); });
  // The grid is given the address of pages_, so pages_ must be in place first and must not go
  // before the grid; ReleaseCallBack drops the grid first.
  grid_->SetRadioBtn(&*pages_);
  grid_->SetDataList(BagData::Instance->GetStorageList());
}

bool StorageView::MayShowPage(int page) const {
  return BagData::Instance->GetConfig().MayShowPage(page, VipGrade());
}

void StorageView::RefusePage(int page) {
  const auto found = BagData::Instance->GetConfig().DepotOpenCondition.find(page);
  // A page without an entry in the condition table is reported with grade 0.
  const int vip = found != BagData::Instance->GetConfig().DepotOpenCondition.end() ? found->second : 0;
  SysMsgCtrl::FloatingText(&ui.Layout("layout_bag_storage"),
                           Language::Format("Bag", "StoragePageFail", page, vip), NOTICE_POSITION.x,
                           NOTICE_POSITION.y);
}

void StorageView::OnSelectPage(int page) {
  if (!grid_) return;
  if (MayShowPage(page)) return grid_->ChangeToPage(page);
  RefusePage(page);
  // After a refusal the buttons return to the page the grid still shows: on page 1, a refused tap
  // on 3 marks 1 again.
  if (pages_) pages_->ChangeToIndex(grid_->GetCurPageIndex());
}

void StorageView::OnClickCell(GridCell& cell) {
  // A cell that is not open yet leads to the window for opening cells. That window counts cells
  // from 1 and the grid from 0, so index 24 is passed on as 25. The view is opened first and then
  // given the cell.
  if (!cell.GetIsOpen()) {
    if (ViewManager::Instance == nullptr) return;
    ViewManager::Instance->Open(StorageViews::OpenCell);
    ViewManager::Instance->FlushView(StorageViews::OpenCell, 0, BagCkOpenCellView::CELL_ID_KEY,
                                     {BagCkOpenCellView::CELL_ID(cell.GetIndex() + 1)});
    return;
  }
  // A tap on an open but empty cell does nothing.
  if (const std::optional<CellItem> item = cell.GetItem()) {
    ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_STORAGE_ON_BAG_STORAGE, {});
  }
}

void StorageView::OpenCallBack() {
  PlayOpenCloseSound();
  if (HandleRenderUnit == nullptr || ViewManager::Instance == nullptr) return;
  if (!ViewManager::Instance->IsOpen(ViewName::Bag)) ViewManager::Instance->Open(ViewName::Bag);
  BagView* bag = BagView::Find();
  XLayout* bag_root = bag != nullptr ? bag->GetRootNode() : nullptr;
  if (bag_root != nullptr && GetRootNode() != nullptr) {
    const double width = HandleRenderUnit->GetWidth();
    const double y = bag_root->getPositionY();
    // With a screen 1000 wide, a bag 400 wide and a STORAGE_WIDTH of 300, this window goes to x
    // 700 and the bag to x 350.
    GetRootNode()->setPosition((width + bag_root->getContentSize().width) / 2, y);
    bag->WinMoveTo((width - BAGVIEWSIZE::STORAGE_WIDTH) / 2, y);
  }
  // Releasing the layout does not clear the flag, so a rebuilt window does not ask again. With 4
  // pages the requests are for 2, 3 and 4. An open that returned early above leaves the flag
  // unset, and the next open asks.
  if (has_asked_pages_) return;
  has_asked_pages_ = true;
  for (int page = 2; page <= BagData::Instance->GetConfig().nDepotPages; ++page)
    BagCtrl::SendStorageListReq(page);
}

void StorageView::OnFlush(const FlushParams& param_list, int) {
  if (!grid_) return;
  // The changes of one frame are merged into the last one, so a change redraws every cell.
  if (param_list.Covers(STORAGE_LIST) || param_list.Has(STORAGE_CHANGE)) {
    grid_->SetDataList(BagData::Instance->GetStorageList());
  }
  if (param_list.Covers(MONEY)) UpdateMoneyTxt();
}

void StorageView::CloseCallBack() {
  PlayOpenCloseSound();
  if (BagView* bag = BagView::Find()) bag->WinResetPosition();
}

void StorageView::ReleaseCallBack() {
  grid_.reset();
  pages_.reset();
}

}  // namespace ostrel
