#pragma once

#include <cstdint>
#include <optional>

#include "client/game/boss/BossData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/actions/Action.h"

namespace ostrel {

// A boss of the current boss scene with its countdown; a tap walks to the boss and fights. The countdown
// relabels only when its whole second changes, and marks the shared record alive once it runs out.
class RefreshBossItem : public RenderOf<BossInfo> {
 public:
  // The label's text for that many seconds left: "%02d:%02d:%02d".
  static std::string TimeText(int64_t seconds);
  bool AnswersClicks() const { return answers_clicks_; }
  // How often the time label has been rewritten.
  int RelabelCount() const { return relabels_; }
  // Re-reads the device clock; relabels when the whole second moved.
  void Tick();
  void OnClick() override;

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  void ShowAlive();
  // The shared record, which the countdown marks alive.
  BossInfo* Record() const { return GetData<BossInfo>(); }

  ActionPtr countdown_;
  std::optional<int64_t> shown_seconds_;
  bool answers_clicks_ = false;
  int relabels_ = 0;
};

// The panel over a boss scene that lists the bosses of the scene's kind, soonest first.
class BossRefreshBoss : public XuiBaseView {
 public:
  BossRefreshBoss();
  ~BossRefreshBoss() override;

  // At a scene change: opens for a boss scene, closes elsewhere.
  void FlushView(int scene_id);
  // Re-reads the list of the scene's kind while open.
  void OnFlushData();
  void SetViewData();
  // The order of the panel: sooner first, then lower monster level. Sorts the stored list in place.
  static void SortBossList(BossList& list);

  int OpenType() const { return open_type_; }
  bool IsListShown() const { return is_list_shown_; }
  ListOf<RefreshBossItem>* List() { return list_ ? &*list_ : nullptr; }
  void OnToggle();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowFoldArrow();

  int open_type_ = BOSS_TYPE::MAX;
  int scene_id_ = 0;
  bool is_list_shown_ = true;
  BossList* shown_list_ = nullptr;
  std::optional<ListOf<RefreshBossItem>> list_;
};

}  // namespace ostrel
