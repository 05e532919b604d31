#pragma once

#include "client/game/common/BaseController.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The server's orders and counters that belong to no single feature.
class OtherCtrl : public BaseController, public Singleton<OtherCtrl> {
 public:
  OtherCtrl() : Singleton(this, "OtherCtrl") {}
};

}  // namespace ostrel
