#pragma once

// The open-server discount: asks for the offer at every login and every opening of its window, buys the next
// pack, and gives the main screen's icon the picture of the open-server day.
//
//   Handlers   139/82 the offer (show index and end time) or the index after a purchase
//   Senders    139/81 ask for the offer, buy a pack

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/openservicediscount/OpenServiceDisCountData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class OpenServiceDisCountView;

class OpenServiceDisCountCtrl : public BaseController, public Singleton<OpenServiceDisCountCtrl> {
 public:
  static constexpr int GET_INFO = 1;
  static constexpr int BUY_ITEM = 2;
  // The main-screen icon that opens the window.
  static constexpr std::string_view ICON_CODE = "71";

  explicit OpenServiceDisCountCtrl(OpenServerDiscountCfg cfg = OpenServerDiscountCfg::Load());
  ~OpenServiceDisCountCtrl() override;

  OpenServiceDisCountData& Data() { return *data_; }
  OpenServiceDisCountView& View() { return *view_; }

  static void OnCSReqOpenServiceDisCountInfo(int op_type, int index);
  static void BuyItemsBuyIndex(int index);
  // The icon's picture code on an open-server day.
  static std::string_view IconCodeOfDay(int day);

  void OnSCOpenServiceDisCountInfo(const SCOpenServiceDisCountInfo& protocol);

 private:
  void LoginCallBack();
  void PassDayCallBack();
  static void FlushIconPos();

  std::unique_ptr<OpenServiceDisCountView> view_;
  std::unique_ptr<OpenServiceDisCountData> data_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
