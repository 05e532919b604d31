#pragma once

#include <array>
#include <optional>

#include "client/game/welfare/LevelRewardRender.h"
#include "client/game/welfare/WelfarePage.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// The level rewards page: one row per level of the level table, unclaimed rows first, and the guild-entry
// gift's block below the list.
class LevelRewardPage : public WelfarePage {
 public:
  static constexpr int GUILD_CELLS = 5;

  void Build(WelfareView& view) override;
  void Refresh(WelfareView& view, const FlushParams& params) override;
  void Release() override;
  bool IsBuilt() const override { return built_; }

  const ListOf<LevelRewardRender>* GetList() const { return list_ ? &*list_ : nullptr; }
  // The guild-entry gift's cells that show a reward.
  int GuildCellCount() const;

 private:
  void DrawGuildGift(WelfareView& view);

  bool built_ = false;
  std::optional<ListOf<LevelRewardRender>> list_;
  std::array<std::optional<BaseCell>, GUILD_CELLS> guild_cells_;
};

}  // namespace ostrel
