/*
 * Connects the god-equipment data and window to the server, the bag and the reminder system.
 * Server messages are written into the data object; advance levels and item configurations that
 * arrive also flush the window. Bag changes are filtered by material before the red dot is counted
 * again, and that count comes back through ChangeRemindNum into the data.
 */
#include "client/game/godequip/GodEquipCtrl.h"

#include "client/game/bag/ItemEnums.h"
#include "client/game/common/RemindName.h"
#include "client/game/equipment/EquipmentBag.h"
#include "client/game/godequip/GodEquipView.h"
#include "client/manager/RemindManager.h"
#include "client/ports/ItemPort.h"

namespace ostrel {

// The callbacks capture `this` and use data_ and view_, so they are registered only in the body,
// once both exist.
GodEquipCtrl::GodEquipCtrl(GodEquipConfig config)
    : Singleton(this, "GodEquipCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<GodEquipData>(std::move(config))),
      view_(NewView<GodEquipView>()) {
  RegisterProtocol<SCGodEquipstrengthenInfo>(&GodEquipCtrl::OnGodEquipstrengthenInfo);
  RegisterProtocol<SCGodEquipsAdvancedInfo>(&GodEquipCtrl::OnGodEquipsAdvancedInfo);
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return ChangeRemindNum(name); }, RemindName::GodEquipView));
  }
  subscriptions_.push_back(EquipmentBag::Get().NotifyDataChangeCallBack(
      [this](const BagChange& change) { ItemCallBack(change); }));
  subscriptions_.push_back(ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) { FlushView(); }));
  // Collects the materials of strengthen level 1 for the filter in ItemCallBack. An item id of 0
  // means the cost names no material and is left out.
  for (int slot = 1; slot <= GodEquipData::StrengthCount; ++slot) {
    const auto cost = data_->GetStrengthenConsume(slot, 1);
    if (cost && cost->item_id != 0) consumes_list_.insert(cost->item_id);
  }
}

GodEquipCtrl::~GodEquipCtrl() {
  // The subscriptions go first, so that no callback can reach the view or the data while they are
  // being destroyed.
  subscriptions_.clear();
  consumes_list_.clear();
  view_.reset();
  data_.reset();
}

void GodEquipCtrl::CSGodEquipAdvancedReq(GOD_EQUIP_POS_STRENG_OPTYPE type, int index) {
  CSGodEquipAdvanced{.type = type, .index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

// The slot index is narrowed to one byte, which holds the slots 1..8 and the default 0.
void GodEquipCtrl::CSGodEquipStrengthenReq(GOD_EQUIP_POS_STRENG_OPTYPE type, int index) {
  CSGodEquipStrengthen{.type = static_cast<uint8_t>(type), .index = static_cast<uint8_t>(index)}
      .EncodeAndSend();
}

// No flush here: SetStrengthList announces the change itself through an event.
void GodEquipCtrl::OnGodEquipstrengthenInfo(const SCGodEquipstrengthenInfo& msg) {
  data_->SetStrengthList(msg.strengthen_list);
}

void GodEquipCtrl::OnGodEquipsAdvancedInfo(const SCGodEquipsAdvancedInfo& msg) {
  std::map<int, int> levels;
  // The message carries bare levels in slot order, so entry k belongs to slot k + 1: {3, 0, 5}
  // becomes slot 1 at 3, slot 2 at 0 and slot 3 at 5.
  for (size_t k = 0; k < msg.advanced_list.size(); ++k)
    levels[static_cast<int>(k) + 1] = msg.advanced_list[k];
  data_->SetAdvancedList(std::move(levels));
  FlushView();
}

int GodEquipCtrl::ChangeRemindNum(std::string_view remind_name) const {
  return remind_name == RemindName::GodEquipView ? data_->RemindCount() : 0;
}

// Types that map to a god slot are answered here; the others are passed on along the chain.
bool GodEquipCtrl::IsGodEquipType(int item_type) const {
  return GodEquipData::GetGodEquipStrengthIndexByEquipType(item_type) > 0 ||
         ItemOperationChain::IsGodEquipType(item_type);
}

void GodEquipCtrl::ItemCallBack(const BagChange& change) {
  // A LIST change passes whatever its item id; other changes must concern a collected material.
  if (change.change_type != static_cast<int>(ITEM_CHANGE_TYPE::LIST) &&
      !consumes_list_.contains(change.item_id))
    return;
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::GodEquipView);
}

void GodEquipCtrl::FlushView() {
  if (view_) view_->Flush(0, FLUSH_GOD_EQUIP_DATA);
}

}  // namespace ostrel
