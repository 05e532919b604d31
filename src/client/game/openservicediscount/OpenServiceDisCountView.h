#pragma once

#include <optional>

#include "client/game/openservicediscount/DisCountRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The open-server discount's window: the next pack's gifts, its price and position, a buy button and the
// countdown to the end of the offer. Once today's last pack is bought it shows that pack as bought.
class OpenServiceDisCountView : public XuiBaseView {
 public:
  // The time left as the other event countdowns tell it: whole days, then the hours of the last day.
  struct Countdown {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
  };
  static Countdown SplitRemainTime(double seconds_left);

  OpenServiceDisCountView();

  const ListOf<DisCountRender>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void FillList();
  void ShowCountdown();
  void OnClickBuy();

  std::optional<ListOf<DisCountRender>> list_;
  Subscription countdown_;
};

}  // namespace ostrel
