#pragma once

// The flash sale: keeps the server's state and goods, whenever they come (the server tells them unasked when
// a sale starts), re-tests the main-screen icon when they change, and closes the window when the sale ends.
//
//   Handlers   139/88 the goods and the next free refresh, 139/89 the sale's end and state
//   Senders    139/87 ask for the goods, buy, refresh for ingots

#include <memory>
#include <optional>

#include "client/game/common/BaseController.h"
#include "client/game/limittimeshop/LimitTimeShopData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class LimitTimeShopView;

class LimitTimeShopCtrl : public BaseController, public Singleton<LimitTimeShopCtrl> {
 public:
  static constexpr int ASK = 1;
  static constexpr int BUY = 2;
  static constexpr int REFRESH = 3;

  explicit LimitTimeShopCtrl(FlashsaleConfig cfg = FlashsaleConfig::Load());
  ~LimitTimeShopCtrl() override;

  LimitTimeShopData& Data() { return *data_; }
  LimitTimeShopView& View() { return *view_; }

  static void OnReqLimitShop(int type, std::optional<int> index = std::nullopt);
  void OnSCLimitShopState(const SCLimitShopState& protocol);
  void OnSCLimitShopInfo(const SCLimitShopInfo& protocol);
  static void FlushIconPos();

 private:
  std::unique_ptr<LimitTimeShopView> view_;
  std::unique_ptr<LimitTimeShopData> data_;
  FeatureIconLink icon_link_;
};

}  // namespace ostrel
