#pragma once

#include <optional>

#include "client/game/welfare/WelfareData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ButtonGlow.h"

namespace ostrel {

// One row of an investment fund: its first reward, what makes it due, and the claim button while it can be
// claimed; a stamp otherwise.
class JijinRender : public RenderOf<JijinRow> {
 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  void DrawDemand(const JijinRow& row);

  std::optional<BaseCell> cell_;
  ButtonGlow glow_;
};

}  // namespace ostrel
