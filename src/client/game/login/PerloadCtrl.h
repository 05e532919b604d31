#pragma once

#include <functional>
#include <string>

#include "client/game/common/BaseController.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Loads the atlases of the game screen while the player is still logging in, and tells how far it is.
class PerloadCtrl : public BaseController, public Singleton<PerloadCtrl> {
 public:
  using ProgressCallback = std::function<void(double percent)>;

  PerloadCtrl() : Singleton(this, "PerloadCtrl") {}

  void Start(ProgressCallback callback = {});

  // An atlas that fails to load counts as done.
  void AddLoad(const std::string& path, double weight);

  // 100 when nothing was ever started.
  double GetPercent() const;

  // The one function that is told after each atlas.
  void SetCallbackFunc(ProgressCallback callback) { callback_func_ = std::move(callback); }

 private:
  void OnLoaded(double weight);

  double finish_weight_ = 0;
  double total_weight_ = 0;
  ProgressCallback callback_func_;
  Lifetime lifetime_;
};

}  // namespace ostrel
