/*
 * Sends the slot and office requests and keeps the reminders current. Changes of level, currency
 * or worn equipment make RemindManager re-evaluate the reminders, and it gets each count back
 * through GetRemindSign, which asks ComposeData::GetNum. An upgrade result goes into ComposeData
 * first, and then the window is flushed.
 */
#include "client/game/compose/ComposeCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/compose/ComposeView.h"
#include "client/manager/RemindManager.h"
#include "client/ports/EquipPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"

namespace ostrel {
namespace {

// The four slot reminders in page order.
constexpr std::array<std::string_view, ComposeTables::SLOT_COUNT> SLOT_REMINDS{
    RemindName::LingYu, RemindName::LingDun, RemindName::LingZhu, RemindName::LingFu};

// Page 30 has ordinal 3 and so the reminder at index 2; a page that is no slot page gives an empty
// name.
std::string_view RemindOfPage(int page) {
  const int ordinal = ComposeData::SlotOrdinal(page);
  return ordinal == 0 ? std::string_view() : SLOT_REMINDS[static_cast<size_t>(ordinal - 1)];
}

}  // namespace

ComposeCtrl::ComposeCtrl(ComposeTables tables)
    : Singleton(this, "ComposeCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<ComposeData>(std::move(tables))),
      view_(NewView<ComposeView>()) {
  RegisterProtocol<SCEuipmentUpgradeResult>(&ComposeCtrl::OnEuipmentUpgradeResult);
  if (RemindManager::Instance != nullptr) {
    const auto count = [this](std::string_view name) { return GetRemindSign(name); };
    for (const std::string_view name : SLOT_REMINDS)
      subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(count, name));
  }
  // subscriptions_ is declared last and so destroyed first, while data_, which the counting
  // callback reads, still exists.
  subscriptions_.push_back(
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { RoleAttrChanged(change); }));
  // The changed position is ignored, and the four reminders are all counted again.
  subscriptions_.push_back(EquipPort::Get().NotifyDataChangeCallBack([this](std::optional<int>) { DoComposeRemind(); }));
}

ComposeCtrl::~ComposeCtrl() = default;

void ComposeCtrl::SendForgingEquipReq(int equip_type) {
  CSForgingEquipReq{.equip_type = static_cast<uint8_t>(equip_type)}.EncodeAndSend();
}

void ComposeCtrl::SendGovernmentPostReq(int information_id) {
  CSGovernmentPostReq{.information_id = static_cast<uint8_t>(information_id)}.EncodeAndSend();
}

void ComposeCtrl::DoComposeRemind() {
  if (RemindManager::Instance == nullptr) return;
  for (const std::string_view name : SLOT_REMINDS) RemindManager::Instance->DoRemind(name);
}

int ComposeCtrl::GetRemindSign(std::string_view remind_name) const {
  for (size_t k = 0; k < SLOT_REMINDS.size(); ++k) {
    // The inverse of RemindOfPage: index 2 is page 30.
    if (SLOT_REMINDS[k] == remind_name) return data_->GetNum(static_cast<int>(k + 1) * 10);
  }
  return 0;
}

void ComposeCtrl::OnEuipmentUpgradeResult(const SCEuipmentUpgradeResult& msg) {
  data_->SetShenqiGrade(msg);
  view_->Flush(0, FLUSH_ALL);
}

// A new level can open an empty slot on any of the four pages, so all are counted again; a
// currency counts only on its own page, and other attributes change none.
void ComposeCtrl::RoleAttrChanged(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::CREATURE_LEVEL) return DoComposeRemind();
  const std::optional<int> page = ComposeData::PageOfStuffAttr(change.slot);
  if (page && RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindOfPage(*page));
}

}  // namespace ostrel
