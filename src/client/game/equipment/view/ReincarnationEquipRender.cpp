/*
 * Shows one row of the reincarnation page in one of two layouts: composing, where the player picks
 * the piece to use up, and advancing, where the table fixes it. CreateChild makes the cells and
 * listeners of both layouts once; each OnFlush then shows the layout that fits the row, fills its
 * cells and stores the material counts. In the compose layout a flush also forgets the pick and
 * disables the button, and SetSelectItemData must bring a new pick before it can be enabled again.
 * The two click handlers send the request from the pick and the row's current data.
 */
#include "client/game/equipment/view/ReincarnationEquipRender.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/ComposeRules.h"
#include "client/game/equipment/view/ReincarnationSelectEquip.h"
#include "client/game/other/OtherCtrl.h"
#include "client/game/role/EquipData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

// Both layouts contain widgets of the same names, such as btn_reinc_change and rich_item_num, so a
// lookup has to go through the node map of the right layout.
constexpr std::string_view COMPOSE_LAYOUT = "layout_reinc_compose1";
constexpr std::string_view ADVANCE_LAYOUT = "layout_reinc_compose2";
constexpr double NUM_FONT_SIZE = 18;
constexpr double PROMPT_FONT_SIZE = 16;
constexpr double REMIND_INSET = 12;
constexpr int REMIND_ZORDER = 10;

// Requires the equipment controller to exist, as every caller reads through it at once.
EquipmentData& Store() {
  return EquipmentCtrl::Instance->Data();
}

int RoleInt(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

// One item id may fill several bag entries, so their amounts are added: stacks of 5 and 3 give 8.
int64_t Held(int item_id) {
  int64_t held = 0;
  for (const auto& [index, item] : EquipmentBag::Get().GetBagItemDataList()) {
    if (item.item_id == item_id) held += item.num;
  }
  return held;
}

std::string CountText(int64_t have, int64_t need) {
  // Holding exactly the need counts as enough: 4 of 5 takes the "Lab2" text, 5 of 5 the "Lab1"
  // text.
  return Language::Format("ComposeView", have < need ? "Reincar1HaveNumLab2" : "Reincar1HaveNumLab1", have,
                          need);
}

}  // namespace

ReincarnationEquipRender::ReincarnationEquipRender() = default;

// The picker goes before the row it would hand its pick to.
ReincarnationEquipRender::~ReincarnationEquipRender() = default;

bool ReincarnationEquipRender::GetRemindVisible() const {
  // The sprite is missing before CreateChild and when its image could not be made; both read as
  // not visible.
  return remind_bg_sprite_ && remind_bg_sprite_->isVisible();
}

void ReincarnationEquipRender::CreateChild() {
  BaseRender::CreateChild();
  const auto make = [this](std::array<std::optional<BaseCell>, CELLS>& cells, std::string_view layout,
                           std::string_view prefix) {
    XLayout& parent = ui.Layout(layout);
    for (int k = 0; k < CELLS; ++k) {
      // Placeholders are numbered from 1 and cells from 0, so cell 0 of the compose layout sits at
      // ph_reinc1_cell_item1. In both layouts cell 0 is the piece used up, 1 the material and 2
      // the product.
      const UiConfig where = ui.Ph(std::string(prefix) + std::to_string(k + 1));
      auto& cell = cells[static_cast<size_t>(k)];
      cell.emplace();
      cell->SetPosition(where->x, where->y);
      parent.addChild(cell->GetView());
    }
  };
  make(layout1_items_, COMPOSE_LAYOUT, "ph_reinc1_cell_item");
  make(layout2_items_, ADVANCE_LAYOUT, "ph_reinc2_cell_item");
  const Size size = GetView()->getContentSize();
  // Placed 12 units short of the row's full width and height: in a row of 400 by 100 it sits at
  // (388, 88).
  remind_bg_sprite_ = XUI::CreateImageView(size.width - REMIND_INSET, size.height - REMIND_INSET,
                                           ResPath::GetCommon("remind_bg_1"));
  if (remind_bg_sprite_) {
    remind_bg_sprite_->setVisible(false);
    GetView()->addChild(remind_bg_sprite_, REMIND_ZORDER);  // Over whichever layout shows.
  }
  ui[COMPOSE_LAYOUT].Button("btn_change_equip").setVisible(false);
  // The add and change buttons lie over the first cell.
  for (const std::string_view button : {"btn_add_equip", "btn_change_equip"}) {
    ui[COMPOSE_LAYOUT].Button(button).setLocalZOrder(layout1_items_[0]->GetView()->getLocalZOrder() + 1);
  }
  XUI::AddClickEventListener(ui[COMPOSE_LAYOUT].Get<Widget>("btn_reinc_change"),
                             [this] { OnClickReincarEQCompose(); });
  XUI::AddClickEventListener(ui[ADVANCE_LAYOUT].Get<Widget>("btn_reinc_change"),
                             [this] { OnClickReincarEQAdvanced(); });
  // Adding and changing open the same picker; which of the two buttons shows depends only on
  // whether a piece is picked.
  for (const std::string_view button : {"btn_add_equip", "btn_change_equip"}) {
    XUI::AddClickEventListener(ui[COMPOSE_LAYOUT].Get<Widget>(button), [this] { OnClickAddAndChangeReincarEQ(); });
  }
  if (const ReincarnRow* row = Data()) {
    XRichText& prompt = ui[COMPOSE_LAYOUT].Rich("rich_select_equip");
    XUI::RichTextSetCenter(prompt);
    const std::string type_name = Language::Text("EquipTypeName", row->item.needEquipType);
    RichTextUtil::ParseRichText(
        prompt, Language::Format("ComposeView", "ReincarSelectEquipLab", row->item.needEquipCircle, type_name),
        PROMPT_FONT_SIZE);
  }
}

void ReincarnationEquipRender::OnClickAddAndChangeReincarEQ() {
  const ReincarnRow* row = Data();
  if (row == nullptr) return;
  // The picker is made on the first click and reused afterwards, so the type, the circle and the
  // owner are set again each time. They are set before Open and Flush, so the list is drawn for
  // this row.
  if (!reincarn_select_equip_) reincarn_select_equip_ = NewView<ReincarnationSelectEquip>();
  reincarn_select_equip_->setEquipTypeAndLevel(row->item.needEquipType, row->item.needEquipCircle);
  reincarn_select_equip_->setOwnerObj(this);
  reincarn_select_equip_->Open();
  reincarn_select_equip_->Flush(0, "reincarn_equip");
}

std::optional<ItemEntry> ReincarnationEquipRender::GetEquipAwardsData() const {
  const ReincarnRow* row = Data();
  if (row == nullptr) return std::nullopt;
  const int prof = RoleInt(OBJ_ATTR::ACTOR_PROF);
  const int sex = RoleInt(OBJ_ATTR::ACTOR_SEX);
  for (const ItemEntry& award : row->item.awards) {
    // The first award for the role's profession wins, and sex is compared only when the row says
    // it matters. With isSex false, an award of the right profession is taken whatever its sex.
    if (award.job == prof && (!row->item.isSex || award.sex == sex)) return award;
  }
  return std::nullopt;
}

// Expects a row to be present, which OnFlush checks before calling. Exactly one of the two layouts
// is left visible.
void ReincarnationEquipRender::UpdateLayoutView() {
  const ReincarnRow* row = Data();
  const bool compose = row->operatorType == ReincarnationEquipOperatorType::Composite;
  ui.Layout(COMPOSE_LAYOUT).setVisible(compose);
  ui.Layout(ADVANCE_LAYOUT).setVisible(!compose);
}

void ReincarnationEquipRender::OnFlush() {
  const ReincarnRow* row = Data();
  if (row == nullptr) return;
  // Cleared first, so that a flush that ends early or shows the compose layout leaves no id from
  // an earlier advance row for the washed-copy check.
  advance_need_item_id_ = 0;
  UpdateLayoutView();
  const auto award = GetEquipAwardsData();
  const auto [material, equipment] = Store().GetReincarnComposeConsumeData(row->operatorType, &row->item);
  // Both layouts need an award and a material. The equipment entry is not asked for yet, because
  // in the compose layout the player's pick takes its place.
  if (!award || !material) return;
  if (remind_bg_sprite_) {
    // Until a suit has been chosen the store gives none, and suit 1 stands in, here as in both
    // send handlers.
    const int suit = Store().GetEQComposeSuitIndex().value_or(1);
    remind_bg_sprite_->setVisible(Store().GetReincarnSuitRemind(3, suit, row->position) > 0);
  }
  const CellItem product{
      .item_id = award->id, .num = award->count, .is_bind = award->bind != 0, .type = award->type};
  // Stays false when there is no equipment data to compare with, which hides the arrow.
  bool better = false;
  if (EquipData::Instance != nullptr) {
    const ItemRecord record{.item_id = static_cast<uint16_t>(award->id), .num = 1};
    better = static_cast<bool>(EquipData::Instance->GetIsBetterEquipByCompare(&record));
  }
  // Kept in members because the compose button is decided later, when a pick arrives through
  // SetSelectItemData.
  itemNeedCount_ = material->item_count;
  itemHaveCount_ = Held(material->item_id);
  const CellItem input{
      .item_id = material->item_id, .num = material->item_count, .is_bind = false, .type = material->type};
  if (row->operatorType == ReincarnationEquipOperatorType::Composite) {
    const NodeMap& nodes = ui[COMPOSE_LAYOUT];
    nodes.Image("img_arrow").setVisible(better);
    layout1_items_[2]->SetData(product);
    layout1_items_[1]->SetData(input);
    // Every flush drops the pick, since the row or the bag may have changed since it was made.
    ChangeLayout1SelectCellShow(nullptr);
    // The hidden layout's cells are emptied, so they hold nothing from a row shown before.
    for (auto& cell : layout2_items_) cell->ClearData();
    RichTextUtil::ParseRichText(nodes.Rich("rich_item_num"), CountText(itemHaveCount_, itemNeedCount_),
                                NUM_FONT_SIZE);
    // The button stays off even with enough material, because no piece is picked at this point.
    nodes.Button("btn_reinc_change").setEnabled(false);
    return;
  }
  if (!equipment) return;
  const NodeMap& nodes = ui[ADVANCE_LAYOUT];
  nodes.Image("img_arrow").setVisible(better);
  for (auto& cell : layout1_items_) cell->ClearData();
  layout2_items_[2]->SetData(product);
  layout2_items_[1]->SetData(input);
  layout2_items_[0]->SetData(CellItem{.item_id = equipment->item_id,
                                      .num = equipment->item_count,
                                      .is_bind = equipment->bind != 0,
                                      .type = equipment->type});
  // Remembered for OnClickReincarEQAdvanced, which looks in the bag for washed copies of this
  // piece.
  advance_need_item_id_ = equipment->item_id;
  const int64_t equipment_held = Held(equipment->item_id);
  // Both inputs must suffice: with 10 material and 1 piece needed, holding 10 and 1 enables the
  // button, while 9 and 1 or 10 and 0 do not.
  nodes.Button("btn_reinc_change")
      .setEnabled(itemHaveCount_ >= itemNeedCount_ && equipment_held >= equipment->item_count);
  RichTextUtil::ParseRichText(nodes.Rich("rich_equip_num"), CountText(equipment_held, equipment->item_count),
                              NUM_FONT_SIZE);
  RichTextUtil::ParseRichText(nodes.Rich("rich_item_num"), CountText(itemHaveCount_, itemNeedCount_),
                              NUM_FONT_SIZE);
}

// Null means no pick. The stored piece, the first cell, the two buttons and the prompt change
// together here, so they cannot disagree; the pick is copied, so it does not depend on the
// caller's record staying alive.
void ReincarnationEquipRender::ChangeLayout1SelectCellShow(const ItemRecord* item) {
  const NodeMap& nodes = ui[COMPOSE_LAYOUT];
  if (item == nullptr) {
    select_equip_data_.reset();
    layout1_items_[0]->ClearData();
  } else {
    select_equip_data_ = *item;
    layout1_items_[0]->SetData(*item);
  }
  nodes.Button("btn_change_equip").setVisible(item != nullptr);
  nodes.Button("btn_add_equip").setVisible(item == nullptr);
  nodes.Rich("rich_select_equip").setVisible(item == nullptr);
}

void ReincarnationEquipRender::SetSelectItemData(const ItemRecord& item) {
  // The pick is stored before the button is enabled, because a click without one sends nothing.
  ChangeLayout1SelectCellShow(&item);
  UpdateLayout1CompositeBtnShow();
}

void ReincarnationEquipRender::UpdateLayout1CompositeBtnShow() {
  // Only the material is tested, with the counts of the last flush; the piece is already there,
  // since SetSelectItemData is what calls this.
  ui[COMPOSE_LAYOUT].Button("btn_reinc_change").setEnabled(itemHaveCount_ >= itemNeedCount_);
}

void ReincarnationEquipRender::OnClickReincarEQCompose() const {
  const ReincarnRow* row = Data();
  if (row == nullptr || !select_equip_data_) return;
  // The picked piece is named by its series, which points to that very piece, while the item id
  // may be shared by several in the bag.
  EquipmentCtrl::sendReincarnEquipCompose(select_equip_data_->series,
                                          static_cast<uint8_t>(Store().GetEQComposeSuitIndex().value_or(1)),
                                          static_cast<uint8_t>(row->item.posIndex));
}

void ReincarnationEquipRender::OnClickReincarEQAdvanced() const {
  const ReincarnRow* row = Data();
  if (row == nullptr) return;
  // Suit and position are captured by value and the row itself is not, so the request can run
  // later, even after this row has been flushed with other data or is gone.
  const auto send = [suit = Store().GetEQComposeSuitIndex().value_or(1), position = row->item.posIndex] {
    EquipmentCtrl::sendReincarnEquipAdvanced(static_cast<uint8_t>(suit), static_cast<uint8_t>(position));
  };
  // The id is 0 until a flush has filled an advance row, and then the bag is not searched.
  if (advance_need_item_id_ > 0 && ComposeRules::BagHoldsWashedCopy(advance_need_item_id_)) {
    // A washed copy in the bag puts the attribute window in between. It receives the request to
    // run, and the return keeps it from also being sent straight away.
    OtherCtrl::OpenSwithAttrView(send);
    return;
  }
  send();
}

}  // namespace ostrel
