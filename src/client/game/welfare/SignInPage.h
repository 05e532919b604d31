#pragma once

#include <optional>

#include "client/game/welfare/SignInRender.h"
#include "client/game/welfare/WelfarePage.h"
#include "client/gameui/Alert.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

// The daily sign-in page: the month as a grid of day cells, five to a row. Today is signed with a tap, a
// missed day is made up (free while the VIP grade's allowance lasts, then for ingots after a confirm), the
// other days show their reward.
class SignInPage : public WelfarePage {
 public:
  static constexpr int COLUMNS = 5;

  void Build(WelfareView& view) override;
  void Refresh(WelfareView& view, const FlushParams& params) override;
  void Release() override;
  bool IsBuilt() const override { return built_; }

  const GridOf<SignInRender>* GetGrid() const { return grid_ ? &*grid_ : nullptr; }
  // The paid make-up's confirm, once it was first needed.
  Alert* GetAlert() { return alert_ ? &*alert_ : nullptr; }
  // What a tap on a day does.
  void OnClickDay(const SignInDay& day);
  // The rows a month of so many days takes.
  static int Rows(int days) { return (days + COLUMNS - 1) / COLUMNS; }

 private:
  void LayOut(WelfareView& view, int days);

  bool built_ = false;
  int laid_days_ = 0;
  std::optional<GridOf<SignInRender>> grid_;
  std::optional<NumberBar> month_digits_;
  std::optional<OwnedView<Alert>> alert_;
};

}  // namespace ostrel
