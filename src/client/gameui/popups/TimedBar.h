#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A bar below the screen's centre that fills over a given time and then closes itself. Open it first, then
// give it its time.
class TimedBar : public XuiBaseView {
 public:
  using ShowCallback = std::function<void(bool is_shown)>;

  // The bar is full this long before its time is over.
  static constexpr double LEAD_SECONDS = 0.2;

  // Fills the bar anew. With no more than LEAD_SECONDS it is full at once, and stays until it is closed.
  void SetGatherTime(double seconds);
  void SetTipString(std::string text);
  // Hears of an opening, and of the next close, after which it is dropped.
  void SetShowCallback(ShowCallback callback) { special_callback_ = std::move(callback); }

 protected:
  // A nine-slice, centred but for its lift.
  struct Slice {
    std::string path;
    Size size;
    Rect caps;
    double lift = 0;
  };

  // Makes the background, the bar and the tip around `offset` from the screen's centre; answers their parent.
  NodePtr CreateBar(Vec2 offset, const Slice& background, const Slice& fill);

  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

  std::optional<ProgressBar> progress_;
  std::shared_ptr<XText> tip_text_;

 private:
  ShowCallback special_callback_;
};

// Shows how long the main role goes on gathering. The main screen owns it.
class GatherBar : public TimedBar, public Singleton<GatherBar> {
 public:
  GatherBar() : Singleton(this, "GatherBar") {}

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
};

// Shows the period of an activity's repeated reward. UiInstanceMgr owns it.
class RewardBar : public TimedBar {
 protected:
  void LoadCallBack(int index, int loaded_times) override;
};

}  // namespace ostrel
