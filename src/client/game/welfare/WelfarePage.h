#pragma once

#include "client/gameui/FlushParams.h"

namespace ostrel {

class WelfareView;

// One page of the welfare window: built once its layout exists, told when it is shown, refreshed with the
// keys queued for it, and released with the window.
class WelfarePage {
 public:
  virtual ~WelfarePage() = default;
  virtual void Build(WelfareView& view) = 0;
  virtual void Show(WelfareView& /*view*/) {}
  virtual void Refresh(WelfareView& view, const FlushParams& params) = 0;
  virtual void Hide() {}
  virtual void Release() = 0;
  virtual bool IsBuilt() const = 0;
};

}  // namespace ostrel
