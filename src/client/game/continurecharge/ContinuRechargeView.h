#pragma once

#include <optional>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/RewardCellRow.h"
#include "client/gameui/widgets/Tabbar.h"
#include "protocolcommon/records/ActivityBlocks.h"
#include "engine/base/Json.h"

namespace ostrel {

// A day package of the selected grade: its state; the row's index is its place in the grade.
struct ContinuDayState {
  ContinueRechargeDrawType state = ContinueRechargeDrawType::NotDraw;
};

class RechargeAwardRender : public RenderOf<ContinuDayState> {
 public:
  static constexpr int AWARD_CELLS = 5;

  RechargeAwardRender() { IsShowSelectEffect(false); }
  void OnClickDraw() const;
  const BaseCell* GetAwardCell(int index) const { return awards_.GetCell(index); }
  bool IsGlowing() const { return glow_.IsShown(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<NumberBar> amount_;
  RewardCellRow awards_;
  ButtonGlow glow_;
  bool can_draw_ = false;
};

// The continuous-recharge window: a tab per grade, a row per day package, the days recharged at the
// selected grade, the time left and a showcase item.
class ContinuRechargeView : public XuiBaseView {
 public:
  ContinuRechargeView();
  ~ContinuRechargeView() override;

  static Json Config();
  static int GradeCount();
  // The days on which the grade's amount was recharged: the most days of a package the server marks reached.
  static int RechargedDays(int grade);

  int GetCurGrade() const { return cur_grade_; }
  void UpdateTimeLab(double seconds);
  const ListOf<RechargeAwardRender>* GetList() const { return list_ ? &*list_ : nullptr; }
  Tabbar* GetTabs() { return tabs_ ? &*tabs_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowGrade(int grade);
  void ShowRechargeCount();

  int cur_grade_ = 1;
  std::optional<Tabbar> tabs_;
  std::optional<ListOf<RechargeAwardRender>> list_;
  std::optional<BaseCell> show_cell_;
};

}  // namespace ostrel
