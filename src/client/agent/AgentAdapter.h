#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/ports/Port.h"

namespace ostrel {

class LoaderTask;
class MainLoader;

// The distribution channel: who it is, and the points at which it may step in. `AgentAdapter::Get()` is the
// development channel, whose answers are given here, unless another channel's adapter is bound.
class AgentAdapter : public Port<AgentAdapter> {
 public:
  // The channel's start-up: opens the loading screen and answers the loader's first task.
  virtual std::unique_ptr<LoaderTask> StartUp(MainLoader& loader);

  virtual std::string GetSpid() const { return "dev"; }
  virtual std::string GetOpenId() const { return {}; }
  // The account's name on this channel; it begins the keys of the account's shared values.
  virtual std::string GetPlatName() const;
  virtual std::string GetGameName() const;

  // Paths of the channel's own pictures; empty for the game's.
  virtual std::string GetLogoResName() const { return {}; }
  virtual std::string GetLoadingbgName() const { return {}; }

  // Whether missing scene resources may be downloaded during play.
  virtual bool IsDynamicDownloadRes() const { return true; }

  // The channel's own account and payment services.
  virtual void Login(const std::function<void()>& /*callback*/) {}
  virtual void Logout() {}
  virtual void Pay(uint32_t /*role_id*/, const std::string& /*role_name*/, int /*amount*/, int /*server_id*/,
                   const std::function<void()>& /*callback*/) {}
  virtual void SubmitRoleData(uint32_t /*role_id*/, const std::string& /*role_name*/, int /*role_level*/,
                              int /*zone_id*/, const std::string& /*zone_name*/) {}
  virtual void EnterUserCenter() {}
  virtual void ShowFloatButton() {}

  // Hooks.
  virtual void Init() {}              // A reconnection is taken up without the account step.
  virtual void OnClickRestartGame();  // The player must log in anew; by default the client restarts.
  virtual void OnClickBackLogin() {}  // The player has gone back from the server choice.
  virtual void OnFirstEnterGameScene() {}
};

}  // namespace ostrel
