/*
 * Fills two result windows, one for a tower defence and one for the checkpoint dungeon. Both
 * follow the same path: the caller stores a result in data_, LoadCallBack builds the widgets,
 * OnFlush copies the result into them, closing drops the result and releasing drops the widgets.
 * Data and widgets thus live for different spans, and OnFlush has to cope with either being
 * absent.
 */
#include "client/game/tafang/FubenResultViews.h"

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/fuben/FubenCtrl.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// The digits prefix selects the set of digit pictures. If the layout has no such placeholder, the
// bar is still made and stays at its default position.
std::unique_ptr<NumberBar> MakeBar(UiNodes& ui, std::string_view place, std::string_view digits) {
  auto bar = std::make_unique<NumberBar>();
  bar->SetRootPath(ResPath::GetFightResPath(std::string(digits)));
  if (const UiConfig where = ui.FindPh(place)) bar->SetPosition(where->x, where->y);
  ui.Layout("layout_tf_result").addChild(bar->GetView());
  return bar;
}

}  // namespace

// The tower-defence result.

TafangResultView::TafangResultView() {
  texture_path_list = {"res/xui/fuben.png"};
  config_tab = {{"fuben_child_view_ui_cfg", "layout_result_frame", {0}},
                {"fuben_child_view_ui_cfg", "layout_tf_result", {0}}};
  is_modal = true;
  is_any_click_close = false;
}

TafangResultView::~TafangResultView() = default;

void TafangResultView::LoadCallBack(int, int) {
  gained_ = MakeBar(ui, "ph_gained", "g_");
  missed_ = MakeBar(ui, "ph_missed", "r_");
  ui.OnClick("layout_btn_ok", [this] { OnClickOk(); });
}

void TafangResultView::OnFlush(const FlushParams&, int) {
  // A flush may come before a result is set or after the widgets are released; it then changes
  // nothing.
  if (!data_ || !gained_ || !missed_) return;
  // The cast drops the fraction: 1500.9 is shown as 1500.
  gained_->SetNumber(static_cast<int64_t>(data_->param_1));
  missed_->SetNumber(static_cast<int64_t>(data_->param_2));
}

void TafangResultView::OnClickOk() {
  // The request names the dungeon that the data holds at the moment of the click. The window
  // closes even if there is no controller to ask.
  if (FubenCtrl::Instance != nullptr)
    FubenCtrl::Instance->OutFubenReq(FubenCtrl::Instance->Data().GetFubenId());
  Close();
}

void TafangResultView::CloseCallBack() {
  data_.reset();
}

void TafangResultView::ReleaseCallBack() {
  gained_.reset();
  missed_.reset();
}

// The checkpoint result.

StrengthResultView::StrengthResultView() {
  texture_path_list = {"res/xui/fuben.png"};
  config_tab = {{"fuben_child_view_ui_cfg", "layout_result_frame", {0}},
                {"fuben_child_view_ui_cfg", "layout_strength_award", {0}},
                {"fuben_child_view_ui_cfg", "layout_strength_success_title", {0}, false},
                {"fuben_child_view_ui_cfg", "layout_strength_fail_title", {0}, false}};
  is_modal = true;
  is_any_click_close = true;
}

StrengthResultView::~StrengthResultView() = default;

void StrengthResultView::LoadCallBack(int, int) {
  cell_ = std::make_unique<BaseCell>();
  cell_->SetCellBg(ResPath::GetCommon("cell_102"));
  if (const UiConfig where = ui.FindPh("ph_cell_1")) cell_->SetPosition(where->x, where->y);
  ui.Layout("layout_strength_award").addChild(cell_->GetView());
  ui.OnClick("layout_btn_ok", [this] { Close(); });
}

void StrengthResultView::OpenCallBack() {
  Flush();
}

void StrengthResultView::OnFlush(const FlushParams&, int) {
  // Without a result the defaults apply: the failure title, level 0 and no reward.
  const StrengthResult shown = data_.value_or(StrengthResult{});
  const bool success = shown.result == static_cast<int>(STRENFTH_FB_STATE::ALL_SUCCESS);
  ui.Layout("layout_strength_success_title").setVisible(success);
  ui.Layout("layout_strength_fail_title").setVisible(!success);
  ui.Text("lbl_level_num").setString(std::to_string(shown.level_num) + Language::Text("Fuben", "LevelStr"));
  if (!cell_) return;
  // A reward with a count of 0 is treated like none. The cell is then only hidden and keeps its
  // former item, so visibility must be set on every flush.
  const bool has_award = shown.award && shown.award->num > 0;
  cell_->SetVisible(has_award);
  if (has_award) cell_->SetData(*shown.award);
}

void StrengthResultView::CloseCallBack() {
  data_.reset();
}

void StrengthResultView::ReleaseCallBack() {
  cell_.reset();
}

}  // namespace ostrel
