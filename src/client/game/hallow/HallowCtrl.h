#pragma once

// The controller of the hallow window: owns the window and its data and registers the red dots of its four
// tabs, which the remind manager re-evaluates by itself. It handles no messages: the synthesis goes through
// the item-synthesis controller and the bamboo hat through the special-slot controller.

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/hallow/HallowData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class HallowView;

class HallowCtrl : public BaseController, public Singleton<HallowCtrl> {
 public:
  // The remind manager lowers this by one a pass and re-evaluates at 0 or below.
  static constexpr double REMIND_INTERVAL = 0.1;

  explicit HallowCtrl(EquipSynthesisConfig synthesis = EquipSynthesisConfig::Load(),
                      HatUpgradeConfig hats = HatUpgradeConfig::Load());
  ~HallowCtrl() override;

  HallowData& Data() { return *data_; }
  HallowView& View() { return *view_; }

  // The count of one of the four tab red dots; 0 for any other name.
  int GetRemindNum(std::string_view remind_name) const;
  // The tab (1 to 4) whose red dot a remind name is; 0 for another name.
  static int TabOfRemind(std::string_view remind_name);
  static std::string_view RemindOfTab(int tab);

 private:
  std::unique_ptr<HallowData> data_;
  std::unique_ptr<HallowView> view_;
  std::vector<Subscription> reminds_;
};

}  // namespace ostrel
