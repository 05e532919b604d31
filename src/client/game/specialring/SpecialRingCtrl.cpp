/*
 * Links the role, the bag and the remind manager to the ring store. A recount starts at login, on
 * a change of level or bound coins, or on a change of the material item; it gathers the holdings
 * afresh, lets the store count both slots and then calls DoRemind for both names. The counting
 * function registered with the manager answers from the stored values through GetRemindNum.
 */
#include "client/game/specialring/SpecialRingCtrl.h"

#include "client/config/ConfigManager.h"
#include "client/config/Exports.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "protocolcommon/ObjAttr.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/EquipPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
namespace {

// Read once, at construction. Without a configuration manager or a "SpecialRing" row it is 0,
// which leaves the reminds without a level limit.
int UnlockLevel() {
  if (ConfigManager::Instance == nullptr) return 0;
  const auto rows = LoadFunOpenList();
  const auto found = rows.find("SpecialRing");
  return found == rows.end() ? 0 : found->second.trigger_click_level;
}

// Gives 0 for a slot that holds no ItemRecord, the value that SpecialRingData takes as an empty
// slot.
int WornRingId(int slot) {
  const AnyValue worn = EquipPort::Get().GetGridData(slot);
  const auto* record = worn.As<ItemRecord>();
  return record != nullptr ? record->item_id : 0;
}

}  // namespace

SpecialRingCtrl::SpecialRingCtrl(SpecialRingConfig config)
    : Singleton(this, "SpecialRingCtrl"),
      data_(std::make_unique<SpecialRingData>(std::move(config))),
      view_(NewView<SpecialRingView>()),
      unlock_level_(UnlockLevel()) {
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { CheckRemind(); });
  subscriptions_.push_back(
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
  subscriptions_.push_back(
      EquipmentBag::Get().NotifyDataChangeCallBack([this](const BagChange& change) { ItemCallBack(change); }));
  if (RemindManager::Instance != nullptr) {
    const auto count = [this](std::string_view name) { return GetRemindNum(name); };
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(count, RemindName::SpecialRing1));
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(count, RemindName::SpecialRing2));
  }
}

SpecialRingCtrl::~SpecialRingCtrl() {
  // The window goes before the store, because it reads the store through
  // SpecialRingData::Instance.
  view_.reset();
  data_.reset();
}

void SpecialRingCtrl::sendUpgradeMsg(int view_type) {
  CSSpecialRingUpLevel{.viewType = static_cast<uint8_t>(view_type)}.EncodeAndSend();
}

int SpecialRingCtrl::GetRemindNum(std::string_view remind_name) const {
  // Only the answer is 0 here; the stored value stays and counts again once the window can be
  // shown.
  if (ViewManager::Instance == nullptr || !ViewManager::Instance->CanShowUi(ViewName::SpecialRing)) return 0;
  return data_->GetRemindNum(remind_name);
}

RingHoldings SpecialRingCtrl::CurrentHoldings() {
  RingHoldings holdings{.level = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL)),
                        .bind_coin = static_cast<int64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN)),
                        .worn = {WornRingId(EquipIndex::SpecialRing), WornRingId(EquipIndex::SpecialRingR)}};
  // The material may lie in several stacks, so they are added up: 30 and 12 give 42.
  for (const auto& [index, record] : EquipmentBag::Get().GetBagItemDataList()) {
    if (record.item_id == SpecialRingConfig::MATERIAL_ITEM_ID) holdings.material += record.num;
  }
  return holdings;
}

void SpecialRingCtrl::CheckRemind() {
  const int profession = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
  // True means counted, not changed, so DoRemind also runs when both values stayed the same. Below
  // the unlock level nothing was counted and the manager is left alone.
  if (!data_->CanActivation(CurrentHoldings(), profession, unlock_level_)) return;
  if (RemindManager::Instance == nullptr) return;
  RemindManager::Instance->DoRemind(RemindName::SpecialRing1);
  RemindManager::Instance->DoRemind(RemindName::SpecialRing2);
}

void SpecialRingCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::CREATURE_LEVEL || change.slot == OBJ_ATTR::ACTOR_BIND_COIN) CheckRemind();
}

void SpecialRingCtrl::ItemCallBack(const BagChange& change) {
  if (change.item_id == SpecialRingConfig::MATERIAL_ITEM_ID) CheckRemind();
}

}  // namespace ostrel
