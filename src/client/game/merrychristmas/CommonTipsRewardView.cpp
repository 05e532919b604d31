/*
 * Fills a reward grid, a title and two buttons from the prizes and kind given to SetRewardData.
 * The data may arrive before the widgets exist: it is kept, and Fill runs on load and again on
 * each opening. The kind chooses both the texts and the controller that HitEggs sends to.
 * Releasing the window clears the kind but not the prizes, so SetRewardData must name a kind again
 * afterwards.
 */
#include "client/game/merrychristmas/CommonTipsRewardView.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/merrychristmas/MerryChristmasCtrl.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 100;
// 5 columns by 2 rows make 10 cells, which must agree with CELLS, the cap that Fill applies.
constexpr int GRID_COLS = 5;
constexpr int GRID_ROWS = 2;

}  // namespace

CommonTipsRewardView::CommonTipsRewardView() {
  texture_path_list = {"res/xui/gongchengwar2.png"};
  config_tab = {{"common_reward_tips_ui_cfg", "layout_award_tips"}};
  is_modal = true;
  is_any_click_close = true;
}

void CommonTipsRewardView::SetRewardData(std::vector<Json> data, int open_type) {
  reward_data = std::move(data);
  openType = open_type;
  if (IsOpen()) Fill();
}

void CommonTipsRewardView::HitEggs(int index) const {
  switch (static_cast<AwardTips>(openType)) {
    case AwardTips::HitEggs:
      MerryChristmasCtrl::ReqChristmas(NewYearActType::HitEggsType, index);
      break;
    case AwardTips::TurnTable:
      CelebrateCtrl::OnStartTurnTable(index, 0);
      break;
    case AwardTips::ConsumeTower:
      CelebrateCtrl::OnCSReqQingdianAct(QingdianActType::ConsumeTowerType, index, 0);
      break;
    // A kind without a draw of its own sends nothing.
    default:
      break;
  }
}

void CommonTipsRewardView::LoadCallBack(int, int loaded_times) {
  // The grid and the button handlers are built on the first load only.
  if (loaded_times > 1) return;
  if (const UiConfig area = ui.FindPh("ph_award_list")) {
    rewardList.emplace();
    rewardList->show_null_data_cell = false;
    const auto view = rewardList->CreateCells({.cell_count = CELLS,
                                               .col = GRID_COLS,
                                               .row = GRID_ROWS,
                                               .w = area->w,
                                               .h = area->h,
                                               .ui_config = ui.Ph("ph_award_item")});
    if (view) {
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout("layout_award_tips").addChild(view, GRID_ZORDER);
    }
  }
  Fill();
  ui.OnClick("btn_ten_time", [this] { HitEggs(2); });
  ui.OnClick("btn_once_time", [this] { HitEggs(1); });
}

void CommonTipsRewardView::ReleaseCallBack() {
  rewardList.reset();
  // With kind 0, Fill leaves the title and button texts alone until SetRewardData names a kind.
  openType = 0;
}

void CommonTipsRewardView::Fill() {
  if (rewardList) {
    BaseGrid::Records records;
    // Of 12 prizes the first 10 are shown, under keys 0 to 9. An entry that is no object keeps its
    // place as an empty record, so the later prizes do not shift.
    for (size_t i = 0; i < reward_data.size() && i < CELLS; ++i)
      records[static_cast<int>(i)] =
          reward_data[i].IsObject() ? AnyValue(AwardEntry::ForCell(reward_data[i])) : AnyValue();
    rewardList->SetDataList(std::move(records));
  }
  if (!ui.Has("layout_award_tips") || openType <= 0) return;
  ui.Text("txt_title").setString(Language::Text("MerryChristmas", "AwardTitleTitle", openType));
  ui.Button("btn_once_time")
      .setTitleText(Language::Find("MerryChristmas", "AwardBtnTxt", openType, "once").value_or(""));
  ui.Button("btn_ten_time")
      .setTitleText(Language::Find("MerryChristmas", "AwardBtnTxt", openType, "ten").value_or(""));
}

}  // namespace ostrel
