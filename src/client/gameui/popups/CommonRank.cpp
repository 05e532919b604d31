/*
 * Shows a ranking in a modal window, with a medal on the leading rows. LoadCallBack creates the
 * list, and until then the setters drop what they are given, so callers must fill the window after
 * it has loaded. Rows reach RankListRender through the list, while titles, own rank and target go
 * straight into the window's labels.
 */
#include "client/gameui/popups/CommonRank.h"

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"

namespace ostrel {
namespace {

constexpr size_t COLUMN_COUNT = 4;
constexpr size_t TARGET_PART_COUNT = 2;
constexpr int MEDAL_COUNT = 3;
constexpr double ROW_GAP = 2;
constexpr int LIST_ZORDER = 150;

// Writes the texts into the labels named `prefix` and 1, 2 and so on.
void SetNumberedTexts(const NodeMap& nodes, std::string_view prefix, const std::vector<std::string>& texts) {
  // Labels count from 1, so texts[0] goes into "lab_title1" for the prefix "lab_title".
  for (size_t i = 0; i < texts.size(); ++i)
    nodes.Text(fmt::format("{}{}", prefix, i + 1)).setString(texts[i]);
}

}  // namespace

void RankListRender::OnFlush() {
  const RankRow* row = Data();
  // A row without exactly four texts is skipped before a label is touched.
  if (row == nullptr || row->size() != COLUMN_COUNT) return;
  // Index 2 loads the picture "002" and hides the first label, which the medal replaces; index 4
  // hides the medal and shows that label.
  const bool has_medal = GetIndex() <= MEDAL_COUNT;
  XImage& medal = ui.Image("img_rank_num");
  medal.setVisible(has_medal);
  if (has_medal) medal.loadTexture(ResPath::GetCommonRank(fmt::format("00{}", GetIndex())));
  ui.Text("lab_role_info1").setVisible(!has_medal);
  SetNumberedTexts(ui, "lab_role_info", *row);
}

CommonRank::CommonRank() {
  config_tab = {{"common_rank_ui_cfg", "layout_common_rank"}};
  texture_path_list = {"res/xui/common_rank.png", "res/xui/common.png"};
  is_async_load = false;
  is_modal = true;
  zorder = COMMON_CONSTS::PANEL_MAX_ZORDER;
}

void CommonRank::SetRankDataList(const std::vector<RankRow>& rows) {
  if (rank_list_) rank_list_->SetDataList(rows);
}

void CommonRank::SetRankNameTitle(const std::vector<std::string>& titles) {
  if (rank_list_ && titles.size() == COLUMN_COUNT) SetNumberedTexts(ui, "lab_title", titles);
}

void CommonRank::SetRankMyRankingTitle(int rank) {
  if (rank_list_) ui.Text("lab_my_rank").setString(std::to_string(rank));
}

void CommonRank::SetRankMyTargetTitle(const std::vector<std::string>& parts) {
  if (rank_list_ && parts.size() == TARGET_PART_COUNT) SetNumberedTexts(ui, "lab_common", parts);
}

void CommonRank::LoadCallBack(int, int) {
  // A repeated load keeps the existing list and its rows instead of adding a second view.
  if (rank_list_) return;
  const auto view =
      rank_list_.emplace().CreateView(ui.Ph("ph_total_rank_list"), {.ui_config = ui.Ph("ph_alone_rank")});
  view->setAnchorPoint(0, 0);
  rank_list_->SetItemsInterval(ROW_GAP);
  rank_list_->SetJumpDirection(ListView::Top);
  rank_list_->SelectIndex(1);
  ui.Layout("layout_rank").addChild(view, LIST_ZORDER);
}

}  // namespace ostrel
