#include "client/game/operatetwo/OperateTwoShowcasePages.h"

#include <algorithm>

#include "client/game/common/CommonFunc.h"
#include "client/game/common/ViewName.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/gameui/LayoutNode.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr double TREASURE_GAP = 20;

std::vector<Json> ForMainRole(const std::vector<Json>& entries) {
  return CommonFunc::ChangeDataListByParam(Json::Array(entries),
                                           {.by_job = true, .by_sex = true, .as_money = true});
}

}  // namespace

void OperateTwoMonsterPage::Flush(const UiNodes& ui) {
  if (OperateActTwoData::Instance == nullptr || !ui.Has("layout_god_animal")) return;
  if (!row_) row_.emplace().Create(ui.Layout("layout_god_animal"), ui.Ph("ph_god_animal_list"), 0);
  row_->SetAwards(ForMainRole(OperateActTwoData::Instance->GetOperateCfg().flushMonAward));
}

void OperateTwoTreasurePage::Init(const UiNodes& ui) {
  ui.OnClick("btn_treasure", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Explore);
  });
  Flush(ui);
}

void OperateTwoTreasurePage::Flush(const UiNodes& ui) {
  if (top_ || OperateActTwoData::Instance == nullptr || !ui.Has("layout_treasure")) return;
  const UiConfig place = ui.Ph("ph_treasure_list");
  if (!place) return;
  // The place's upper and lower halves.
  auto upper = std::make_shared<LayoutNode>(*place);
  auto lower = std::make_shared<LayoutNode>(*place);
  upper->h = place->h / 2;
  upper->y = place->y + place->h / 2;
  lower->h = place->h / 2;
  XLayout& layout = ui.Layout("layout_treasure");
  top_.emplace().Create(layout, upper, TREASURE_GAP);
  bottom_.emplace().Create(layout, lower, TREASURE_GAP);
  std::vector<Json> prizes = ForMainRole(OperateActTwoData::Instance->GetOperateCfg().treasureShowCfg);
  prizes.resize(std::min(prizes.size(), SHOWN));
  shown_ = prizes.size();
  const auto middle = prizes.begin() + static_cast<std::ptrdiff_t>(std::min(prizes.size(), COLUMNS));
  top_->SetAwards({prizes.begin(), middle});
  bottom_->SetAwards({middle, prizes.end()});
}

void OperateTwoTreasurePage::Release() {
  top_.reset();
  bottom_.reset();
  shown_ = 0;
}

}  // namespace ostrel
