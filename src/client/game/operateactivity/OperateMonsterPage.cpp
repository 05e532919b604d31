/*
 * Keeps one row of awards that is made when its layout is there, refilled from the activity config
 * at each Flush and dropped by Release.
 */
#include "client/game/operateactivity/OperateMonsterPage.h"

#include "client/game/operateactivity/OperateActivityData.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {

void OperateMonsterPage::Init(const UiNodes& ui) {
  ui.OnClick("btn_monster_go", [] {});  // The fight is reached in the world, not from here.
  Make(ui);
  ui.Button("btn_monster_go").setVisible(false);
}

void OperateMonsterPage::Flush(const UiNodes& ui) {
  Make(ui);
  const OperateActivityData* data = OperateActivityData::Instance;
  const CommonActConfig* cfg = data != nullptr ? data->GetOperateActivityCfg() : nullptr;
  if (row_ && cfg != nullptr) row_->SetAwards(cfg->flushMonAward);
}

void OperateMonsterPage::Make(const UiNodes& ui) {
  // Init and Flush both come here, so an existing row is kept. Without the layout no row is made
  // and Flush skips the awards.
  if (row_ || !ui.Has("layout_operate_monster_activity")) return;
  row_.emplace().Create(ui.Layout("layout_operate_monster_activity"), ui.Ph("ph_hc_operate_list"),
                        {.width_per_entry = WIDTH_PER_AWARD, .height = ROW_HEIGHT, .drop = ROW_DROP});
}

}  // namespace ostrel
