/*
 * Links the server's wing messages, the bag and the red dot to the wing data and window. An answer
 * is written into the data first, because the window and the dot then read it from there. The dot
 * is counted on demand from the stored level and the bag, never kept here.
 */
#include "client/game/wing/WingNewCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/wing/WingNewView.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"

namespace ostrel {

WingNewCtrl::WingNewCtrl(WingTable table)
    : Singleton(this, "WingNewCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<WingNewData>(std::move(table))),
      view_(MakeWingNewView()) {
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { GetWingInfo(); });
  RegisterProtocol<SCWingViewOpen>(&WingNewCtrl::OnWingOpen);
  RegisterProtocol<SCWingUpgrade>(&WingNewCtrl::OnWingUpgrade);
  // The managers must exist before this controller: a missing one is skipped, and nothing
  // registers later.
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view) { return GetRemindNum(); }, RemindName::Wing);
  }
  if (ItemData::Instance != nullptr) {
    bag_listener_ = ItemData::Instance->NotifyDataChangeCallBack(
        [this](const ItemChange& change) { ItemDataChangeCallback(change); }, this);
  }
}

// Members are destroyed in reverse order, so the subscriptions go before the data and view their
// callbacks read.
WingNewCtrl::~WingNewCtrl() = default;

WingNewView& WingNewCtrl::View() {
  return static_cast<WingNewView&>(*view_);
}

void WingNewCtrl::SendWingOpen() {
  CSWingViewOpen{}.EncodeAndSend();
}

void WingNewCtrl::SendWingUpgrade(int use_gold) {
  // Only exactly 1 asks for gold; 2 or -1 is sent as 0.
  CSWingUpgrade{.usGold = static_cast<uint8_t>(use_gold == 1 ? 1 : 0)}.EncodeAndSend();
}

void WingNewCtrl::DoRemind() {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::Wing);
}

int WingNewCtrl::GetRemindNum() const {
  // Before the first answer and at level 0 there is no configuration, so the dot stays off, as at
  // level 15.
  const WingLevelCfg* cfg = data_->getLevelConfig(data_->GetWingLevel());
  if (cfg == nullptr || data_->GetWingLevel() == WingTable::MAX_LEVEL) return 0;
  const int64_t held =
      ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(cfg->material_id) : 0;
  return held >= cfg->material_count ? 1 : 0;
}

void WingNewCtrl::OnWingOpen(const SCWingViewOpen& message) {
  data_->SetWingLevel(message.wing_level);
  data_->SetWingExp(message.wing_exp);
  if (view_->IsOpen()) {
    View().ROpen();
  } else {
    DoRemind();
  }
}

void WingNewCtrl::OnWingUpgrade(const SCWingUpgrade& message) {
  data_->SetWingLevel(message.wing_level);
  data_->SetWingExp(message.wing_exp);
  // A loaded window is refreshed even when closed, which keeps its own copies of the level
  // current.
  if (view_->IsLoaded()) View().RUpgrade();
  DoRemind();
}

void WingNewCtrl::ItemDataChangeCallback(const ItemChange& change) {
  // While the window shows, only its answers and its closing count the dot again.
  if (view_->IsOpen()) return;
  const WingLevelCfg* cfg = data_->getLevelConfig(data_->GetWingLevel());
  if (cfg != nullptr && change.item_id == cfg->material_id) DoRemind();
}

}  // namespace ostrel
