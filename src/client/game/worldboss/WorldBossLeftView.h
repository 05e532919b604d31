#pragma once

#include <optional>
#include <string>

#include "client/game/fuben/FubenData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

inline constexpr int WORLD_BOSS_SCENE_ID = 35;

// A row of the world boss's damage ranking.
class WorldBossRankItem : public RenderOf<FubenData::WorldBossRankRow> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The panel at the left edge of the world-boss scene: the damage ranking, the player's own place and damage,
// the time left, a help button and a leave button.
class WorldBossLeftView : public XuiBaseView {
 public:
  WorldBossLeftView();
  ~WorldBossLeftView() override;

  // Opens the panel in place of the main screen's tracker.
  void OpenView();
  void OnFlushData();
  // Stops the countdown, gives the tracker back and closes.
  void CloseAndSetVisible();
  // "%02d:%02d" for the seconds left, or "0" once they are over (the panel then hides its time line).
  static std::string TimeText(int64_t left);

  ListOf<WorldBossRankItem>* RankList() { return rank_list_ ? &*rank_list_ : nullptr; }
  bool IsCountingDown() const { return countdown_.IsActive(); }
  bool IsFolded() const { return folded_; }
  void OnToggleFold();
  void Tick();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  // The seconds left of the fight by the last ranking, on the device clock; 0 or less outside the fight.
  int64_t TimeLeft() const;
  // The time line: the seconds left while the fight runs, hidden outside it.
  void ShowTimeLeft();

  bool folded_ = false;
  std::optional<ListOf<WorldBossRankItem>> rank_list_;
  Subscription countdown_;
};

}  // namespace ostrel
