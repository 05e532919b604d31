#pragma once

// The controller of inner strength: sends the upgrade request and keeps its reminder, which the remind manager
// re-evaluates on its own period and the controller at once when the maximum inner power changes. The
// server's answer is a change of the role's attributes, so no message is handled here.
//
//   Senders    137/1 raise the inner-strength level

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/inner/InnerData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct RoleAttrChange;

class InnerCtrl : public BaseController, public Singleton<InnerCtrl> {
 public:
  explicit InnerCtrl(std::map<int, InnerLevelRow> levels = InnerData::Load());
  ~InnerCtrl() override;

  InnerData& Data() { return *data_; }

  static void SendInnerUpReq();
  int GetRemindNum(std::string_view remind_name) const;

 private:
  void RoleDataChangeCallback(const RoleAttrChange& change);

  std::unique_ptr<InnerData> data_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
