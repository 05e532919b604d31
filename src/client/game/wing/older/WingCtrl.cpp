#include "client/game/wing/older/WingCtrl.h"

#include "client/protocolcommon/protocol/RoleHonourMessages.h"

namespace ostrel {

WingCtrl::WingCtrl()
    : Singleton(this, "WingCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<WingStarData>()),
      evol_(std::make_unique<WingEvol>()) {
  RegisterAllProtocols();
}

WingCtrl::~WingCtrl() = default;

void WingCtrl::RegisterAllProtocols() {
  RegisterProtocol<SCWingInfo>(&WingCtrl::OnWingInfo);
}

void WingCtrl::SendWingActReq() {
  CSWingActReq{}.EncodeAndSend();
}

void WingCtrl::SendWingUpGradeReq(int use_gold) {
  CSWingUpGradeReq{.use_gold = static_cast<uint8_t>(use_gold)}.EncodeAndSend();
}

void WingCtrl::SendAddWingHunshiReq(int hunshi_id) {
  CSAddWingHunshiReq{.hunshi_id = hunshi_id}.EncodeAndSend();
}

void WingCtrl::OnWingInfo(const SCWingInfo& protocol) {
  if (protocol.result != 0) data_->SetWingStar(static_cast<int>(protocol.star));
}

}  // namespace ostrel
