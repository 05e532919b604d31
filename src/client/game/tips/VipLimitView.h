#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/gameui/XuiBaseView.h"
#include "client/ports/TipsPort.h"

namespace ostrel {

// Tells the player that a service needs a VIP level and where it is offered without; the left button opens
// the VIP window, the right one runs the opener's action.
class VipLimitView : public XuiBaseView {
 public:
  static constexpr std::string_view PARAM_KEY = "param";
  static constexpr FlushField<VipLimitRequest> REQUEST{"request"};

  VipLimitView();

  const std::optional<VipLimitRequest>& GetRequest() const { return request_; }
  void OnClickLeft();
  void OnClickRight();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override { request_.reset(); }

 private:
  std::optional<VipLimitRequest> request_;
};

}  // namespace ostrel
