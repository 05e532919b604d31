/*
 * Draws the two kinds of entries in the synthesis window: tree rows with an icon and a count of
 * possible composes, and recipe lines with material, result, cost and a compose button.
 * CreateChild builds the cells once and OnFlush fills them from the current entry, so it must have
 * run before any flush. A click is passed on to the window, which does the composing.
 */
#include "client/game/eqcompose/EqComposeRenders.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ResPath.h"
#include "client/game/eqcompose/EqComposeCtrl.h"
#include "client/game/eqcompose/EqComposeView.h"
#include "client/ports/ItemPort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// Rows of this page get no compose count, so their number and its background stay hidden.
constexpr int MATERIAL_PAGE = 2;
constexpr double ICON_SCALE = 0.8;

// Builds the cell anew in its slot and hangs it in the owner's view at the layout's placeholder.
void Place(BaseRender& owner, std::optional<BaseCell>& cell, const UiConfig& where) {
  cell.emplace();
  cell->SetPosition(where->x, where->y);
  owner.GetView()->addChild(cell->GetView());
}

}  // namespace

void EqComposeTreeItem::CreateChild() {
  BaseRender::CreateChild();
  Place(*this, icon_, ui.Ph("ph_tree_icon"));
  // The icon is only a picture here: it shows no tips and takes no events of its own.
  icon_->SetIsShowTips(false);
  icon_->SetEventEnabled(false);
  icon_->GetView()->setScale(ICON_SCALE);
}

void EqComposeTreeItem::OnFlush() {
  const EqComposeTreeEntry* entry = Data();
  // Without an entry or a known item the row returns early and keeps what it showed before.
  if (entry == nullptr || ItemPort::Get().GetItemConfig(entry->item_id) == nullptr) return;
  icon_->SetData(CellItem{.item_id = entry->item_id, .num = 1});
  ui.Text("lbl_item_name").setString(entry->name);
  // Cleared first, since the item may be flushed again with another entry and must not keep the
  // old count.
  shown_count_ = 0;
  if (entry->current_index != MATERIAL_PAGE && EqComposeData::Instance != nullptr) {
    shown_count_ = static_cast<int>(EqComposeData::Instance->GetItemNumData(entry->current_index, entry->row_key));
  }
  ui.Text("txt_time").setString(std::to_string(shown_count_));
  ui.Text("txt_time").setVisible(shown_count_ > 0);
  ui.Image("img_eq_bg_1").setVisible(shown_count_ > 0);
}

void EqComposeChildItem::CreateChild() {
  BaseRender::CreateChild();
  Place(*this, stuff_, ui.Ph("ph_stuff"));
  Place(*this, result_, ui.Ph("ph_result"));
  const UiConfig where = ui.Ph("ph_need_num");
  need_.emplace();
  need_->SetRootPath(ResPath::GetEqCompose("compose_"));
  need_->SetPosition(where->x, where->y);
  GetView()->addChild(need_->GetView());
  ui.OnClick("btn_compose", [this] {
    // The window is looked up at each click, not captured, so the button holds no pointer to it. A
    // missing controller, or a window that is absent or of another type, makes the click do
    // nothing.
    auto* view = EqComposeCtrl::Instance != nullptr ? dynamic_cast<EqComposeView*>(EqComposeCtrl::Instance->GetView())
                                                    : nullptr;
    if (view != nullptr && Data() != nullptr) view->ClickComposeHander(*Data());
  });
}

// Holding 5 at a cost of 3 gives 1 and allows the compose; holding 2 gives 0. The cost is tested
// first, which keeps a zero from reaching the division.
bool EqComposeChildItem::CanCompose() const {
  const EqComposeRecipeEntry* entry = Data();
  return entry != nullptr && entry->consume_count > 0 &&
         EqComposeData::GetBagItemNum(entry->consume_id) / entry->consume_count >= 1;
}

void EqComposeChildItem::OnFlush() {
  const EqComposeRecipeEntry* entry = Data();
  if (entry == nullptr) return;
  stuff_->SetData(CellItem{.item_id = entry->consume_id, .num = 1});
  result_->SetData(CellItem{.item_id = entry->item_id, .num = entry->num, .is_bind = entry->bind != 0});
  need_->SetNumber(entry->consume_count);
  // The same count that CanCompose uses, so the number shown and the button's state agree;
  // gem-inlaid equipment is in neither.
  ui.Text("lbl_has").setString(Language::Format("EqCompose", "HasCount", EqComposeData::GetBagItemNum(entry->consume_id)));
  ui.Button("btn_compose").setEnabled(CanCompose());
}

}  // namespace ostrel
