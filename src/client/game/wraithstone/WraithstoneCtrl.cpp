/*
 * Connects the wraith stone messages with WraithstoneData and the equipment window. The senders
 * change nothing locally; the stored stones change only when a reply arrives. Replies about a
 * single location update the data first and then refresh the window, while the full list only
 * updates the data.
 */
#include "client/game/wraithstone/WraithstoneCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/tips/ItemRequests.h"

namespace ostrel {
namespace {

EquipmentCtrl* Equipment() {
  return EquipmentCtrl::Instance;
}

}  // namespace

WraithstoneCtrl::WraithstoneCtrl(WraithstoneConfig config)
    : Singleton(this, "WraithstoneCtrl"), data_(std::make_unique<WraithstoneData>(std::move(config))) {
  RegisterProtocol<SCGetWraithstonList>(&WraithstoneCtrl::OnWraithstonListInfo);
  // The qualified name is needed because a member function of the same name hides the message type
  // inside this class.
  RegisterProtocol<::ostrel::SCGetWraithstonTake>(&WraithstoneCtrl::OnWraithstonTake);
  RegisterProtocol<SCGetWraithstonPick>(&WraithstoneCtrl::OnWraithstonPick);
  RegisterProtocol<SCGetWraithstonUpgrade>(&WraithstoneCtrl::OnWraithstonUpgrade);
  RegisterProtocol<::ostrel::SCGetWraithstonUpgradeHint>(&WraithstoneCtrl::SCGetWraithstonUpgradeHint);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { wraithstone_login(); });
}

WraithstoneCtrl::~WraithstoneCtrl() = default;

void WraithstoneCtrl::SendWraithstonList() {
  CSSetWraithstonListReq{}.EncodeAndSend();
}

void WraithstoneCtrl::SendWraithstonPick(int location, int trench, Identity llid) {
  ItemRequests::SendWraithstonPickReq(location, trench, llid);
}

void WraithstoneCtrl::SCGetWraithstonTake(int location, int trench) {
  ItemRequests::SendWraithstonTakeReq(location, trench);
}

void WraithstoneCtrl::SendWraithstonUpgrade(int location, int trench) {
  // Checked before the casts below, which would otherwise narrow an out-of-range number into a
  // valid one: 256 would become location 0.
  if (!ItemRequests::IsStoneHole(location, trench)) return;
  CSSetWraithstonUpgrade{.location = static_cast<uint8_t>(location), .trench = static_cast<uint8_t>(trench)}
      .EncodeAndSend();
}

void WraithstoneCtrl::wraithstone_login() {
  SendWraithstonList();
}

void WraithstoneCtrl::OnWraithstonListInfo(const SCGetWraithstonList& message) {
  data_->WraithstonList(message);
}

void WraithstoneCtrl::OnWraithstonTake(const ::ostrel::SCGetWraithstonTake& message) {
  // Stored before the refresh so the window reads the new holes, and stored even when there is no
  // equipment controller.
  data_->WraithstonTake(message);
  if (Equipment() == nullptr) return;
  Equipment()->FluseEquipView();
  Equipment()->OnFlushStone();
}

void WraithstoneCtrl::OnWraithstonPick(const SCGetWraithstonPick& message) {
  data_->WraithstonPick(message);
  if (Equipment() == nullptr) return;
  Equipment()->FluseEquipView();
  Equipment()->OnFlushStone();
}

void WraithstoneCtrl::OnWraithstonUpgrade(const SCGetWraithstonUpgrade& message) {
  // An upgrade reply carries the location's holes just as an inlay reply does, so the same update
  // serves both.
  data_->WraithstonPick(message);
  if (Equipment() == nullptr) return;
  Equipment()->FluseEquipView();
  Equipment()->OnFlushStone();
}

// The message content is not used; its arrival alone opens the shop.
void WraithstoneCtrl::SCGetWraithstonUpgradeHint(const ::ostrel::SCGetWraithstonUpgradeHint&) {
  if (Equipment() != nullptr) Equipment()->OpenWraithstoneShop();
}

}  // namespace ostrel
