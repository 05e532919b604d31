#pragma once

#include <memory>
#include <optional>

#include "client/game/limittimeshop/CHighestGradeCell.h"
#include "client/game/limittimeshop/LimitTimeShopItemRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/GridScroll.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;

// The flash sale's window: the goods in two columns, the time left of the sale and to the next free renewal
// of the goods, the paid renewal and a row of showcase items. A tick each second, from the build to the
// release, redraws both countdowns from the server clock and asks for the goods when the free renewal is due.
class LimitTimeShopView : public XuiBaseView {
 public:
  static constexpr int COLUMNS = 2;
  static constexpr double ROW_GAP = 110;

  LimitTimeShopView();
  ~LimitTimeShopView() override;

  const GridScrollOf<LimitTimeShopItemRender>* GetGoodsList() const { return goods_ ? &*goods_ : nullptr; }
  Alert* GetRefreshAlert() const { return refresh_alert_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void Tick();
  void OnClickRefresh();

  std::optional<GridScrollOf<LimitTimeShopItemRender>> goods_;
  std::optional<ListOf<CHighestGradeCell>> showcase_;
  std::unique_ptr<Alert> refresh_alert_;
  Subscription tick_;
};

}  // namespace ostrel
