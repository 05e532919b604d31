#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The popups of the storage's password lock. Each sends one lock request; the server decides and reports the
// state, which BagData keeps. Passwords are typed into masked boxes of bounded length, go straight into the
// request and are wiped from the boxes when the popup closes: nothing keeps or logs them.
//
//   BagCkProtectView        the entry: tells the state, opens for now or locks again, leads to the others
//   BagCkEncryptionView     sets a password, typed twice
//   BagCkTempUnlockView     opens the storage for now
//   BagCkUnlockView         removes the lock
//   BagCkResetPasswordView  changes the password
class StorageLockPopup : public XuiBaseView {
 public:
  static constexpr int PASSWORD_MAX_LENGTH = 16;  // Characters.

  StorageLockPopup(std::string_view view_name, std::string_view layout_root,
                   std::initializer_list<std::string_view> boxes);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { Flush(); }
  void CloseCallBack() override;

  // What is typed in a box.
  std::string Typed(std::string_view box) const;
  virtual void OnClickOK() {}

 private:
  std::vector<std::string> boxes_;
};

class BagCkProtectView : public StorageLockPopup {
 public:
  BagCkProtectView();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void OnClickLsjs();
};

class BagCkEncryptionView : public StorageLockPopup {
 public:
  BagCkEncryptionView();

 protected:
  void OnFlush(const FlushParams& param_list, int index) override;
  void OnClickOK() override;
};

class BagCkTempUnlockView : public StorageLockPopup {
 public:
  BagCkTempUnlockView();

 protected:
  void OnClickOK() override;
};

class BagCkUnlockView : public StorageLockPopup {
 public:
  BagCkUnlockView();

 protected:
  void OnClickOK() override;
};

class BagCkResetPasswordView : public StorageLockPopup {
 public:
  BagCkResetPasswordView();

 protected:
  void OnClickOK() override;
};

}  // namespace ostrel
