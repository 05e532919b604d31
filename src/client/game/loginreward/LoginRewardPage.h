#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/welfare/WelfarePage.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

class AnimateSprite;
class XImage;

// One day of the seven-day strip: its picture and word, the claimed stamp, the selection effect.
class LoginRewardRender : public RenderOf<int> {
 public:
  void ShowSelected(bool selected);
  bool IsShownSelected() const { return selected_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::shared_ptr<AnimateSprite> effect_;
  bool selected_ = false;
};

// The seven-day login page of the welfare window: the strip of days, the shown day's big picture, number
// and gifts, the claim button and the login days.
class LoginRewardPage : public WelfarePage {
 public:
  LoginRewardPage();
  ~LoginRewardPage() override;

  void Build(WelfareView& view) override;
  void Refresh(WelfareView& view, const FlushParams& params) override;
  void Release() override;
  bool IsBuilt() const override { return built_; }

  // Shows a day; a day outside the table is replaced by the day shown before (day 1 at first).
  void SelectRewardIndex(int day);
  void OnClickReceive();
  int GetShownDay() const { return shown_day_; }
  const std::vector<std::unique_ptr<LoginRewardRender>>& GetDayItems() const { return days_; }
  const std::map<int, BaseCell>& GetCells() const { return cells_; }
  const NumberBar* GetDayNumber() const { return day_number_ ? &*day_number_ : nullptr; }

 private:
  void CreateEveryDayReward();
  void OnFlushBtnState();
  void SetDayNumber();

  bool built_ = false;
  WelfareView* view_ = nullptr;
  int shown_day_ = 0;
  std::vector<std::unique_ptr<LoginRewardRender>> days_;
  std::map<int, std::shared_ptr<XImage>> big_pictures_;
  std::map<int, BaseCell> cells_;
  std::optional<NumberBar> day_number_;
};

}  // namespace ostrel
