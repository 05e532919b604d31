#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/office/OfficePosData.h"
#include "client/ports/ExploitPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SCTimesLeft;

// The office rank: the upgrade, exchange and count requests, the exchanges left, the red dot of an affordable
// upgrade, and the office titles for the scene's name boards.
class OfficePosCtrl : public BaseController, public ExploitPort, public Singleton<OfficePosCtrl> {
 public:
  static constexpr int OP_UPGRADE = 1;
  static constexpr int OP_EXCHANGE = 2;
  static constexpr int OP_TIMES_LEFT = 3;

  explicit OfficePosCtrl(OfficeTables tables = OfficeTables::Load());
  ~OfficePosCtrl() override;

  OfficePosData& Data() { return *data_; }

  void SendOfficeReq(int op_type);
  int GetOfficeUpgrade(std::string_view remind_name) const;

  std::optional<std::string> GetExploitTitleName(int exploit_level) const override;

 private:
  void OnTimesLeft(const SCTimesLeft& message);

  std::unique_ptr<OfficePosData> data_;
  std::vector<Subscription> subscriptions_;
  ExploitPort::Binding exploit_binding_{*this};
};

}  // namespace ostrel
