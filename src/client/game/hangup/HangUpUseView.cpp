/*
 * Works out which boost items the bag offers and turns a press on a row into a use or a purchase.
 * Rows() computes the list from ItemData on demand, RebuildRows passes it to the list widget, and
 * HangUpUseRender draws each row from its Data(). The view keeps no rows of its own, so a load, a
 * flush, a bag change and a configuration change all end in the same rebuild. LoadCallBack must
 * have created the list before a rebuild has any effect, and ReleaseCallBack undoes that.
 */
#include "client/game/hangup/HangUpUseView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ViewName.h"
#include "client/game/hangup/HangUpData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ShopPort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT = "layout_hang_up_use";
constexpr double ROW_GAP = 5;
constexpr double HAS_FONT = 16;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

void HangUpUseRender::CreateChild() {
  RenderOf::CreateChild();
  // The cell's place is a placeholder of the row's layout, not a node of it.
  const UiConfig place = ui.FindPh("ph_cell");
  // An early return leaves cell_ empty, which is why OnFlush tests it before filling it.
  if (!place || GetView() == nullptr) return;
  BaseCell& cell = cell_.emplace();
  cell.SetPosition(place->x, place->y);
  GetView()->addChild(cell.GetView());
  ui.OnClick("btn_use", [this] { OnClickButton(); });
}

void HangUpUseRender::OnFlush() {
  const HangUpUseRow* row = Data();
  if (row == nullptr || ItemData::Instance == nullptr) return;
  // Nothing is drawn before the item's configuration is known.
  if (ItemData::Instance->GetItemConfig(row->item_id) == nullptr) return;
  if (cell_) cell_->SetData(CellItem{.item_id = row->item_id, .num = 1, .is_bind = true});
  XText& name = ui.Text("lbl_name");
  name.setString(ItemData::Instance->GetItemName(row->item_id));
  name.setColor(ItemData::Instance->GetItemColor(row->item_id));
  // Both sides are set on each flush, so a row that turns from use to buy, as when the last 1242
  // is spent, hides the held count and shows the price.
  ui.Image("img_cost").setVisible(row->is_buy);
  ui.Text("lbl_price").setVisible(row->is_buy);
  ui.Rich("rich_has").setVisible(!row->is_buy);
  if (row->is_buy) {
    ui.Text("lbl_price").setString(std::to_string(HangUpUseView::SPEED_ITEM_PRICE));
  } else {
    RichTextUtil::ParseRichText(ui.Rich("rich_has"), Language::Format("HangUp", "hasItems", row->held),
                                HAS_FONT);
  }
  ui.Button("btn_use").setTitleText(Language::Text("HangUp", row->is_buy ? "buy" : "use"));
}

void HangUpUseRender::OnClickButton() {
  const HangUpUseRow* row = Data();
  if (row == nullptr) return;
  if (row->is_buy) {
    // Without HangUpData the id falls back to 0, and the test below asks the shop only for a
    // positive id.
    const int store_id =
        HangUpData::Instance != nullptr ? HangUpData::Instance->GetHangUpConfig().buy_store_id : 0;
    if (store_id > 0) ShopPort::Get().BuyItemFromStore(store_id, 1);
    return;
  }
  if (ItemData::Instance == nullptr) return;
  // The row knows only the item id, so the bag is searched at the press; the message needs the
  // series of one held item.
  const ItemData::Record item = ItemData::Instance->GetItem(row->item_id);
  if (!item) return;  // The bag no longer holds it.
  BagCtrl::SendUseItem(item->series, 0, 1);
}

HangUpUseView::HangUpUseView() : XuiBaseView(ViewName::HangUpUse) {
  texture_path_list = {"res/xui/hang_up.png", "res/xui/common.png"};
  config_tab = {{"hang_up_ui_cfg", "layout_hang_up_use", {0}}};
  is_any_click_close = true;
}

HangUpUseView::~HangUpUseView() = default;

// Holding two of 1243 and none of 1242 gives a use row for 1243 with held 2, then a buy row for
// 1242. Without ItemData the list is empty.
std::vector<HangUpUseRow> HangUpUseView::Rows() {
  std::vector<HangUpUseRow> rows;
  if (ItemData::Instance == nullptr) return rows;
  ItemData& items = *ItemData::Instance;
  const auto use_row = [&](int item_id) {
    // A held item whose configuration is unknown gets no row; the configuration listener rebuilds
    // the list later.
    if (items.GetItemConfig(item_id) != nullptr)
      rows.push_back({.item_id = item_id, .is_buy = false, .held = items.GetItemNumInBagById(item_id)});
  };
  if (items.GetItemNumInBagById(STRONG_ITEM) > 0) use_row(STRONG_ITEM);
  if (items.GetItemNumInBagById(SPEED_ITEM) > 0) {
    use_row(SPEED_ITEM);
  } else {
    rows.push_back({.item_id = SPEED_ITEM, .is_buy = true, .held = 0});
  }
  return rows;
}

void HangUpUseView::LoadCallBack(int, int loaded_times) {
  // Building only at the first load keeps a repeated call from replacing the list and its
  // listeners.
  if (loaded_times != 1 || !ui.Has(LAYOUT)) return;
  list_.emplace();
  if (const auto view = list_->CreateView(ui.Ph("ph_use_list"), {.ui_config = ui.Ph("ph_use_render")}))
    ui.Layout(LAYOUT).addChild(view);
  list_->SetItemsInterval(ROW_GAP);
  list_->SetJumpDirection(ListView::Top);
  if (ItemData::Instance != nullptr) {
    bag_listener_ =
        ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange&) { RebuildRows(); });
    config_listener_ = ItemData::Instance->NotifyItemConfigCallBack(
        [this](const std::vector<ItemConfigRecord>&) { RebuildRows(); });
  }
  // The listeners report only later changes, so the first rows are filled in here.
  RebuildRows();
}

void HangUpUseView::OpenCallBack() {
  PlayOpenCloseSound();
}

void HangUpUseView::CloseCallBack() {
  PlayOpenCloseSound();
}

void HangUpUseView::OnFlush(const FlushParams&, int) {
  RebuildRows();
}

void HangUpUseView::RebuildRows() {
  // A flush before the load or after the release finds no list and does nothing.
  if (list_) list_->SetDataList(Rows());
}

void HangUpUseView::ReleaseCallBack() {
  // The listeners capture this and lead to the list, so they are dropped before it.
  bag_listener_.Reset();
  config_listener_.Reset();
  list_.reset();
}

}  // namespace ostrel
