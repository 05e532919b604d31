/*
 * Draws the exchange in three nested levels: the page lists the configured rows, each row shows
 * its prize and a sideways list of needed items, and each needed item sets its count against the
 * bag. Widgets are built once and refilled by later flushes. The button sends the row's index
 * without looking at the bag.
 */
#include "client/game/operatetwo/OperateTwoBossCollectPage.h"

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double GAP = 5;
constexpr double RICH_FONT = 16;
constexpr int LIST_ZORDER = 10;

// Without a placeholder the cell is still made and attached, only not positioned, so callers can
// use the result without a null test.
std::shared_ptr<GridCell> MakeCell(BaseRender& owner, const UiConfig& place) {
  auto cell = std::make_shared<GridCell>();
  if (place) cell->GetView()->setPosition({place->x, place->y});
  owner.GetView()->addChild(cell->GetView(), LIST_ZORDER);
  return cell;
}

}  // namespace

void CollectBossCellRender::CreateChild() {
  BaseRender::CreateChild();
  cell_ = MakeCell(*this, ui.Ph("ph_collect_cell"));
}

void CollectBossCellRender::OnFlush() {
  const BossNeedItem* need = Data();
  if (need == nullptr) return;
  cell_->SetData(AwardEntry::ForCell(
      Json::Object({{"type", 0}, {"id", need->id}, {"count", need->count}, {"bind", 0}})));
  // Having exactly the needed count is enough: 5 of 5 reads as Enough, 4 of 5 as NotEnough.
  // Without bag data the count held is 0.
  const int64_t held = ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(need->id) : 0;
  RichTextUtil::ParseRichText(
      ui.Rich("rich_collect"),
      Language::Format("OperateActTwo", held >= need->count ? "Enough" : "NotEnough", held, need->count),
      RICH_FONT);
}

void CollectBossChangeRender::CreateChild() {
  BaseRender::CreateChild();
  prize_ = MakeCell(*this, ui.Ph("ph_collect_item"));
  const UiConfig place = ui.Ph("ph_collect_cell_render");
  if (place) {
    // The position passed is the middle of the placeholder: x 10 and width 100 give 60. With no
    // placeholder needs_ stays empty, and OnFlush skips it.
    needs_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                            {.direction = ScrollDir::Horizontal,
                             .bounce = true,
                             .ui_config = ui.Ph("ph_boss_collect_cell_render")});
    needs_->SetItemsInterval(GAP);
    GetView()->addChild(needs_->GetView(), LIST_ZORDER);
  }
  ui.OnClick("btn_collect_boss", [this] {
    // The row is read at the click, not captured, so a render given new data sends the index it
    // shows now.
    const BossJiziRowCfg* row = Data();
    if (row == nullptr || OperateActTwoData::Instance == nullptr) return;
    OperateActTwoCtrl::CSReqOperateTwo(OperateActTwoData::Instance->GetOperateCfg().BossJiziType, row->index);
  });
}

void CollectBossChangeRender::OnFlush() {
  const BossJiziRowCfg* row = Data();
  if (row == nullptr) return;
  // Only the first reward is shown; a row without one leaves the cell as it was.
  if (!row->awardItem.empty()) prize_->SetData(AwardEntry::ForCell(row->awardItem.front()));
  if (needs_) needs_->SetDataList(row->needItems);
}

void OperateTwoBossCollectPage::Flush(const UiNodes& ui) {
  if (OperateActTwoData::Instance == nullptr || !ui.Has("layout_boss_collect")) return;
  if (!list_) {
    const UiConfig place = ui.Ph("ph_boss_list");
    // The list stays unmade, and the next flush tries again.
    if (!place) return;
    list_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                           {.bounce = true, .ui_config = ui.Ph("ph_boss_collect_render")});
    list_->SetItemsInterval(GAP);
    ui.Layout("layout_boss_collect").addChild(list_->GetView(), LIST_ZORDER);
  }
  list_->SetDataList(OperateActTwoData::Instance->GetOperateCfg().bossJizi);
  // Each refresh returns the list to its first row, wherever the player had scrolled.
  list_->JumpToTop();
}

}  // namespace ostrel
