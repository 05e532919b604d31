#pragma once

// The controller of the special slots: sends the activation and upgrade requests (of the four slot pages and
// of the bamboo hat) and the office request, records the upgrade results, and keeps the four slot reminders
// counted against the role's level, worn equipment and currencies.
//
//   Handlers   139/145 an upgrade result
//   Senders    139/45 activate or upgrade a special item, 139/175 the office badge

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/compose/ComposeData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ComposeView;
struct RoleAttrChange;

class ComposeCtrl : public BaseController, public Singleton<ComposeCtrl> {
 public:
  explicit ComposeCtrl(ComposeTables tables = ComposeTables::Load());
  ~ComposeCtrl() override;

  ComposeData& Data() { return *data_; }
  ComposeView& View() { return *view_; }

  static void SendForgingEquipReq(int equip_type);
  static void SendGovernmentPostReq(int information_id);

  // Re-evaluates the four slot reminders, in page order.
  void DoComposeRemind();
  // The count of one of the four reminders.
  int GetRemindSign(std::string_view remind_name) const;

  void OnEuipmentUpgradeResult(const SCEuipmentUpgradeResult& msg);

 private:
  void RoleAttrChanged(const RoleAttrChange& change);

  std::unique_ptr<ComposeData> data_;
  std::unique_ptr<ComposeView> view_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
