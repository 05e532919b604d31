#pragma once

#include <optional>

#include "client/game/openservicediscount/DisCountRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The revelry's daily discount: the gift on offer in the day's list with its price and a buy button, the
// day's painting and the time left. It sends nothing when it opens; it shows what the last discount block
// set. The buy sends the discount type alone: the server sells the gift on offer.
class ServerReverlryDiscount : public XuiBaseView {
 public:
  // The painting number of an event day; nothing for a day without one.
  static std::optional<int> PaintingOfDay(int day);

  ServerReverlryDiscount();

  const ListOf<DisCountRender>* GetList() const { return discount_list ? &*discount_list : nullptr; }
  void OnClickBuyBtn();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void UpdateRewardListData();
  void ChangeCommonBg(int day);
  void UpdateRemainTimeLab();

  std::optional<ListOf<DisCountRender>> discount_list;
  Subscription actTime_timer;
};

}  // namespace ostrel
