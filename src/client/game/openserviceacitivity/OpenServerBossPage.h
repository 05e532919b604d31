#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventPage.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// A boss of the group shown: its monster, whether it was killed and its head picture's number.
struct BossHead {
  int bossID = 0;
  int kill_flag = 0;  // 0 while it lives.
  int picture = 0;    // "boss_head_N": four per group, in the group's order.
};

class BossHeadListRender : public RenderOf<BossHead> {
 protected:
  void CreateSelectEffect() override {}
  void OnFlush() override;
};

// The kill-boss page: one boss group at a time, moved by the arrows without wrapping, with its heads and kill
// marks, its rewards and one button: to the boss window while bosses live, the claim once all are killed,
// disabled once claimed.
class OpenServerBossPage : public EventPage {
 public:
  static constexpr int HEADS_PER_GROUP = 4;

  explicit OpenServerBossPage(std::function<void()> close_window) : close_window_(std::move(close_window)) {}

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  int GetKillBossCurIndex() const { return cur_boss_index_; }
  // 1: the previous group, 2: the next.
  void ChangeKillBossIndex(int direction);
  ListOf<BossHeadListRender>* GetHeads() { return heads_ ? &*heads_ : nullptr; }
  // The group's heads, or none when its kill flags disagree with the table.
  std::vector<BossHead> GetBossHeadListData() const;

 private:
  void Make(const UiNodes& ui);
  void DrawGroup(const UiNodes& ui);
  void OnClickDrawBtn();

  std::function<void()> close_window_;
  int cur_boss_index_ = 1;
  std::optional<ListOf<BossHeadListRender>> heads_;
  std::optional<AwardRow> awards_;
  const UiNodes* ui_ = nullptr;
};

}  // namespace ostrel
