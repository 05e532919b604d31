/*
 * Runs the bag window: the paged item grid, the balances, the sort button with its cooldown, and
 * the docking of side windows. Bag changes are gathered by slot in bag_changes_ and reach the grid
 * in OnFlush, while a change of a balance asks for a general flush. A sort has two stages:
 * OnClickCleanup sends the joins and sorts at once, then the answer to the last join sets
 * sort_after_merges_, which the next flush uses up. Side windows set and clear is_already_open_
 * through WinMoveTo and WinResetPosition, and MakeRoomBeside reads it before another one opens.
 */
#include "client/game/bag/views/BagView.h"

#include <algorithm>
#include <cmath>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/MainUIEventType.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/TipsPort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int MAX_CELLS = 500;
// Lies above MAX_CELLS, so ApplyBagChanges can't take it for a real cell.
constexpr int NO_SLOT = 999;  // Where a change without a slot is queued.
constexpr int GRID_ZORDER = 100;
constexpr int TITLE_ZORDER = 999;
constexpr Vec2 TITLE_POSITION{200, 542};
constexpr int SLIDE_TAG = 0x5bd;           // The docking slide of the root, which a later one replaces.
constexpr double SECOND_TOLERANCE = 1e-6;  // Timer steps add up to a hair below a whole second.

// Rounds up, so a started second counts as whole: 3.2 seconds left give 4. With the end at 110 and
// the clock at 104.9999999 the plain difference would round up to 6; the tolerance brings it to 5.
// Once the end has passed the result is zero or negative.
int SecondsLeft(double cooldown_end, double now) {
  return static_cast<int>(std::ceil(cooldown_end - now - SECOND_TOLERANCE));
}

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Four balances stand behind three labels: coins and bound coins share one, so a change of either
// has to redraw it.
bool IsMoneySlot(int slot) {
  return slot == OBJ_ATTR::ACTOR_BIND_COIN || slot == OBJ_ATTR::ACTOR_BIND_GOLD ||
         slot == OBJ_ATTR::ACTOR_GOLD || slot == OBJ_ATTR::ACTOR_COIN;
}

}  // namespace

BagView::BagView() : XuiBaseView(ViewName::Bag) {
  texture_path_list = {"res/xui/bag.png"};
  config_tab = {{"bag_ui_cfg", "layout_bag_frame"}, {"bag_ui_cfg", "layout_bag_win"}};
}

BagView* BagView::Find() {
  return ViewManager::Instance != nullptr
             ? dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag))
             : nullptr;
}

std::string BagView::CleanupTitle(double cooldown_end, double now) {
  const int seconds = SecondsLeft(cooldown_end, now);
  const std::string plain = Language::Text("Bag", "Cleanup");
  return seconds > 0 ? plain + "(" + std::to_string(seconds) + ")" : plain;
}

void BagView::Close() {
  // Read before the base class closes the window. Closing a window that isn't open then plays no
  // sound and fires no event.
  const bool was_open = IsOpen();
  if (was_open) PlayOpenCloseSound();
  XuiBaseView::Close();
  if (was_open && GlobalEventSystem != nullptr) GlobalEventSystem->Fire(MainUIEventType::BAG_CLOSE);
}

void BagView::WinMoveTo(double x, double y) {
  // Set even when there is no root to move, since MakeRoomBeside goes by this flag and not by the
  // bag's position.
  is_already_open_ = true;
  if (XLayout* root = GetRootNode()) SlideTo(*root, {x, y});
}

// A side window that opens while another one's slide back is under way takes the bag where it wants it.
void BagView::SlideTo(Node& root, Vec2 position) {
  // Two slides running together would both write the root's position; stopping a tag that isn't
  // running does no harm.
  root.stopActionByTag(SLIDE_TAG);
  const ActionPtr slide = MoveTo::create(SLIDE_TIME, position);
  slide->setTag(SLIDE_TAG);
  root.runAction(slide);
}

void BagView::WinResetPosition() {
  XLayout* root = GetRootNode();
  if (root == nullptr || HandleRenderUnit == nullptr) return;
  is_already_open_ = false;
  const Vec2 center{HandleRenderUnit->GetWidth() / 2 + root_node_off_pos.x,
                    HandleRenderUnit->GetHeight() / 2 + root_node_off_pos.y};
  SlideTo(*root, center);
}

void BagView::ShowLeftLayout(std::string_view name) {
  // Both panels have to exist before the request is applied; until then only the latest name is
  // kept, and ShowIndexCallBack tries it again.
  if (!ui.Has("layout_bag_shop") || !ui.Has("layout_jingyanzhu")) {
    left_layout_request_ = std::string(name);
    return;
  }
  left_layout_request_.reset();
  ApplyLeftLayout(name);
}

void BagView::ApplyLeftLayout(std::string_view name) {
  XLayout& shop = ui.Layout("layout_bag_shop");
  shop.setVisible(false);
  shop_is_open_ = false;
  if (name == SHOP_PANEL) {
    shop.setVisible(true);
    shop_is_open_ = true;
  }
}

void BagView::LoadCallBack(int, int loaded_times) {
  // The title, the grid and the observers are made by the first load alone; a second pass would
  // put another set on top of them.
  if (loaded_times > 1) return;
  if (auto title = XUI::CreateImageView(TITLE_POSITION.x, TITLE_POSITION.y, ResPath::GetBag("bag_title"))) {
    ui.Layout("layout_bag_win").addChild(title, TITLE_ZORDER);
  }
  CreateGrid();
  ApplyLeftLayout({});
  ui.OnClick("btn_cleanup", [this] { OnClickCleanup(); });
  ui.OnClick("btn_storage", [this] {
    OpenSideWindow(ViewName::Storage, STORAGE_VIP,
                   {.power_name = Language::Text("Bag", "StorageVipTips"),
                    .scene_name = Lang::Text("SceneName", "s00002"),
                    .npc_name = Lang::Text("GuideLang", "name34"),
                    .r_btn = Language::Text("Bag", "StorageVipbtnRight"),
                    .r_btn_event = [] { ScenePort::Get().QuickTelepot(STORAGE_TELEPORT); }});
  });
  ui.OnClick("btn_huishou", [this] {
    OpenSideWindow(ViewName::Recycle, RECYCLE_VIP,
                   {.power_name = Language::Text("Bag", "RecycleVipTips"),
                    .scene_name = Lang::Text("SceneName", "s00002"),
                    .npc_name = Lang::Text("GuideLang", "name263"),
                    .r_btn = Language::Text("Bag", "RecycleVipbtnRight"),
                    .r_btn_event = [] { ScenePort::Get().QuickTelepot(RECYCLE_TELEPORT); }});
  });
  // The shop has no VIP condition, so it makes room and opens directly instead of going through
  // OpenSideWindow.
  ui.OnClick("btn_shop", [this] {
    if (!MakeRoomBeside(ViewName::BagShop) || ViewManager::Instance == nullptr) return;
    ViewManager::Instance->Open(ViewName::BagShop);
  });
  attr_observer_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    if (IsMoneySlot(change.slot)) Flush();
  });
  if (ItemData::Instance != nullptr) {
    bag_observer_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange& change) {
      // Several changes to one slot before the next flush leave just the last, and a negative
      // index is queued under NO_SLOT.
      bag_changes_[change.index >= 0 ? change.index : NO_SLOT] = change;
      // Any change that carries the series of an awaited stack counts as its answer. With two
      // joins under way the first answer leaves one entry and the second empties the set and asks
      // for the sort; changes of other items erase nothing and so never set the flag.
      if (merging_.erase(change.series) > 0 && merging_.empty()) sort_after_merges_ = true;
      Flush(0, BAG_CHANGE);
    });
  }
}

void BagView::CreateGrid() {
  // The count comes from the server; a bag beyond any the game gives is cut to that.
  const double count = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT);
  if (count > MAX_CELLS) ErrorLog("[BagView] a bag of", count, "cells is shown with", MAX_CELLS);
  // A negative count becomes zero, and cell_count_ is later the upper bound for the slots that
  // ApplyBagChanges accepts.
  cell_count_ = static_cast<int>(std::clamp(count, 0.0, static_cast<double>(MAX_CELLS)));
  const UiConfig place = ui.Ph("ph_bag_grid");
  grid_.emplace();
  grid_->SetGridName(GRID_TYPE_BAG);
  const auto view = grid_->CreateCells({.cell_count = cell_count_,
                                        .col = PAGE_COLS,
                                        .row = PAGE_ROWS,
                                        .w = place->w,
                                        .h = place->h,
                                        .is_show_tips = false});
  if (!view) {
    ErrorLog("[BagView] no bag grid of", cell_count_, "cells");
    // The window goes on without a grid: pages_ stays unmade, and ApplyBagChanges checks grid_
    // before it uses it.
    return grid_.reset();
  }
  view->setAnchorPoint(0, 0);
  view->setPosition(place->x, place->y);
  ui.Layout("layout_bag_bag").addChild(view, GRID_ZORDER);
  grid_->SetSelectCallBack([this](GridCell& cell) { OnClickCell(cell); });
  pages_.emplace().SetRadioButton(ui.Layout("layout_bag_grid_page"));
  pages_->SetSelectCallback([this](int page) {
    if (grid_) grid_->ChangeToPage(page);
  });
  grid_->SetRadioBtn(&*pages_);
  // The layout has a toggle for the most pages a bag may have.
  const int page_count = (cell_count_ + PAGE_CELLS - 1) / PAGE_CELLS;
  // Pages count from 1 and the last may be partly filled: 60 cells give (60 + 24) / 25 = 3 pages,
  // so toggles from 4 on are hidden, while 50 cells give exactly 2.
  for (int page = page_count + 1; page <= pages_->GetCount(); ++page) pages_->SetToggleVisible(page, false);
  if (ItemData::Instance != nullptr) grid_->SetDataList(ItemData::Instance->GetBagItemDataList());
}

void BagView::OpenCallBack() {
  PlayOpenCloseSound();
  if (ItemData::Instance != nullptr) ItemData::Instance->SortBagList();
}

void BagView::ShowIndexCallBack(int) {
  if (left_layout_request_) {
    // The copy is needed: ShowLeftLayout resets left_layout_request_ before it applies the name,
    // and a view into that string would then dangle.
    ShowLeftLayout(std::string(*left_layout_request_));
  } else {
    // With no request waiting, the panel returns to the state it was last given.
    ApplyLeftLayout(shop_is_open_ ? SHOP_PANEL : std::string_view{});
  }
  Flush();
}

void BagView::OnFlush(const FlushParams& param_list, int) {
  if (param_list.Has(FLUSH_ALL)) ShowMoney();
  // The exchange lowers the flag before the sort runs, so a flush that the sort brings about
  // doesn't sort again. The sort also comes before the queued changes, whose cells are then read
  // in the new order.
  if (std::exchange(sort_after_merges_, false) && ItemData::Instance != nullptr)
    ItemData::Instance->SortBagList();
  if (param_list.Has(BAG_CHANGE)) ApplyBagChanges();
}

// Coins and bound coins are one balance wherever the game spends them, so the coin label shows both: a label
// of the bound coins alone hid every coin that quests, the mail or the shop give.
void BagView::ShowMoney() {
  const auto show = [this](std::string_view label, double amount) {
    ui.Text(label).setString(GameMath::FormatNum(static_cast<int64_t>(amount)));
  };
  show("label_bind_coin_num", CommonFunc::CheckMoneyCount(OBJ_ATTR::ACTOR_BIND_COIN));
  show("label_bind_gold_num", RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_GOLD));
  show("label_gold_num", RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD));
}

void BagView::ApplyBagChanges() {
  // The queue is emptied before the work starts, so a change that arrives meanwhile waits for the
  // next flush instead of altering the map being walked. Without a grid the taken changes are
  // dropped.
  const std::map<int, ItemChange> changes = std::exchange(bag_changes_, {});
  if (!grid_ || ItemData::Instance == nullptr) return;
  for (const auto& [slot, change] : changes) {
    // A change of the whole list refills the grid from the current data, so its slot doesn't
    // matter.
    if (change.change_type == ITEM_CHANGE_TYPE::LIST) {
      grid_->SetDataList(ItemData::Instance->GetBagItemDataList());
      continue;
    }
    if (slot >= 0 && slot < cell_count_)
      grid_->UpdateOneCell(slot, AnyValue(ItemData::Instance->GetGridData(slot)));
    for (const auto& [index, cell] : grid_->GetAllCell()) cell->Flush();
  }
}

void BagView::OnClickCell(GridCell& cell) {
  const std::optional<CellItem> item = cell.GetItem();
  if (!item) return;
  const ItemTipFrom from =
      BagCtrl::StorageIsOpen() ? ItemTipFrom::FROM_BAG_ON_BAG_STORAGE : ItemTipFrom::FROM_BAG;
  ItemPort::Get().OpenItem(*item, from, {});
}

// Besides the order the sort gathers the stacks of a kind: the server is asked to join them, and the bag is
// sorted again once it has answered each join.
void BagView::OnClickCleanup() {
  // During the cooldown a press does nothing, neither joins nor a sort.
  if (!BagData::Instance->GetCleanupCdIsEnd()) return;
  if (ItemData::Instance != nullptr) {
    // Joins of an earlier press that were never answered are forgotten here; left in the set they
    // would keep it from becoming empty and hold back the second sort.
    merging_.clear();
    for (const ItemData::StackMerge& merge : ItemData::Instance->GetStackMerges()) {
      BagCtrl::SendMergeItem(merge.source, merge.target);
      merging_.insert(merge.source);
    }
    ItemData::Instance->SortBagList();
  }
  const double end = BagData::Instance->SetCleanupCdEndTime();
  cleanup_timer_.Reset();
  const int seconds = SecondsLeft(end, Status.NowTime);
  // The title is set at once because the first timer step comes a second later. A cooldown of 10
  // seconds takes 10 steps, and the last one finds nothing left and restores the plain title.
  UpdateCleanupTitle();
  if (seconds > 0) {
    cleanup_timer_ =
        GlobalTimerQuest->AddTimesTimer(ui.GetLifetime().Guard([this] { UpdateCleanupTitle(); }), 1, seconds);
  }
}

void BagView::UpdateCleanupTitle() {
  const double end = BagData::Instance->GetCleanupCdEndTime();
  ui.Button("btn_cleanup").setTitleText(CleanupTitle(end, Status.NowTime));
  if (SecondsLeft(end, Status.NowTime) <= 0) cleanup_timer_.Reset();
}

// A side window already beside the bag gives way to the one the player asks for, so that a button of the bag
// never does nothing; asking for the one that stands there changes nothing.
bool BagView::MakeRoomBeside(std::string_view view_name) {
  if (!is_already_open_) return true;
  if (ViewManager::Instance != nullptr && ViewManager::Instance->IsOpen(view_name)) return false;
  // Closing a docked window starts the bag's slide back; the window opened next replaces that
  // slide with its own when it docks.
  BagCtrl::CloseAllBagView();
  return true;
}

void BagView::OpenSideWindow(std::string_view view_name, int vip, const VipLimitRequest& request) {
  if (!MakeRoomBeside(view_name)) return;
  // The buttons leave the level out of their requests. It is filled in on a copy, so the check and
  // the request name the same level.
  VipLimitRequest asked = request;
  asked.vip = vip;
  if (TipsPort::Get().HasVipPower(vip, true, asked) && ViewManager::Instance != nullptr) {
    ViewManager::Instance->Open(view_name);
  }
}

void BagView::CloseCallBack() {
  BagCtrl::CloseAllBagView();
}

void BagView::ReleaseCallBack() {
  // The grid was handed a pointer to pages_, so it has to go first.
  grid_.reset();
  pages_.reset();
  cleanup_timer_.Reset();
  attr_observer_.Reset();
  bag_observer_.Reset();
  // Pending changes and joins belong to the released widgets and must not reach the next build. A
  // waiting left_layout_request_ is kept on purpose of that next show, and shop_is_open_ is
  // cleared by the first load.
  bag_changes_.clear();
  merging_.clear();
  sort_after_merges_ = false;
  is_already_open_ = false;
}

}  // namespace ostrel
