#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/sdk/SdkPlatform.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class PaySheet;

// The user default that holds the last account, typed or given by the channel.
inline constexpr std::string_view LAST_ACCOUNT_KEY = "last_account";

// The game's side of the device's channel service. It listens to the service's events for as long as it
// lives. Without USE_SDK it only passes payments on.
class SdkManager : public Singleton<SdkManager> {
 public:
  // Takes the variant of SDK_CHANNEL.
  SdkManager();
  ~SdkManager();

  // The service shows its own login; an account reaches LoginController::LoginPlatSucc.
  void Login();
  // Does nothing unless a channel account is logged in.
  void Logout();
  bool IsLoginSdk() const { return is_login_sdk_; }

  // Buys so many ingots. They arrive through the game server. A bridge without a payment sheet of its own asks
  // the game to draw one (PaySheet) before it pays.
  void Pay(int amount) const { platform_->Pay(amount); }

  void Log(sdkLog log_id) const;

  // Whether the service, not the game, asks before the player leaves.
  bool UseSdkExit() const;
  int64_t GetAppId() const { return platform_->GetAppId(); }
  bool IsShowSuperMember() const { return platform_->IsShowSuperMember(); }
  const PaySheet& GetPaySheet() const { return *pay_sheet_; }

  // Every service answers these as the channel adapter does.
  std::string GetSpid() const;
  std::string GetOpenId() const;
  std::string GetPlatName() const;
  std::string GetGameName() const;
  std::string GetLogoResName() const;
  bool IsDynamicDownloadRes() const { return true; }

  // No service has a use for these.
  void SubmitRoleData() {}
  void EnterUserCenter() {}
  void ShowFloatButton() {}

 private:
  struct Event;
  static const Event EVENTS[];

  void OnLoginSuccResult(const std::string& param);
  void OnSdkPayResult(const std::string& param);
  void OnSdkLogOutResult(const std::string& param);
  void OnPaySheet(const std::string& param);

  std::unique_ptr<SdkPlatform> platform_;
  std::unique_ptr<PaySheet> pay_sheet_;
  bool is_login_sdk_ = false;
};

}  // namespace ostrel
