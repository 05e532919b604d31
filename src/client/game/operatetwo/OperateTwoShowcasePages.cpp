/*
 * Two display pages that take their rewards from the event configuration and narrow them to the
 * main role's job and sex through ForMainRole. The monster page sets its row again at each Flush,
 * while the treasure page fills its grid once and keeps it until Release.
 */
#include "client/game/operatetwo/OperateTwoShowcasePages.h"

#include <algorithm>

#include "client/game/common/CommonFunc.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/gameui/LayoutNode.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XPageView.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 10;

std::vector<Json> ForMainRole(const std::vector<Json>& entries) {
  return CommonFunc::ChangeDataListByParam(Json::Array(entries),
                                           {.by_job = true, .by_sex = true, .as_money = true});
}

}  // namespace

// The row is made once, but its rewards are set each time, so a changed configuration shows at the
// next refresh.
void OperateTwoMonsterPage::Flush(const UiNodes& ui) {
  if (OperateActTwoData::Instance == nullptr || !ui.Has("layout_god_animal")) return;
  if (!row_) row_.emplace().Create(ui.Layout("layout_god_animal"), ui.Ph("ph_god_animal_list"), 0);
  row_->SetAwards(ForMainRole(OperateActTwoData::Instance->GetOperateCfg().flushMonAward));
}

void OperateTwoTreasurePage::Init(const UiNodes& ui) {
  ui.OnClick("btn_treasure", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Explore);
  });
  // Fills the grid at once; if the data or the list's place is not there yet, a later Flush tries
  // again.
  Flush(ui);
}

void OperateTwoTreasurePage::Flush(const UiNodes& ui) {
  // Filled once; later refreshes change nothing until the page is built again.
  if (grid_ || OperateActTwoData::Instance == nullptr || !ui.Has("layout_treasure")) return;
  const UiConfig place = ui.Ph("ph_treasure_list");
  if (!place) return;
  grid_.emplace();
  grid_->show_null_data_cell = false;
  const auto view = grid_->CreateCells({.cell_count = static_cast<int>(SHOWN),
                                        .col = static_cast<int>(COLUMNS),
                                        .row = PAGE_ROWS,
                                        .w = place->w,
                                        .h = place->h});
  if (!view) return;
  // Anchored at its corner, so the place's x and y are used as they are, without adding half the
  // size.
  view->setAnchorPoint(0, 0);
  view->setPosition(place->x, place->y);
  ui.Layout("layout_treasure").addChild(view, GRID_ZORDER);
  std::vector<Json> prizes = ForMainRole(OperateActTwoData::Instance->GetOperateCfg().treasureShowCfg);
  // The minimum keeps resize from growing the list: 12 prizes are cut to 8, but 5 stay 5 instead
  // of gaining three null entries.
  prizes.resize(std::min(prizes.size(), SHOWN));
  shown_ = prizes.size();
  grid_->SetDataList(AwardEntry::ForCells(prizes));
  // With no prizes, index 0 has no data, so selecting such a cell is allowed before the selection
  // is made.
  grid_->CanSelectNilData(true);
  grid_->SelectCellByIndex(0);
}

// An empty grid_ is what lets Flush fill the page again; the count returns to 0 with it.
void OperateTwoTreasurePage::Release() {
  grid_.reset();
  shown_ = 0;
}

}  // namespace ostrel
