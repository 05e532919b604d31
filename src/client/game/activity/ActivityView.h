#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/activity/ActivityData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One time window of the calendar: the activity's name picture, its state (over, open, to come), its level
// and its time.
class ActTypeRender : public RenderOf<ActivityRow> {
 public:
  // "003" over today, "005" open now, "004" still to come or not today.
  static std::string_view StateImage(const ActivityRow& row);

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override;
};

// The calendar of today's activities in two tabs (ids below 9000, and the others): the rows, and for the
// selected activity its description, its rewards and a join button. The rows are read again every 300 s.
class ActivityView : public XuiBaseView {
 public:
  static constexpr double LIST_REFRESH = 300;
  static constexpr FlushField<std::vector<std::string>> PARAM{"param"};

  ActivityView();
  ~ActivityView() override;

  const ListOf<ActTypeRender>* GetRowList() const { return rows_ ? &*rows_ : nullptr; }
  const ListOf<BaseCell>* GetRewardList() const { return rewards_ ? &*rewards_ : nullptr; }
  const std::optional<ActivityRow>& GetCurrentRow() const { return cur_row_; }
  int GetSelectedIndex() const { return selected_index_; }
  void OnClickJoinBtn();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void SetActTypeListData(int tab);
  void SelectActivityTypeCallback(BaseRender* item, int index);
  void FlushContentView();
  void SetRewardCellsData(int activity_id);
  void StartListTimer();

  int shown_tab_ = 1;
  std::optional<ActivityRow> cur_row_, last_row_;
  int selected_index_ = 1;
  bool first_open_ = true;
  Subscription list_timer_;
  std::optional<ListOf<ActTypeRender>> rows_;
  std::optional<ListOf<BaseCell>> rewards_;
  std::optional<Tabbar> tabs_;
};

}  // namespace ostrel
