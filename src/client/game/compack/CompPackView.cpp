/*
 * Builds the window once its layout loads and then follows the download. Progress may arrive
 * through UpdateDownLoadProg before that: the numbers are stored first and drawn only while the
 * widgets exist. Whether the button works is asked of CompPackmanager, not worked out from those
 * numbers, and a click goes out through CompPackCtrl.
 */
#include "client/game/compack/CompPackView.h"

#include <fmt/format.h>

#include "client/game/common/CellItem.h"
#include "client/game/common/ViewName.h"
#include "client/game/compack/CompPackCtrl.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "client/manager/CompPackmanager.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double MEGABYTE = 1048576;
constexpr std::string_view LAYOUT = "layout_comp_pack";

// A total of 0, as before the first progress, gives 0 instead of a division by zero.
double Percent(int64_t downloaded, int64_t total) {
  return total > 0 ? static_cast<double>(downloaded) / static_cast<double>(total) * 100 : 0;
}

}  // namespace

CompPackView::CompPackView() : XuiBaseView(ViewName::CompPack) {
  texture_path_list = {"res/xui/comp_pack.png"};
  config_tab = {{"comp_pack_ui_cfg", "layout_comp_pack"}};
  is_any_click_close = true;
}

CompPackView::~CompPackView() = default;

// With 1048576 bytes to a megabyte, 78643200 of 157286400 bytes reads 50.00% and 75.00/150.00Mb.
std::string CompPackView::ProgressText(int64_t downloaded, int64_t total) {
  return fmt::format("{:.2f}%    {:.2f}/{:.2f}Mb", Percent(downloaded, total),
                     static_cast<double>(downloaded) / MEGABYTE, static_cast<double>(total) / MEGABYTE);
}

void CompPackView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1 || !ui.Has(LAYOUT)) return;
  ui.Text("lbl_progress").setVisible(false);
  awards_.emplace();
  if (const auto view = awards_->CreateView(
          ui.Ph("ph_award_list"), {.direction = ScrollDir::Horizontal, .ui_config = ui.Ph("ph_award_cell")}))
    ui.Layout(LAYOUT).addChild(view);
  awards_->SetItemsInterval(0);
  std::vector<AnyValue> cells;
  if (CompPackData::Instance != nullptr) {
    for (const CompPackAward& award : CompPackData::Instance->Cfg().awards) {
      if (cells.size() >= MAX_AWARDS) break;
      cells.emplace_back(CellItem{.item_id = award.id, .num = 1, .is_bind = award.bind != 0});
    }
  }
  awards_->SetDataList(cells);
  if (XLoadingBar* bar = ui.Find<XLoadingBar>("prog_down")) {
    bar_ = std::make_unique<ProgressBar>();
    bar_->SetView(*bar);
    bar_->SetPercent(0, false);
  }
  is_built_ = true;
  // Comes after is_built_ is set, or the call would store the kept progress and return without
  // drawing it.
  UpdateDownLoadProg(downloaded_, total_);
  ui.OnClick("btn_get_award", [this] { OnClickGetAward(); });
  FlushButtonState();
  // With the pack already on the device the kept progress may still be 0 of 0, which drew an empty
  // bar; this fills it.
  if (CompPackmanager::IsDownCompPack() && bar_) bar_->SetPercent(100, false);
}

// Progress that arrives after this is only stored, until the next load draws it.
void CompPackView::ReleaseCallBack() {
  awards_.reset();
  bar_.reset();
  is_built_ = false;
}

void CompPackView::FlushButtonState() {
  const bool complete = CompPackmanager::IsDownCompPack();
  ui.Button("btn_get_award").setEnabled(complete);
  ui.Image("img_loading").setVisible(!complete);
  ui.Image("img_loaded").setVisible(complete);
}

void CompPackView::UpdateDownLoadProg(int64_t downloaded, int64_t total) {
  downloaded_ = downloaded;
  total_ = total;
  if (!is_built_) return;
  XText& text = ui.Text("lbl_progress");
  if (!text.isVisible() && downloaded > 0) text.setVisible(true);
  text.setString(ProgressText(downloaded, total));
  if (bar_) bar_->SetPercent(Percent(downloaded, total), false);
  // Also true for 0 of 0, where the button still follows CompPackmanager.
  if (total <= downloaded) FlushButtonState();
}

void CompPackView::OnClickGetAward() {
  // Once the claim is saved, a click sends no further request.
  if (CompPackData::IsGetAward()) return;
  CompPackCtrl::SendGetAward();
}

}  // namespace ostrel
