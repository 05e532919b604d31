/*
 * Holds back a selection or a close while wash results are pending, and turns the player's answer
 * into a replace request. Both guards return at once, before any answer; the decision arrives
 * later through the dialog's callbacks, which run Keep or Discard.
 */
#include "client/game/equipment/view/WashGuard.h"

#include "client/config/Language.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/gameui/Alert.h"

namespace ostrel {
namespace {

constexpr uint8_t KEEP_NEW = 2;
constexpr uint8_t KEEP_OLD = 1;

}  // namespace

WashGuard::WashGuard(std::function<void()> redraw_pending, std::function<void()> close_window)
    : redraw_pending_(std::move(redraw_pending)), close_window_(std::move(close_window)) {}

// Defined here because the header only forward-declares Alert, and unique_ptr needs the complete
// type to delete it.
WashGuard::~WashGuard() = default;

bool WashGuard::HasPending() {
  return EquipmentData::Instance != nullptr && EquipmentData::Instance->HasTempAppraisalAttrVal();
}

bool WashGuard::isCanContinueSelect() {
  if (!HasPending()) return true;
  Ask(false);
  return false;
}

bool WashGuard::CanClose() {
  if (!HasPending()) return true;
  Ask(true);
  return false;
}

void WashGuard::Release() {
  alert_.reset();
}

void WashGuard::Ask(bool close_after_discard) {
  if (!alert_) alert_ = NewView<Alert>();
  // The dialog is reused, so its callbacks are set again each time; the cancel callback carries
  // the flag of this particular question.
  alert_->SetLableString(Language::Text("Equipment", "WashRemindTips"));
  alert_->SetOkString(Language::Text("Equipment", "WashRemindOKStr"));
  alert_->SetCancelString(Language::Text("Equipment", "WashRemindCancelStr"));
  alert_->SetOkFunc([] { Keep(); });
  alert_->SetCancelFunc([this, close_after_discard] { Discard(close_after_discard); });
  alert_->SetCloseFunc([] {});  // The paid results must not be lost to a stray tap.
  alert_->Open();
}

void WashGuard::Keep() {
  if (EquipmentCtrl::Instance == nullptr) return;
  EquipmentCtrl::Instance->sendEquipAppraisalAttrReplace(
      EquipmentCtrl::Instance->Data().GetTempAppraisalEquipSeries(), KEEP_NEW);
}

void WashGuard::Discard(bool close_window) {
  if (EquipmentCtrl::Instance == nullptr) return;
  // The controller clears the pending lines as it sends.
  EquipmentCtrl::Instance->sendEquipAppraisalAttrReplace(
      EquipmentCtrl::Instance->Data().GetTempAppraisalEquipSeries(), KEEP_OLD);
  // Redraw and close come after the send, when the pending lines are already gone; earlier, the
  // page would draw them again.
  if (redraw_pending_) redraw_pending_();
  if (close_window && close_window_) close_window_();
}

}  // namespace ostrel
