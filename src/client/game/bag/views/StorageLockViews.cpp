/*
 * Drives the popups of the storage's password lock from one shared base. The base masks the
 * password boxes, wires the OK and cancel buttons and clears the boxes on close; a popup with
 * boxes passes their names and overrides OnClickOK to turn the typed text into a request. The
 * entry and the popup that sets a password read the lock state from BagData at each flush and
 * close themselves once it no longer suits them. The other popups close as soon as they have sent,
 * without waiting for the answer.
 */
#include "client/game/bag/views/StorageLockViews.h"

#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/common/Colors.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"

namespace ostrel {
namespace {

constexpr std::string_view PASSWORD = "edit_password_0_0";
constexpr std::string_view PASSWORD_CONFIRM = "edit_passwordconfirm_0_0";
constexpr std::string_view NEW_PASSWORD = "edit_npassword_0_0";
constexpr std::string_view NEW_PASSWORD_AGAIN = "edit_npassword2_0_0";

// Without BagData the storage counts as not locked.
LOCKSTATEID LockState() {
  return BagData::Instance != nullptr ? BagData::Instance->GetStorageLockType() : LOCKSTATEID::NOT_LOCKED;
}

void OpenView(std::string_view view_name) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(view_name);
}

}  // namespace

// The box names are copied into strings, because the initializer list lives only for the
// constructor call.
StorageLockPopup::StorageLockPopup(std::string_view view_name, std::string_view layout_root,
                                   std::initializer_list<std::string_view> boxes)
    : XuiBaseView(view_name), boxes_(boxes.begin(), boxes.end()) {
  config_tab = {{"storage_ui_cfg", std::string(layout_root)}};
  is_modal = is_any_click_close = true;
}

void StorageLockPopup::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  // Whatever the layout says, a password box hides what is typed and takes only so much.
  for (const std::string& box : boxes_) {
    EditBox& edit = ui.Edit(box);
    edit.setInputFlag(EditBoxInputFlag::PASSWORD);
    edit.setMaxLength(PASSWORD_MAX_LENGTH);
  }
  // A layout may lack either button; asking first skips the missing one.
  if (ui.Has("btn_OK")) ui.OnClick("btn_OK", [this] { OnClickOK(); });
  if (ui.Has("btn_cancel")) ui.OnClick("btn_cancel", [this] { Close(); });
}

// Clearing here rather than in OnClickOK also covers a popup left through cancel.
void StorageLockPopup::CloseCallBack() {
  for (const std::string& box : boxes_) ui.Edit(box).setText({});
}

std::string StorageLockPopup::Typed(std::string_view box) const {
  return ui.Edit(box).getText();
}

// The entry.

BagCkProtectView::BagCkProtectView() : StorageLockPopup(StorageViews::Protect, "layout_protect", {}) {}

void BagCkProtectView::LoadCallBack(int index, int loaded_times) {
  StorageLockPopup::LoadCallBack(index, loaded_times);
  if (loaded_times > 1) return;
  ui.OnClick("btn_qxbh", [] { OpenView(StorageViews::Unlock); });
  ui.OnClick("btn_lsjs", [this] { OnClickLsjs(); });
  ui.OnClick("btn_xgmm", [] { OpenView(StorageViews::ResetPassword); });
}

void BagCkProtectView::OnFlush(const FlushParams&, int) {
  const LOCKSTATEID state = LockState();
  XText& label = ui.Text("lbl_type");
  // The texts are numbered from 1, hence the + 1: a state of value 0 takes text 1. A missing text
  // leaves the label empty.
  label.setString(Language::Find("Bag", "StroageLockType", static_cast<int>(state) + 1).value_or(""));
  label.setColor(state == LOCKSTATEID::LOCKED ? COLOR3B::RED : COLOR3B::GREEN);
  // The button's title must name what OnClickLsjs does in the same state, so the two switches have
  // to change together.
  switch (state) {
    case LOCKSTATEID::LOCKED:
      ui.Button("btn_lsjs").setTitleText(Language::Text("Bag", "LSJS"));
      break;
    case LOCKSTATEID::UNLOCKED:
      ui.Button("btn_lsjs").setTitleText(Language::Text("Bag", "HFBH"));
      break;
    // With no lock there is nothing to manage, so the popup that sets a password takes this one's
    // place.
    case LOCKSTATEID::NOT_LOCKED:
      OpenView(StorageViews::Encryption);
      Close();
      break;
  }
}

// The state is read again at the tap, so the action follows what BagData holds now.
void BagCkProtectView::OnClickLsjs() {
  switch (LockState()) {
    case LOCKSTATEID::LOCKED:
      return OpenView(StorageViews::TempUnlock);
    case LOCKSTATEID::UNLOCKED:
      return BagCtrl::SendStorageRecoveryLockReq();
    case LOCKSTATEID::NOT_LOCKED:
      return;
  }
}

// Setting a password: the popup stays until the server reports a lock.

BagCkEncryptionView::BagCkEncryptionView()
    : StorageLockPopup(StorageViews::Encryption, "layout_encryption", {PASSWORD, PASSWORD_CONFIRM}) {}

// Showing the popup flushes it too, so it also closes at once if a lock already exists.
void BagCkEncryptionView::OnFlush(const FlushParams&, int) {
  if (LockState() != LOCKSTATEID::NOT_LOCKED) Close();
}

// Passwords that differ send nothing. After sending, the popup stays open and OnFlush closes it.
void BagCkEncryptionView::OnClickOK() {
  const std::string password = Typed(PASSWORD);
  if (password == Typed(PASSWORD_CONFIRM)) BagCtrl::SendStorageSetLockReq(password);
}

BagCkTempUnlockView::BagCkTempUnlockView()
    : StorageLockPopup(StorageViews::TempUnlock, "layout_temp_unlock", {PASSWORD}) {}

void BagCkTempUnlockView::OnClickOK() {
  // The box is read before Close, which clears it.
  BagCtrl::SendStorageTempUnlockReq(Typed(PASSWORD));
  Close();
}

BagCkUnlockView::BagCkUnlockView() : StorageLockPopup(StorageViews::Unlock, "layout_unlock", {PASSWORD}) {}

void BagCkUnlockView::OnClickOK() {
  BagCtrl::SendStorageDelLockReq(Typed(PASSWORD));
  Close();
}

BagCkResetPasswordView::BagCkResetPasswordView()
    : StorageLockPopup(StorageViews::ResetPassword, "layout_reset_password",
                       {PASSWORD, NEW_PASSWORD, NEW_PASSWORD_AGAIN}) {}

void BagCkResetPasswordView::OnClickOK() {
  const std::string new_password = Typed(NEW_PASSWORD);
  // Only the two entries of the new password are compared here; the old one goes to the server
  // unchecked, which decides on it.
  if (new_password != Typed(NEW_PASSWORD_AGAIN)) return;
  BagCtrl::SendStorageChangeLockReq(Typed(PASSWORD), new_password);
  Close();
}

}  // namespace ostrel
