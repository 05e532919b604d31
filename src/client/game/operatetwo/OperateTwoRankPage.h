#pragma once

#include <memory>
#include <optional>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoCell.h"
#include "client/game/operatetwo/OperateActTwoData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class AnimateSprite;

// The reward cell of a rank row.
class RechargeRankGridCell : public OperateActTwoCell {};

// One rank: its badge (ranks 1 to 3) or number, its holder's name as a plain label, its threshold and its
// rewards for the main role.
class RechargeRankListRender : public RenderOf<ConsumeRankRow> {
 protected:
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  std::optional<OperateActTwoCellRow> awards_;
};

// The consumption ranking: the player's consumption, the participation reward with its claim, and the ten
// ranks with the players placed by threshold.
class OperateTwoRankPage : public EventPage {
 public:
  static constexpr int GLOW_EFFECT = 29;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  ListOf<RechargeRankListRender>* GetList() { return list_ ? &*list_ : nullptr; }
  bool IsGlowing() const;

 private:
  std::optional<ListOf<RechargeRankListRender>> list_;
  std::shared_ptr<GridCell> reward_;
  std::shared_ptr<AnimateSprite> glow_;
};

}  // namespace ostrel
