/*
 * Shows a titled grid of awards with a confirm button that closes the window. SetPagodaData keeps
 * the awards and title whether or not the window is open; an open window is refilled at once, and
 * otherwise the Fill at the end of LoadCallBack draws what was kept.
 */
#include "client/game/celebrate/CelebrateCommonTipsView.h"

#include "client/config/Language.h"
#include "client/game/eventkit/AwardEntry.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int GRID_ZORDER = 100;
constexpr int GRID_COLS = 4;
constexpr int GRID_ROWS = 2;

}  // namespace

CelebrateCommonTipsView::CelebrateCommonTipsView() {
  texture_path_list = {"res/xui/gongchengwar2.png"};
  config_tab = {{"common_reward_tips_ui_cfg", "layout_pagoda_window"}};
}

void CelebrateCommonTipsView::SetPagodaData(std::vector<Json> data, std::string title) {
  pagoda_data_ = std::move(data);
  tit_name_ = std::move(title);
  if (IsOpen()) Fill();
}

void CelebrateCommonTipsView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  // Without this placeholder grid_ stays empty, and the window still shows its title and a working
  // button.
  if (const UiConfig area = ui.FindPh("ph_pagoda_list")) {
    grid_.emplace();
    const auto view = grid_->CreateCells({.cell_count = CELLS,
                                          .col = GRID_COLS,
                                          .row = GRID_ROWS,
                                          .w = area->w,
                                          .h = area->h,
                                          .ui_config = ui.Ph("ph_pagoda_item")});
    if (view) {
      // Anchoring at the corner makes the placeholder's x and y the grid's corner, not its centre.
      view->setAnchorPoint(0, 0);
      view->setPosition(area->x, area->y);
      ui.Layout("layout_pagoda_window").addChild(view, GRID_ZORDER);
    }
  }
  ui.OnClick("btn_confirm", [this] { Close(); });
  Fill();
}

void CelebrateCommonTipsView::Fill() {
  // Returns while the layout has no title node; the data stays stored for a later Fill.
  if (!ui.Has("txt_pagoda_title")) return;
  ui.Text("txt_pagoda_title").setString(tit_name_);
  ui.Button("btn_confirm").setTitleText(Language::Text("Common", "Confirm"));
  if (!grid_) return;
  BaseGrid::Records records;
  // Awards beyond CELLS are dropped. Three awards give the keys 0, 1 and 2, and the other cells
  // get no record.
  for (size_t i = 0; i < pagoda_data_.size() && i < CELLS; ++i)
    records[static_cast<int>(i)] = AwardEntry::ForCell(pagoda_data_[i]);
  grid_->SetDataList(std::move(records));
}

}  // namespace ostrel
