#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/specialring/SpecialRingData.h"
#include "client/game/specialring/SpecialRingView.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct BagChange;
struct RoleAttrChange;

// The controller of the special rings: sends the activate-or-upgrade request of a slot and keeps the two slot
// reminds counted against the role's level, bound coins and ring material. The server answers with an
// equipment change, so the controller registers no message handler.
class SpecialRingCtrl : public BaseController, public Singleton<SpecialRingCtrl> {
 public:
  explicit SpecialRingCtrl(SpecialRingConfig config = SpecialRingConfig::Load());
  ~SpecialRingCtrl() override;

  SpecialRingData& Data() { return *data_; }
  SpecialRingView& View() { return *view_; }

  // 1 the left ring, 2 the right ring. The same request activates an empty slot and upgrades a worn ring.
  static void sendUpgradeMsg(int view_type);
  // 0 while the window cannot be shown to the role, else the stored value.
  int GetRemindNum(std::string_view remind_name) const;
  // Recounts both reminds from what the role holds now.
  void CheckRemind();

  // What the reminds are counted against: role level, bound coins, the bag count of the material, worn rings.
  static RingHoldings CurrentHoldings();

 private:
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void ItemCallBack(const BagChange& change);

  std::unique_ptr<SpecialRingData> data_;
  std::unique_ptr<SpecialRingView> view_;
  int unlock_level_ = 0;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
