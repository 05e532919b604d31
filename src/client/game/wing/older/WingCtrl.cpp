/*
 * Connects the server's wing messages to the star data, the evolution and their windows, and sends
 * the star wings' requests. The star result is handled here because it touches both the data and
 * the window. The evolution's messages go straight on to evol_, which keeps its own data and tells
 * its own listeners.
 */
#include "client/game/wing/older/WingCtrl.h"

#include "client/game/wing/older/SelectFaZhen.h"
#include "client/game/wing/older/WingView.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"

namespace ostrel {

WingCtrl::WingCtrl()
    : Singleton(this, "WingCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      view_(NewView<WingView>()),
      data_(std::make_unique<WingStarData>()),
      evol_(std::make_unique<WingEvol>()),
      fz_view_(NewView<SelectFaZhen>(*evol_)) {
  RegisterAllProtocols();
  // Asked only after the registration above, so that the answer finds its handler.
  CSSwingInfoReq{}.EncodeAndSend();
}

// The windows go first: their releases read the data.
WingCtrl::~WingCtrl() {
  fz_view_.reset();
  // Members are destroyed in reverse order of declaration, so without this line view_, declared
  // first, would outlive data_.
  view_.reset();
}

void WingCtrl::OpenFaZhenView() {
  fz_view_->Open();
}

void WingCtrl::RegisterAllProtocols() {
  RegisterProtocol<SCWingInfo>(&WingCtrl::OnWingInfo);
  RegisterProtocol<SCSwingInfo>(
      [this](const SCSwingInfo& message) { evol_->OnSwingInfo(WingEvol::InfoOf(message)); });
  RegisterProtocol<SCWingGrowExpType>([this](const SCWingGrowExpType& message) {
    evol_->OnWingGrowExpType(message.increase_point, message.grow_type);
  });
  RegisterProtocol<SCUppEvolOptResult>(
      [this](const SCUppEvolOptResult& message) { evol_->OnUppEvolOptResult(message.result); });
  RegisterProtocol<SCUppFaZhenOptResult>(
      [this](const SCUppFaZhenOptResult& message) { evol_->OnUppFaZhenOptResult(message.result); });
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
  if (protocol.result == 0) {
    view_->Flush(0, "stop_uplevel");
  } else {
    // Stored before the refresh below, which would otherwise draw the old progress.
    data_->SetWingStar(static_cast<int>(protocol.star));
  }
  view_->Flush();
}

}  // namespace ostrel
