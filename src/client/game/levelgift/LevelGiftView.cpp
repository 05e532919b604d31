/*
 * Fills the gift popup once when it loads and claims the gift by button or by timer. The items
 * come from the first unclaimed gift of the role's current level, narrowed to what suits the role.
 * Both ways of claiming meet in one method, which also stops the timer.
 */
#include "client/game/levelgift/LevelGiftView.h"

#include "client/game/common/AwardRowFilter.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/levelgift/LevelGiftCtrl.h"
#include "client/game/levelgift/LevelGiftData.h"
#include "client/ports/RolePort.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/TableFlag.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr std::string_view ROOT = "layout_level_gift";
constexpr double CELL_STEP = 85;

}  // namespace

LevelGiftView::LevelGiftView() : XuiBaseView(ViewName::LevelGift) {
  texture_path_list = {"res/xui/level_gift.png"};
  config_tab = {{"level_gift_ui_cfg", "layout_level_gift"}};
}

LevelGiftView::~LevelGiftView() = default;

// Gives null for an index outside the six cells, and also for a cell not yet built or already
// released.
const BaseCell* LevelGiftView::GetCell(int index) const {
  if (index < 0 || index >= CELLS) return nullptr;
  const auto& cell = cells_[static_cast<size_t>(index)];
  return cell ? &*cell : nullptr;
}

void LevelGiftView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1 || !ui.Has(ROOT)) return;
  const RolePort& role = RolePort::Get();
  const int level = static_cast<int>(role.GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  // Without gift data, or with no unclaimed gift at this level, the list is empty and all the
  // cells end up hidden.
  const Json award = LevelGiftData::Instance != nullptr
                         ? LevelGiftData::Instance->GetAwardByLevel(level).value_or(Json::Array())
                         : Json::Array();
  const std::vector<Json> rows = FilterAwardRows(award, LEVEL_GIFT_RULE, AwardRole::MainRole());
  const UiConfig place = ui.Ph("ph_item_list");
  // All six cells are created, 85 apart, so the last stands 425 from the first. Cells without a
  // row are hidden, and rows past the sixth are not shown.
  for (int i = 0; i < CELLS; ++i) {
    BaseCell& cell = cells_[static_cast<size_t>(i)].emplace();
    cell.SetPosition(place->x + CELL_STEP * i, place->y);
    ui.Layout(ROOT).addChild(cell.GetView());
    if (static_cast<size_t>(i) < rows.size()) {
      const Json& row = rows[static_cast<size_t>(i)];
      cell.SetData(CellItem{.item_id = row["id"].AsInt(), .num = 1, .is_bind = TableFlag(row["bind"])});
    } else {
      cell.SetVisible(false);
    }
  }
  const UiConfig level_place = ui.Ph("ph_level");
  level_.emplace();
  level_->Create(level_place->x, level_place->y, 0, 0, ResPath::GetLevelGift("num_111_"));
  level_->SetNumber(level);
  ui.Layout(ROOT).addChild(level_->GetView());
  ui.OnClick(
      "btn_get_award", [this] { OnClickGetAward(false); }, true);
  if (GlobalTimerQuest != nullptr)
    auto_claim_ = GlobalTimerQuest->AddDelayTimer([this] { OnClickGetAward(true); }, AUTO_CLAIM_DELAY);
}

// The claim carries no level or gift number. After the button, the popup stays until the server's
// flags arrive and the controller closes it; after the timer, it closes at once.
void LevelGiftView::OnClickGetAward(bool is_timer) {
  LevelGiftCtrl::SendLevelGiftAward();
  // Cancels the pending timer, so a click at 2 seconds is not followed by a second claim at 5.
  auto_claim_.Reset();
  if (is_timer) Close();
}

void LevelGiftView::ReleaseCallBack() {
  // Stops the timer first, as its callback uses this view and must not claim after the release.
  auto_claim_.Reset();
  for (auto& cell : cells_) cell.reset();
  level_.reset();
}

}  // namespace ostrel
