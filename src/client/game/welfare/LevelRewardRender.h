#pragma once

#include <array>
#include <optional>

#include "client/game/welfare/WelfareData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

// One level reward row: the level, up to four rewards, and the claim button once the level is reached and
// the row not claimed; a stamp otherwise.
class LevelRewardRender : public RenderOf<LevelRewardRow> {
 public:
  static constexpr int CELLS = 4;

  const BaseCell* GetCell(int position) const;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::array<std::optional<BaseCell>, CELLS> cells_;
};

}  // namespace ostrel
