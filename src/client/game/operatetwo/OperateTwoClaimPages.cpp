/*
 * Runs two claim pages on one pattern: Init ties the button to a request and draws at once, and
 * Flush builds the widgets on first use, then refills them from the configuration and the stored
 * flags. A click changes nothing on the page by itself; the button takes its new look at a later
 * Flush, once the flag has changed.
 */
#include "client/game/operatetwo/OperateTwoClaimPages.h"

#include <string>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "client/game/operatetwo/OperateActTwoCtrl.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/gameui/XUI.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double CELL_GAP = 5;

OperateActTwoData* Data() {
  return OperateActTwoData::Instance;
}

// Digit pictures in the middle of a placeholder of the page.
std::unique_ptr<NumberBar> Digits(const UiNodes& ui, std::string_view placeholder) {
  const UiConfig ph = ui.Ph(placeholder);
  return MakeCentredNumberBar(ui.Layout("layout_daily_recharge"), Vec2{ph->x + ph->w / 2, ph->y + ph->h / 2},
                              ResPath::GetOperateTwo("num_"));
}

std::string Caption(std::string_view key) {
  return Language::Text("Common", key);
}

}  // namespace

// Sets caption, touch state and glow together, so one call leaves nothing over from the state
// before.
void ClaimButtonLook::Apply(const UiNodes& ui, std::string_view button_name, const std::string& caption,
                            bool glows, bool enabled) {
  XButton& button = ui.Button(button_name);
  button.setTitleText(caption);
  XUI::SetButtonEnabled(&button, enabled);
  glow_.Show(button, glows);
}

void OperateTwoLoginPage::Init(const UiNodes& ui) {
  // Captures nothing and looks the data up at the click, so the handler holds no pointer to the
  // page.
  ui.OnClick("btn_getAward", [] {
    if (Data() != nullptr) OperateActTwoCtrl::CSReqOperateTwo(Data()->GetOperateCfg().LoginGiftType);
  });
  Flush(ui);
}

void OperateTwoLoginPage::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("layout_merge")) return;
  if (!row_) row_.emplace().Create(ui.Layout("layout_merge"), ui.Ph("ph_award_list"), CELL_GAP);
  row_->SetAwards(Data()->GetOperateCfg().loginGift);
  // Every flag other than claimed draws the button as claimable, including the value the data
  // starts with before any server block.
  if (Data()->GetLoginGiftFetchFlag() == OperateTwoFlag::ArleadyDrawFlag) {
    look_.Apply(ui, "btn_getAward", Caption("YiLingQu"), false, false);
  } else {
    look_.Apply(ui, "btn_getAward", Caption("LingQuJiangLi"), true, true);
  }
}

void OperateTwoDailyRechargePage::Init(const UiNodes& ui) {
  ui.OnClick("btn_daily", [] {
    if (Data() != nullptr) OperateActTwoCtrl::CSReqOperateTwo(Data()->GetOperateCfg().DailyRechargeType);
  });
  Flush(ui);
}

// Empties what Flush tests before building, so the next Flush makes the row and both digit bars
// anew.
void OperateTwoDailyRechargePage::Release() {
  row_.reset();
  threshold_.reset();
  worth_.reset();
}

void OperateTwoDailyRechargePage::Flush(const UiNodes& ui) {
  if (Data() == nullptr || !ui.Has("layout_daily_recharge")) return;
  const DailyRechargeCfg& cfg = Data()->GetOperateCfg().dailyRecharge;
  if (!row_) row_.emplace().Create(ui.Layout("layout_daily_recharge"), ui.Ph("ph_recharge_list"), CELL_GAP);
  row_->SetAwards(cfg.awards);
  // Made once and then only given new numbers; a bar made at each flush would add another to the
  // layout.
  if (!threshold_) threshold_ = Digits(ui, "ph_recharge_num");
  if (!worth_) worth_ = Digits(ui, "ph_worth_num");
  threshold_->SetNumber(cfg.limitCount);
  worth_->SetNumber(cfg.yaunbao);
  const std::optional<int> state = Data()->GetDailyRechargeDrawFlag();
  if (!state) return;  // A flag the server does not send leaves the button as it was.
  // With a threshold of 100, a recharge of 60 today gives 0: the button is enabled without a glow.
  // At 100 it gives 1 and glows, and once claimed it gives 2 and is disabled.
  switch (*state) {
    case 1:
      look_.Apply(ui, "btn_daily", Caption("LingQuJiangLi"), true, true);
      break;
    case 2:
      look_.Apply(ui, "btn_daily", Caption("YiLingQu"), false, false);
      break;
    default:
      look_.Apply(ui, "btn_daily", Caption("WoYaoChongZhi"), false, true);
      break;
  }
}

}  // namespace ostrel
