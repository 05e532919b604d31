/*
 * Draws the suits and rows of the compose page and turns a click on a row into a compose request.
 * Which sub-page and suit apply is read from the equipment store at draw and click time, so the
 * page must write them first. A click goes one of two ways: pages that compose in bulk ask for an
 * amount unless exactly one can be made, and the single-piece pages ask for confirmation when a
 * washed piece might be consumed. The amounts, reminders and icon names come from ComposeRules.
 */
#include "client/game/equipment/view/ComposeRenders.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/ComposeRules.h"
#include "client/game/role/EquipData.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double HAVE_FONT_SIZE = 18;
constexpr double REMIND_INSET = 12;

EquipmentData& Data() {
  return EquipmentCtrl::Instance->Data();
}

int Page() {
  return Data().GetEQComposeTabbarIndex();
}

int Suit() {
  return Data().GetEQComposeSuitIndex().value_or(1);
}

CellItem ItemOf(const ItemEntry& entry) {
  // The cell shows one piece whatever the entry's count; the amount needed stands in its own
  // label.
  return {.item_id = entry.id, .num = 1, .is_bind = entry.bind != 0, .type = entry.type};
}

}  // namespace

// A suit.

void EquiptSuitRender::CreateChild() {
  BaseRender::CreateChild();
  const Size size = GetView()->getContentSize();
  // The dot sits 12 in from the far edges: in a 200 by 80 view its place is (188, 68). Its order
  // of 10 keeps it above the selected look, added at 5.
  auto dot = XUI::CreateImageView(size.width - REMIND_INSET, size.height - REMIND_INSET,
                                  ResPath::GetCommon("remind_bg_1"));
  if (!dot) return;
  dot->setName("img_remind");
  dot->setVisible(false);
  GetView()->addChild(dot, 10);
}

std::string EquiptSuitRender::IconName(bool selected) const {
  const ComposeSuit* suit = Data();
  return ComposeRules::SuitIconName(Page(), suit != nullptr ? suit->suitIndex : 0, selected);
}

// The selected look is the icon's lit form: it lies exactly over the icon, wherever the layout puts it. A
// suit chosen before its nodes are built has it in the middle until they are.
Vec2 EquiptSuitRender::IconPlace() const {
  const Size size = GetView()->getContentSize();
  const XImage* icon = ui.Find<XImage>("img_icon");
  if (icon == nullptr || icon->getParent() == nullptr) return {size.width / 2, size.height / 2};
  // The icon may lie inside a nested node, so its position goes through world space to reach this
  // view's coordinates.
  return GetView()->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
}

void EquiptSuitRender::CreateSelectEffect() {
  const Vec2 place = IconPlace();
  auto effect = XUI::CreateImageView(place.x, place.y, ResPath::GetComposeView(IconName(true)));
  if (!effect) {
    ErrorLog("BaseCell:CreateSelectEffect fail");
    return;
  }
  effect->setName("img_select");
  GetView()->addChild(effect, 5);
}

void EquiptSuitRender::OnFlush() {
  const ComposeSuit* suit = Data();
  if (suit == nullptr) return;
  ui.Image("img_icon").loadTexture(ResPath::GetComposeView(IconName(false)));
  // A suit can be selected before it has data, so the selected look takes its texture and place
  // again here.
  if (const NodePtr selected = GetView()->getChildByName("img_select")) {
    static_cast<XImage&>(*selected).loadTexture(ResPath::GetComposeView(IconName(true)));
    selected->setPosition(IconPlace());
  }
  ui.Text("lbl_title").setString(suit->title);
  if (const NodePtr dot = GetView()->getChildByName("img_remind")) {
    dot->setVisible(
        ComposeRules::SuitRemind(EquipmentCtrl::Instance->Data(), Page(), suit->suitIndex, *suit));
  }
}

void EquiptSuitRender::OnSelectChange(bool is_select) {
  // The selected look is created on the first selection; after that it is only shown or hidden and
  // given the current texture.
  if (is_select && GetView()->getChildByName("img_select") == nullptr) CreateSelectEffect();
  if (const NodePtr selected = GetView()->getChildByName("img_select")) {
    selected->setVisible(is_select);
    static_cast<XImage&>(*selected).loadTexture(ResPath::GetComposeView(IconName(true)));
  }
}

// A row.

ComposeEquiptPosRender::ComposeEquiptPosRender() = default;
ComposeEquiptPosRender::~ComposeEquiptPosRender() = default;

void ComposeEquiptPosRender::CreateChild() {
  BaseRender::CreateChild();
  const auto place = [this](std::optional<BaseCell>& cell, std::string_view placeholder) {
    const UiConfig where = ui.Ph(placeholder);
    cell.emplace();
    cell->SetPosition(where->x, where->y);
    GetView()->addChild(cell->GetView());
  };
  place(now_item_, "ph_now_item");
  place(need_material_, "ph_need_material");
  ui.OnClick("btn_change", [this] { OnClickEQChangeBtn(); });
}

void ComposeEquiptPosRender::OnFlush() {
  const ComposeRow* row = Data();
  if (row == nullptr) return;
  const int page = Page();
  if (!row->awards.empty()) {
    now_item_->SetData(ItemOf(row->awards.front()));
    bool better = false;
    if (EquipData::Instance != nullptr) {
      // The comparison gets a record with just the id and a count of 1, so it judges the plain
      // product, with the other fields at their defaults.
      const ItemRecord product{.item_id = static_cast<uint16_t>(row->awards.front().id), .num = 1};
      better = static_cast<bool>(EquipData::Instance->GetIsBetterEquipByCompare(&product));
    }
    ui.Image("img_arrow").setVisible(better);
  }
  const EquipmentData::HaveNeed counts = ComposeRules::RowCount(EquipmentCtrl::Instance->Data(), page, *row);
  // This page shows no material, only another cell background; the others show the first entry
  // consumed.
  if (page == TabIndex::compose_view_equip) {
    need_material_->ClearData();
    need_material_->SetCellBg(ResPath::GetComposeView("001"));
  } else {
    const ItemEntries& input = row->consume;
    if (input.empty()) {
      need_material_->ClearData();
    } else {
      need_material_->SetData(ItemOf(input.front()));
    }
    need_material_->SetCellBg(ResPath::GetCommon("005"));
  }
  // Equal is enough: with 3 needed, 3 held gives a green X3 and an enabled button, while 2 gives
  // red and a disabled one.
  const bool enough = counts.need <= counts.have;
  XText& need = ui.Text("lbl_needCount");
  need.setString("X" + std::to_string(counts.need));
  need.setColor(enough ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
  ui.Button("btn_change").setEnabled(enough);
  RichTextUtil::ParseRichText(ui.Rich("rich_lbl_has"), Language::Format("ComposeView", "nowHas", counts.have),
                              HAVE_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
}

void ComposeEquiptPosRender::OnClickEQChangeBtn() {
  const ComposeRow* row = Data();
  if (row == nullptr) return;
  const int page = Page();
  // Bulk pages are tested first; of the rest only those from equip to god_equip send, and a click
  // on another page does nothing.
  if (ComposeRules::ComposesMany(page)) {
    ComposeManyOpenctor(page);
    return;
  }
  if (page < TabIndex::compose_view_equip || page > TabIndex::compose_view_god_equip) return;
  const int suit = Suit();
  const int position = row->posIndex;
  // Page, suit and position are copied at the click, so a later OK sends that request even if the
  // row has been refreshed since.
  const auto send = [page, suit, position] {
    EquipmentCtrl::sendCompose(static_cast<uint8_t>(page), static_cast<uint8_t>(suit),
                               static_cast<uint8_t>(position));
  };
  if (!EquipmentComposeIsHaveWashAttr(page, suit, position)) {
    send();
    return;
  }
  if (!alert_) alert_ = NewView<Alert>();
  alert_->SetLableString(Language::Text("EqCompose", "EquipComposeHaveWashAttr"));
  alert_->SetOkFunc(send);
  alert_->Open();
}

bool ComposeEquiptPosRender::EquipmentComposeIsHaveWashAttr(int compose_type, int suitIndex,
                                                            int posIndex) const {
  const int consumed =
      ComposeRules::AdvanceConsumedId(EquipmentCtrl::Instance->Data(), compose_type, suitIndex, posIndex);
  // An id of 0 skips the bag check and counts as no washed piece.
  return consumed != 0 && ComposeRules::BagHoldsWashedCopy(consumed);
}

void ComposeEquiptPosRender::ComposeManyOpenctor(int compose_type) {
  const ComposeRow* row = Data();
  if (row == nullptr) return;
  com_count_ =
      ComposeRules::LargestCount(ComposeRules::RowCount(EquipmentCtrl::Instance->Data(), compose_type, *row));
  const int position = row->posIndex;
  // With exactly one to make there is nothing to ask, so the keypad is skipped.
  if (com_count_ == 1) {
    SendComposeByType(compose_type, Suit(), position, 1);
    return;
  }
  if (!pop_num_view_) pop_num_view_ = NewView<NumKeypad>();
  pop_num_view_->SetMaxValue(com_count_);
  pop_num_view_->SetOkCallBack([this, compose_type, position](int64_t number) {
    // The limit is tested again here: with 5 possible, an entered 6 is dropped without a request.
    // Type and position date from the click, while the suit is read at OK.
    if (number > com_count_) return;
    SendComposeByType(compose_type, Suit(), position, number);
  });
  pop_num_view_->Open();
  pop_num_view_->SetNum(com_count_);
}

void ComposeEquiptPosRender::SendComposeByType(int type, int suitIndex, int posIndex, int64_t count) {
  const auto suit = static_cast<uint8_t>(suitIndex);
  const auto position = static_cast<uint8_t>(posIndex);
  const auto amount = static_cast<int32_t>(count);
  // The two bulk pages have their own requests; another type sends nothing.
  if (type == TabIndex::compose_view_materialy) {
    EquipmentCtrl::sendMaterialCount(suit, position, amount);
  } else if (type == TabIndex::compose_view_wraithstone) {
    EquipmentCtrl::sendWraithstoneCompose(suit, position, amount);
  }
}

}  // namespace ostrel
