/*
 * Owns the hallow data and window and answers the remind manager's questions about the four tabs.
 * The constructor registers GetRemindNum under the names in TAB_REMINDS, whose order is the tab
 * order; TabOfRemind and RemindOfTab translate between the two, and the counts come from
 * HallowData.
 */
#include "client/game/hallow/HallowCtrl.h"

#include <array>

#include "client/game/common/RemindName.h"
#include "client/game/hallow/HallowView.h"
#include "client/manager/RemindManager.h"

namespace ostrel {
namespace {

constexpr std::array<std::string_view, 4> TAB_REMINDS{RemindName::GodWeapon, RemindName::GodEquip,
                                                      RemindName::GodAccessories, RemindName::BambooHat};

}  // namespace

HallowCtrl::HallowCtrl(EquipSynthesisConfig synthesis, HatUpgradeConfig hats)
    : Singleton(this, "HallowCtrl", OnDuplicate::TAKE_OVER, " Attempt to create a singleton twice !"),
      data_(std::make_unique<HallowData>(std::move(synthesis), std::move(hats))),
      view_(NewView<HallowView>()) {
  // Without a remind manager the data and window still exist, but no red dot is registered.
  if (RemindManager::Instance == nullptr) return;
  for (const std::string_view name : TAB_REMINDS) {
    reminds_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view remind_name) { return GetRemindNum(remind_name); }, name, true,
        REMIND_INTERVAL));
  }
}

HallowCtrl::~HallowCtrl() {
  // The subscriptions go first because their callbacks read data_ through GetRemindNum.
  reminds_.clear();
  view_.reset();
  data_.reset();
}

int HallowCtrl::TabOfRemind(std::string_view remind_name) {
  for (size_t k = 0; k < TAB_REMINDS.size(); ++k) {
    if (TAB_REMINDS[k] == remind_name) return static_cast<int>(k) + 1;
  }
  return 0;
}

std::string_view HallowCtrl::RemindOfTab(int tab) {
  // The range check precedes the cast, as tab 0 would otherwise become a huge index. Tab 3 reads
  // index 2.
  return tab >= 1 && tab <= 4 ? TAB_REMINDS[static_cast<size_t>(tab - 1)] : std::string_view();
}

int HallowCtrl::GetRemindNum(std::string_view remind_name) const {
  switch (TabOfRemind(remind_name)) {
    case 1:
      return data_->GetGodWeaponData();
    case 2:
      return data_->GetGodEquipData();
    case 3:
      return data_->GetGodAccessoriesData();
    case 4:
      return data_->GetBambooHatData();
    default:
      return 0;
  }
}

}  // namespace ostrel
