#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Json.h"

namespace ostrel {

// The role events that the channel service is told of.
enum class sdkLog { ChooseZone = 1, CreateRole, EnterGame, LevelUp, VipLevelUp, QuitFuben, ExitGame };

// What differs between the channel services: the fields that they send and expect, and what a logout does.
class SdkPlatform {
 public:
  // The channel whose service is the basic variant; every other has the full one.
  static constexpr int BASIC_CHANNEL = 0;

  static std::unique_ptr<SdkPlatform> ForChannel(int channel);

  virtual ~SdkPlatform() = default;

  // Takes what it needs of a login event, and answers its part of the verification query.
  virtual std::string TakeLogin(const Json& event) = 0;
  virtual void Logout() = 0;
  virtual void OnSdkLogOutResult() {}

  virtual void Pay(int amount) const;
  virtual void Log(sdkLog log_id) const = 0;

  virtual bool UseSdkExit() const { return false; }
  virtual int64_t GetAppId() const { return 0; }
  virtual bool IsShowSuperMember() const { return true; }
};

}  // namespace ostrel
