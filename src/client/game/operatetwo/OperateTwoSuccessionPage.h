#pragma once

#include <optional>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoCell.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/Tabbar.h"

namespace ostrel {

class ClaimButtonLook;

// One day of a continuous-recharge grade: the grade, the day (from 1) and its flag as the server sent it.
struct SuccessionDay {
  int grade = 0;
  int day = 0;
  int flag = 0;
};

// A day's row: the grade's amount, the day, its rewards and the claim button or the claimed stamp.
class SuccessionRechargeRender : public RenderOf<SuccessionDay> {
 public:
  SuccessionRechargeRender();
  ~SuccessionRechargeRender() override;

  const NumberBar* GetNeedDigits() const { return need_.get(); }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::optional<OperateActTwoCellRow> awards_;
  std::unique_ptr<ClaimButtonLook> look_;
  std::unique_ptr<NumberBar> need_;  // The grade's ingots a day, in digit pictures.
};

// The continuous recharge: a tab per grade with its red dot, a row per day the server sent for the selected
// grade, and the counter.
class OperateTwoSuccessionPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  // The grade selected in the grade strip; 0 before the strip is made.
  int SelectedGrade() const;
  ListOf<SuccessionRechargeRender>* GetList() { return list_ ? &*list_ : nullptr; }
  Tabbar* GetGrades() { return grades_ ? &*grades_ : nullptr; }

 private:
  void Make(const UiNodes& ui);
  void FillDays();

  std::optional<Tabbar> grades_;
  std::optional<ListOf<SuccessionRechargeRender>> list_;
};

}  // namespace ostrel
