/*
 * Shows the compose sub-pages: the chosen tab selects a table, the table fills the suit list, and
 * the suit chosen there fills one of two row lists. Build and refresh run the same path, which
 * creates widgets only when they are lacking and then sets their data again. The sub-page and suit
 * are written to the equipment store as they change, since the suit and row renders read them
 * there. The equipment controller must exist, as its store is used untested.
 */
#include "client/game/equipment/view/ComposePage.h"

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/ComposeRules.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/gameui/popups/DescTip.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_compose";

EquipmentData& Data() {
  return EquipmentCtrl::Instance->Data();
}

}  // namespace

ComposePage::~ComposePage() = default;

void ComposePage::OpenComposeView() {
  isOpenCompose_ = true;
  InitComposeTabbar();
  view_.ui.OnClick("btn_desc", [] { OnClickComposeDesc(); });
}

void ComposePage::Release() {
  composeTabbar_.reset();
  equipSuitListView_.reset();
  equipPosListView_.reset();
  reincarnationListView_.reset();
  reincarnSuits_.clear();
  composeEquipConfig_.clear();
  isOpenCompose_ = false;
  showSuitIndex_ = 1;
}

void ComposePage::OnClickComposeDesc() {
  if (DescTip::Instance == nullptr) return;
  DescTip::Instance->SetContent(Language::Text("ComposeView", "ComposeDetail"),
                                Language::Text("ComposeView", "TipsTitle"));
}

void ComposePage::InitComposeTabbar() {
  if (!composeTabbar_) {
    const UiConfig place = view_.ui.Ph("ph_compose_tabbar");
    composeTabbar_ = std::make_unique<Tabbar>();
    composeTabbar_->CreateWithNameList(
        view_.ui.Layout(PAGE_ROOT), place->x, place->y, [this](int index) { ComposeChangeIndex(index); },
        Language::List("ComposeView", "TabGroup"), false, ResPath::GetCommon("097"), TAB_FONT_SIZE);
    composeTabbar_->SetSpaceInterval(TAB_SPACING);
  }
  ComposeFlushIndex();
}

void ComposePage::ComposeFlushIndex() {
  const auto names = Language::List("ComposeView", "TabGroup");
  const auto& remind = view_.GetRemindTemp();
  // Tabs and reminders both count from 1, so entry 0 is not read and a tab past the end gets no
  // mark. With reminders {0, 2, 0}, tab 1 is marked, tab 2 is not, and tab 3 has no entry and
  // counts as 0.
  for (size_t k = 1; k <= names.size(); ++k) {
    const int value = k < remind.size() ? remind[k] : 0;
    composeTabbar_->SetRemindByIndex(static_cast<int>(k), value > 0);
  }
  FlushComposeView(composeTabbar_->GetCurSelectIndex());
}

void ComposePage::ComposeChangeIndex(int index) {
  // Suit numbers belong to one table, so a new tab starts again at suit 1.
  showSuitIndex_ = 1;
  Data().SetEQComposeSuitIndex(1);
  FlushComposeView(index);
}

void ComposePage::FlushComposeView(int index) {
  if (index < TabIndex::compose_view_equip || index > TabIndex::compose_view_materialy) return;
  FlushEquitCompose(index);
}

void ComposePage::CreateLists() {
  // The suit list stands for all three lists, which are created together here and dropped together
  // in Release.
  if (equipSuitListView_) return;
  UiNodes& ui = view_.ui;
  equipSuitListView_.emplace();
  equipSuitListView_->CreateView(ui.Ph("ph_equipComposeSuitList"),
                                 {.ui_config = ui.Ph("ph_equipSuitRender")});
  equipSuitListView_->SetItemsInterval(SUIT_SPACING);
  equipSuitListView_->SetSelectCallBack(
      [this](EquiptSuitRender*, int index) { SelecteEquipSuitCallback(index); });
  ui.Layout(PAGE_ROOT).addChild(equipSuitListView_->GetView());
  equipPosListView_.emplace();
  equipPosListView_->CreateView(ui.Ph("ph_PosHandList"), {.ui_config = ui.Ph("ph_equitHandRender")});
  equipPosListView_->SetItemsInterval(ROW_SPACING);
  ui.Layout(PAGE_ROOT).addChild(equipPosListView_->GetView());
  // Both row lists take the same placeholder, so only one of them may be visible; this one starts
  // hidden.
  reincarnationListView_.emplace();
  reincarnationListView_->CreateView(ui.Ph("ph_PosHandList"),
                                     {.ui_config = ui.Ph("ph_reincarnation_equipRander")});
  reincarnationListView_->SetItemsInterval(ROW_SPACING);
  // Above the common rows.
  ui.Layout(PAGE_ROOT).addChild(reincarnationListView_->GetView(),
                                equipPosListView_->GetView()->getLocalZOrder() + 1);
  reincarnationListView_->GetView()->setVisible(false);
}

void ComposePage::FlushEquitCompose(int index) {
  CreateLists();
  // Stored before the lists are filled, because the suit renders and the select callback read the
  // sub-page from the store.
  Data().SetEQComposeTabbarIndex(index);
  composeEquipConfig_ = ComposeRules::SuitListOf(Data(), index);
  reincarnSuits_.clear();
  if (index == TabIndex::compose_view_reincarnation) {
    // Its suits are listed by number alone; the rows come from the suit itself.
    reincarnSuits_ = Data().getReincarnationEquipCfg();
    // The select callback uses one position for both vectors, so they must keep the same order.
    for (const ReincarnSuit* suit : reincarnSuits_)
      composeEquipConfig_.push_back({.suitIndex = suit->suitIndex});
  }
  equipSuitListView_->SetDataList(composeEquipConfig_);
  equipSuitListView_->SelectIndex(showSuitIndex_);
  Data().SetEQComposeSuitIndex(showSuitIndex_);
}

void ComposePage::SelecteEquipSuitCallback(int position) {
  // Positions count from 1: position 3 is element 2, and one outside the list changes nothing.
  if (position < 1 || position > static_cast<int>(composeEquipConfig_.size())) return;
  const ComposeSuit& suit = composeEquipConfig_[static_cast<size_t>(position - 1)];
  showSuitIndex_ = suit.suitIndex;
  Data().SetEQComposeSuitIndex(suit.suitIndex);
  if (Data().GetEQComposeTabbarIndex() == TabIndex::compose_view_reincarnation) {
    const ReincarnSuit& source = *reincarnSuits_[static_cast<size_t>(position - 1)];
    const int type =
        source.operatorType != 0 ? source.operatorType : ReincarnationEquipOperatorType::Composite;
    std::vector<ReincarnRow> rows;
    for (const ReincarnItem& item : source.items) {
      rows.push_back({.item = item, .operatorType = type, .position = static_cast<int>(rows.size()) + 1});
    }
    reincarnationListView_->SetDataList(rows);
    reincarnationListView_->GetView()->setVisible(true);
    // The list not in use is emptied as well as hidden, so it keeps no rows of the suit shown
    // before.
    equipPosListView_->SetDataList(std::vector<ComposeRow>{});
    equipPosListView_->GetView()->setVisible(false);
    return;
  }
  // A copy is ordered, so the table keeps its own order; each row carries its posIndex, which the
  // request sends, so moving a row does not change what it composes.
  std::vector<ComposeRow> rows = suit.items;
  if (Data().GetEQComposeTabbarIndex() == TabIndex::compose_view_wraithstone) {
    rows = ComposeRules::OrderWraithstoneRows(Data(), std::move(rows));
  }
  equipPosListView_->SetDataList(rows);
  equipPosListView_->GetView()->setVisible(true);
  reincarnationListView_->SetDataList(std::vector<ReincarnRow>{});
  reincarnationListView_->GetView()->setVisible(false);
}

}  // namespace ostrel
