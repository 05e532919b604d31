/*
 * Links the month card messages, data and window. A state message is stored first and then
 * redrawn, while a changed expiry attribute just redraws, because the data reads expiries from the
 * role when asked. Purchases go out as a single message that carries the card and the operation.
 */
#include "client/game/monthcard/MonthCardCtrl.h"

#include "client/game/monthcard/MonthCardData.h"
#include "client/game/monthcard/MonthCardView.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/protocol/RechargeMessages.h"

namespace ostrel {

MonthCardCtrl::MonthCardCtrl()
    : Singleton(this, "MonthCardCtrl"),
      data_(std::make_unique<MonthCardData>()),
      view_(NewView<MonthCardView>()) {
  RegisterProtocol(&MonthCardCtrl::OnMonthCardState);
  role_observer_ = RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
}

MonthCardCtrl::~MonthCardCtrl() {
  // The subscription ends first because its callback uses `view_`.
  role_observer_.Reset();
  view_.reset();
  data_.reset();
}

void MonthCardCtrl::OnBuyCard(int month_type, int op_type) {
  // Both values travel as single bytes, so they must lie within 0 to 255.
  CSMonthCardOp{.monthType = static_cast<uint8_t>(month_type), .opType = static_cast<uint8_t>(op_type)}
      .EncodeAndSend();
}

double MonthCardCtrl::GetMonthCardTimeByType(int card) const {
  return data_->GetMonthCardTimeByType(card);
}

void MonthCardCtrl::OnMonthCardState(const SCMonthCardState& message) {
  data_->SetMonthCardState(message);
  view_->Flush();
}

void MonthCardCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  // Changes to other role attributes are ignored, which spares the window needless redraws.
  if (MonthCardData::ExpirySlot(1) == change.slot || MonthCardData::ExpirySlot(2) == change.slot ||
      MonthCardData::ExpirySlot(3) == change.slot)
    view_->Flush();
}

}  // namespace ostrel
