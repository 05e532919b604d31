/*
 * Connects the war-pet messages, the roster in MarsData, the window and the red dot. A server
 * message first changes the data, then refreshes or closes the window, and last asks for a new
 * red-dot count, so both read the new state. Changes of the role's level or VIP grade also ask for
 * a count. Requests go out through the static methods and change nothing locally.
 */
#include "client/game/mars/MarsCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/manager/RemindManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {

MarsCtrl::MarsCtrl(PetConfig config)
    : Singleton(this, "MarsCtrl", OnDuplicate::TAKE_OVER),
      data_(std::make_unique<MarsData>(std::move(config))),
      view_(NewView<MarsView>()) {
  RegisterProtocol(&MarsCtrl::OnMarsList);
  RegisterProtocol(&MarsCtrl::OnMarsUpdate);
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetHasActiveMars(name); }, RemindName::Mars));
  }
  subscriptions_.push_back(
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
}

MarsCtrl::~MarsCtrl() {
  // The subscribed callbacks use this object and data_, so they must go before the data does.
  subscriptions_.clear();
  view_.reset();
  data_.reset();
}

void MarsCtrl::GetMarsList() {
  CSGetMarsList{}.EncodeAndSend();
}

void MarsCtrl::SetMarsState(int pet_id) {
  if (pet_id < 1 || pet_id > UINT8_MAX + 1) return;
  // Pet ids count from 1 here and from 0 in the message's byte: pet 3 is sent as 2, and 256 is the
  // highest that fits.
  CSSetMarsState{.id = static_cast<uint8_t>(pet_id - 1)}.EncodeAndSend();
}

int MarsCtrl::GetHasActiveMars(std::string_view remind_name) const {
  return remind_name == RemindName::Mars ? data_->HasActiveMars() : 0;
}

void MarsCtrl::OnMarsList(const SCMarsList& message) {
  data_->SetMarsList(message);
  view_->Flush(0, FLUSH_ALL);
  DoRemind();
}

void MarsCtrl::OnMarsUpdate(const SCMarsUpdate& message) {
  data_->OnMarsUpdate(message);
  // CloseView tells about the update just stored, so it has to be read after OnMarsUpdate.
  if (data_->CloseView()) {
    view_->Close();
  } else {
    view_->Flush(0, MarsView::SINGLE_KEY);
  }
  DoRemind();
}

void MarsCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::CREATURE_LEVEL || change.slot == OBJ_ATTR::ACTOR_VIP_GRADE) DoRemind();
}

void MarsCtrl::DoRemind() {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::Mars);
}

}  // namespace ostrel
