/*
 * Shows the bag records that marked_ selects and asks the server to use one piece of a record or
 * all of them. Fill is the one way into the list: the build, the opening and each bag change while
 * open go through it, and each time it selects afresh from the bag. Arriving item configurations
 * only redraw the rows. Both subscriptions last from opening to closing.
 */
#include "client/game/bag/views/BagQuickUseView.h"

#include "client/game/bag/BagCtrl.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 100;

}  // namespace

void QuickUseRender::CreateChild() {
  RenderOf::CreateChild();
  const UiConfig place = ui.FindPh("ph_item_cell");
  cell_ = std::make_shared<GridCell>();
  if (place) cell_->SetPosition(place->x, place->y);
  GetView()->addChild(cell_->GetView());
  ui.OnClick("btn_use", [this] {
    // Data() is read at the click and not captured, so a row that has since been given another
    // record uses the one it shows now.
    if (const ItemRecord* record = Data()) BagCtrl::SendUseItem(record->series);
  });
}

void QuickUseRender::OnFlush() {
  const ItemRecord* record = Data();
  XText& name = ui.Text("txt_item_name");
  if (record == nullptr) {
    cell_->ClearData();
    name.setString("");
    return;
  }
  cell_->SetData(*record);
  // Until the item's configuration arrives the name stays empty; the popup redraws its rows then.
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(record->item_id);
  name.setString(config != nullptr ? config->name : "");
  // Without a configuration the colour of an earlier record stays on the label, unseen because the
  // text is empty.
  if (config != nullptr) name.setColor(Str2C3b(ItemConfig::FromRecord(*config).color));
}

BagQuickUseView::BagQuickUseView(QuickUseItems marked) : marked_(std::move(marked)) {
  texture_path_list = {"res/xui/bag.png", "res/xui/common.png"};
  config_tab = {{"bag_quick_use_ui_cfg", "layout_quick_use"}};
  is_modal = true;
}

void BagQuickUseView::LoadCallBack(int, int) {
  // A repeated load keeps the list and its place in the layout; ReleaseCallBack drops it, and the
  // next load then makes a new one.
  if (!list_) {
    list_.emplace();
    const UiConfig area = ui.Ph("ph_quick_use_list");
    if (const auto view = list_->CreateView(area, {.ui_config = ui.Ph("ph_quick_use_item")})) {
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout("layout_quick_use").addChild(view, LIST_ZORDER);
    }
    list_->SetItemsInterval(ITEMS_INTERVAL);
  }
  ui.OnClick("btn_all_use", [this] { UseAll(); });
  Fill();
}

void BagQuickUseView::OpenCallBack() {
  subscriptions_.push_back(EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange&) { Fill(); }));
  subscriptions_.push_back(ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) {
    if (list_) list_->RefreshCurItems();
  }));
  Fill();
}

void BagQuickUseView::CloseCallBack() {
  subscriptions_.clear();
}

void BagQuickUseView::ReleaseCallBack() {
  list_.reset();
  subscriptions_.clear();
}

// Opening may come before the first build: the build fills the list then.
void BagQuickUseView::Fill() {
  std::vector<ItemRecord> records = marked_.Select(EquipmentBag::Get().GetBagItemDataList());
  if (records.empty()) return Close();
  if (list_) list_->SetDataList(records);
}

// Each record goes with its whole count.
void BagQuickUseView::UseAll() {
  // The selection comes from the bag at the click, not from the rows on show.
  for (const ItemRecord& record : marked_.Select(EquipmentBag::Get().GetBagItemDataList())) {
    // A stack of 7 goes out as one request with the count 7, not as seven requests.
    BagCtrl::SendUseItem(record.series, 0, static_cast<int>(record.num));
  }
  Close();
}

}  // namespace ostrel
