#pragma once

// The controller of reincarnation: asks how many soul exchanges are left, sends the reincarnate and exchange
// requests and counts the red dot CanZhuansheng. The outcome of a request comes back as attribute changes of
// the main role.
//
//   Handlers   139/31 the soul exchanges left
//   Senders    139/33 ask for the exchanges left, 139/34 reincarnate or exchange

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/zhuansheng/ZhuanshengData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SCSoulExchangeCount;
enum class ZHUANSHEN_OPTYPE : uint8_t;

class ZhuangShengCtrl : public Singleton<ZhuangShengCtrl>, public BaseController {
 public:
  explicit ZhuangShengCtrl(CircleTable table = CircleTable::Load());
  ~ZhuangShengCtrl() override;

  ZhuanshengData& Data() { return *data_; }

  static void SendTurnReq(ZHUANSHEN_OPTYPE request_type);
  static void SendExchangeTurnTimeReq();
  static void OnGetExSoulCount();

  int GetRemindNum() const { return data_->GetZhuanshengRemind(); }

 private:
  void OnSendSoulExchangeCount(const SCSoulExchangeCount& message);

  std::unique_ptr<ZhuanshengData> data_;
  Subscription remind_;
};

}  // namespace ostrel
