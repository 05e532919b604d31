#pragma once

#include <optional>

#include "client/game/rankinglist/RankingListData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

// One row of a ranking at its list position: the first three crowned and coloured, even rows striped, a
// filler row empty. A tap opens the role menu, except on a filler and on the player's own row.
class RankingRender : public RenderOf<RankingRow> {
 public:
  // What the value column shows for a row of a ranking type.
  static std::string ValueText(const RankingRow& row);

  void OnClick() override;

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The ranking window: six tabs (level, combat power, wings and one per profession), the player's own place
// and the tab's rows, 50 at least.
class RankingListView : public XuiBaseView {
 public:
  static constexpr int TAB_COUNT = 6;

  RankingListView();

  const ListOf<RankingRender>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  std::optional<ListOf<RankingRender>> list_;
  std::optional<Tabbar> tabs_;
};

}  // namespace ostrel
