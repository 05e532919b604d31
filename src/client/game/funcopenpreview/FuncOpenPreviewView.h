#pragma once

#include <memory>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class FuncOpenPreviewCtrl;
class XLoadingBar;
struct PreviewRow;

// The preview window: the current preview's icon, name and text, and one button that claims it once the
// role has its claim level (opening its window, teleporting, flying its icon or, for preview 6, summoning),
// moving the chain on and starting the function's guide.
class FuncOpenPreviewView : public XuiBaseView {
 public:
  static constexpr int SUMMON_ID = 6;
  static constexpr int COUNTDOWN = 5;
  static constexpr double SUMMON_STEP_SECONDS = 0.1;
  static constexpr int SUMMON_START = 1, SUMMON_STEP = 3;
  static constexpr Size SUMMON_BAR_SIZE{330, 39};

  explicit FuncOpenPreviewView(FuncOpenPreviewCtrl& ctrl);

  void OnClickSure();
  bool IsSummoning() const { return isLoading; }
  int SummonPercent() const { return summon_percent_; }
  int SecondsLeft() const { return times; }
  // The summoning bar inside its frame; null before the first summoning.
  XLoadingBar* SummonBar() const { return summon_bar_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& params, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void CountDown();
  void Claim(const PreviewRow& row);
  void StartSummon(const PreviewRow& row);
  void FlyIcon(const PreviewRow& row);
  void ShowSummonBar(bool visible);

  FuncOpenPreviewCtrl& ctrl_;
  Subscription countdown_;
  Subscription summon_timer_;
  std::shared_ptr<XLoadingBar> summon_bar_;
  int times = 0;
  int summon_percent_ = 0;
  bool isLoading = false;
};

}  // namespace ostrel
