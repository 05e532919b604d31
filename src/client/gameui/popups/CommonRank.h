#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

using RankRow = std::vector<std::string>;  // A text for each of the four columns.

// One row of the rank list. The first three show a medal in place of their first column.
class RankListRender : public RenderOf<RankRow> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// A ranking in four columns, with the player's own rank and a target line below it. Every feature that shows
// one keeps its own. Open it first: the setters do nothing while it is not built.
class CommonRank : public XuiBaseView {
 public:
  CommonRank();

  void SetRankDataList(const std::vector<RankRow>& rows);
  void SetRankNameTitle(const std::vector<std::string>& titles);  // Ignored unless there are four.
  void SetRankMyRankingTitle(int rank);
  void SetRankMyTargetTitle(const std::vector<std::string>& parts);  // Ignored unless there are two.

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override { rank_list_.reset(); }

 private:
  std::optional<ListOf<RankListRender>> rank_list_;
};

}  // namespace ostrel
