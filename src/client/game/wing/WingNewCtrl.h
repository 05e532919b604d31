#pragma once

// The controller of the wings: asks for the wings' level and experience whenever the main role arrives, keeps
// them, sends one feeding at a time and counts the red dot Wing. It owns the wing window.
//
//   Handlers   66/1 the wings, 66/2 the wings after a feeding
//   Senders    66/1 ask for the wings, 66/2 feed them

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/wing/WingNewData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class WingNewView;
class XuiBaseView;
struct ItemChange;
struct SCWingViewOpen;
struct SCWingUpgrade;

class WingNewCtrl : public Singleton<WingNewCtrl>, public BaseController {
 public:
  explicit WingNewCtrl(WingTable table = WingTable::Load());
  ~WingNewCtrl() override;

  WingNewData& Data() { return *data_; }
  WingNewView& View();

  static void SendWingOpen();
  // 1 pays the missing materials with ingots.
  static void SendWingUpgrade(int use_gold);

  void DoRemind();
  int GetRemindNum() const;

 private:
  void GetWingInfo() { SendWingOpen(); }
  void OnWingOpen(const SCWingViewOpen& message);
  void OnWingUpgrade(const SCWingUpgrade& message);
  void ItemDataChangeCallback(const ItemChange& change);

  std::unique_ptr<WingNewData> data_;
  std::unique_ptr<XuiBaseView> view_;
  Subscription remind_;
  Subscription bag_listener_;
};

}  // namespace ostrel
