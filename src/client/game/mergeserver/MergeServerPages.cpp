/*
 * Draws the carnival's pages from MergeServerData and sends their claims through MergeServerCtrl.
 * The login, daily recharge and ranking pages first draw what is already stored, then ask the
 * server for their block; its arrival makes the controller flush the page again. Widgets are made
 * at the first flush that finds their layout and are reused until Release drops them. The
 * showcases send no request and take their awards from a callback.
 */
#include "client/game/mergeserver/MergeServerPages.h"

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/mergeserver/MergeServerCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int LIST_ZORDER = 10;
constexpr AwardRow::Options REWARD_ROW{.width_per_entry = 76, .height = 85, .drop = 10};
constexpr Vec2 TARGET_AT{245, 280};
constexpr Vec2 WORTH_AT{370, 215};

MergeServerData* Data() {
  return MergeServerData::Instance;
}

std::unique_ptr<NumberBar> MakeDigits(XLayout& parent, Vec2 at) {
  return MakeCentredNumberBar(parent, at, ResPath::GetMergeServer("num_"), LIST_ZORDER);
}

}  // namespace

// The three switches are separate because the daily recharge needs a button that can be pressed
// without glowing; the login gift passes the same value for all of them.
void MergeClaimButton::Apply(XButton& button, bool glows, bool claim_title, bool enabled) {
  glow_.Show(button, glows);
  button.setTitleText(Language::Text("Common", claim_title ? "LingQuJiangLi" : "YiLingQu"));
  XUI::SetButtonEnabled(&button, enabled);
}

void MergeLoginPage::Init(const UiNodes& ui) {
  Flush(ui);
  MergeServerCtrl::OnCSCombineActInfo(MergeType::loginGift);
  ui.OnClick(
      "btn_login_draw", [] { MergeServerCtrl::OnCSReqCombineAct(MergeType::loginGift, 0, 0); }, true);
}

void MergeLoginPage::Flush(const UiNodes& ui) {
  // A flush can come before the layout is loaded or without a data object, and then it leaves the
  // page untouched.
  if (!ui.Has("layout_login_award") || Data() == nullptr) return;
  if (!awards_)
    awards_.emplace().Create(ui.Layout("layout_login_award"), ui.Ph("ph_login_award_list"), REWARD_ROW);
  if (const std::vector<Json>* today = Data()->TodayLoginGift()) awards_->SetAwards(*today);
  const bool claimable = Data()->GetLoginGiftFetchFlag() == MergeDrawFlag::CanDrawFlag;
  look_.Apply(ui.Button("btn_login_draw"), claimable, claimable, claimable);
}

void MergeLoginPage::Release() {
  awards_.reset();
  // The glow belongs to the button that is going away with the layout, so the next Init starts
  // with a fresh one.
  look_ = {};
}

void MergeDailyRechargePage::Init(const UiNodes& ui) {
  ui.OnClick(
      "btn_recharge_draw",
      [] {
        // Only a target not yet reached opens the recharge page; the claim request below is sent
        // in either case.
        if (Data() != nullptr && Data()->GetDailyRechargeDrawFlag() == MergeDrawFlag::NoCanDrawFlag)
          CommonFunc::OpenChargeView();
        MergeServerCtrl::OnCSReqCombineAct(MergeType::dailyCharge, 0, 0);
      },
      true);
  Flush(ui);
  MergeServerCtrl::OnCSCombineActInfo(MergeType::dailyCharge);
}

void MergeDailyRechargePage::Flush(const UiNodes& ui) {
  if (!ui.Has("layout_recharge_award") || Data() == nullptr) return;
  XLayout& layout = ui.Layout("layout_recharge_award");
  if (!awards_) awards_.emplace().Create(layout, ui.Ph("ph_recharge_award_list"), REWARD_ROW);
  // The row of the merged day whose target the claim is judged by.
  if (const MergeDailyRechargeCfg* today = Data()->TodayDailyRecharge()) {
    awards_->SetAwards(today->award);
    // The digits are made once a row exists, so with an empty table Target() stays null.
    if (!target_) target_ = MakeDigits(layout, TARGET_AT);
    if (!worth_) worth_ = MakeDigits(layout, WORTH_AT);
    target_->SetNumber(today->czCount);
    worth_->SetNumber(today->yb);
  }
  const MergeDrawFlag state = Data()->GetDailyRechargeDrawFlag();
  // A claimable reward glows and can be pressed. An unreached one keeps the claim title and stays
  // enabled without the glow, so that a press can lead to the recharge page. A claimed one changes
  // its title and is disabled.
  look_.Apply(ui.Button("btn_recharge_draw"), state == MergeDrawFlag::CanDrawFlag,
              state != MergeDrawFlag::ArleadyDrawFlag, state != MergeDrawFlag::ArleadyDrawFlag);
}

void MergeDailyRechargePage::Release() {
  awards_.reset();
  target_.reset();
  worth_.reset();
  look_ = {};
}

void RechargeInfoListRender::OnFlush() {
  const MergeRankRow* row = Data();
  if (row == nullptr || row->slot == nullptr) return;
  ui.Text("lab_recharge_userName")
      .setString(row->role ? row->role->name : Language::Text("MergeServer", "RankNoRole"));
  // Indexed by rank - 1, so rank 1 takes "026" and rank 3 takes "024"; from rank 4 on the position
  // is written as text.
  static constexpr std::string_view MARKS[] = {"026", "025", "024"};
  const bool marked = row->rank >= 1 && row->rank <= 3;
  XImage& mark = ui.Image("img_recharge_rank");
  // The picture and the text are switched in opposite ways at every flush, so a cell given another
  // rank does not keep the old mark.
  mark.setVisible(marked);
  if (marked) mark.loadTexture(ResPath::GetOpenServerActivities(std::string(MARKS[row->rank - 1])));
  XText& position = ui.Text("lab_consume_rank");
  position.setVisible(!marked);
  position.setString(Language::Format("MergeServer", "RankPosTilte", row->rank));
  if (!awards_.IsMade()) awards_.Create(*GetView(), ui.Ph("ph_recharge_rank_arard_list"), {.gap = 0});
  awards_.SetAwards(row->slot->award);
  ui.Text("lab_rechargeTips")
      .setString(Language::Format("MergeServer", "RankNeedYbCount", row->slot->limitCount));
}

void MergeRankPage::Init(const UiNodes& ui) {
  Flush(ui);
  MergeServerCtrl::OnCSCombineActInfo(MergeType::chargeRank);
}

void MergeRankPage::Make(const UiNodes& ui) {
  // Flush calls this each time, so it returns at once when the list exists and tries again later
  // when the layout does not.
  if (list_ || !ui.Has("layout_recharge_rank")) return;
  const UiConfig place = ui.Ph("ph_total_recharge_rank");
  if (!place) return;
  // Turns the placeholder's origin into its midpoint: x 100 with width 300 gives 250.
  list_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                         {.bounce = true, .ui_config = ui.Ph("ph_alone_recharge_rank")});
  list_->SetItemsInterval(3);
  ui.Layout("layout_recharge_rank").addChild(list_->GetView(), LIST_ZORDER);
}

void MergeRankPage::Flush(const UiNodes& ui) {
  Make(ui);
  if (list_ && Data() != nullptr) list_->SetDataList(Data()->GetRankRows());
}

void MergeShowcasePage::Init(const UiNodes& ui) {
  // Without a target the button is hidden and gets no click handler.
  if (options_.target_view.empty()) {
    ui.Button(options_.button).setVisible(false);
  } else {
    // The view name is copied into the handler, which therefore does not depend on options_.
    ui.OnClick(options_.button, [view = options_.target_view] {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(view);
    });
  }
  Flush(ui);
}

void MergeShowcasePage::Flush(const UiNodes& ui) {
  if (!ui.Has(options_.parent)) return;
  if (!awards_) awards_.emplace().Create(ui.Layout(options_.parent), ui.Ph(options_.place), REWARD_ROW);
  // The callback is asked at each flush, so awards loaded later still appear. It is tested first
  // because calling an empty std::function throws.
  awards_->SetAwards(options_.awards ? options_.awards() : std::vector<Json>{});
}

}  // namespace ostrel
