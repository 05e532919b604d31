#pragma once

#include <optional>

#include "client/game/fuben/FubenTables.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The panel at the left edge of the screen in a material or personal-boss dungeon: the title, the time left,
// the kills against the dungeon's pass condition and the pass rewards. Once the kills reach the condition the
// leave button gives way to the draws, and sixty seconds later the common draw is asked for by itself.
class FuBenLeftView : public XuiBaseView {
 public:
  static constexpr int MaterialFuBen = 2;
  static constexpr int BossFuben = 3;
  static constexpr int AUTO_DRAW_SECONDS = 60;

  explicit FuBenLeftView(const FubenTables& tables);
  ~FuBenLeftView() override;

  void SetFubenID(int fuben_id) { fuben_id_ = fuben_id; }
  void SetFubenType(int fuben_type) { fuben_type_ = fuben_type; }
  void SetFubenRestTime(double seconds) { rest_time_ = seconds; }
  void SetKillFubenMonsterNum(int kill_count) { kill_count_ = kill_count; }
  // Redraws the kill line, and enters the passed state once the kills reach the pass condition.
  void JudgeFuBenIsPass();
  // Gives the main screen its tracker and icon row back and closes.
  void CloseFubenVisible();

  int GetFubenID() const { return fuben_id_; }
  int RequiredKills() const;
  bool IsPassed() const { return auto_draw_timer_.IsActive() || auto_draw_left_ < AUTO_DRAW_SECONDS; }
  int AutoDrawLeft() const { return auto_draw_left_; }
  double RestTime() const { return rest_time_; }
  ListView* GetAwardList() { return award_list_ ? &*award_list_ : nullptr; }

  void OnClickLeave() const;
  void OnClickCommonDraw() const;
  void OnClickGoldDraw() const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ReleaseCallBack() override;

 private:
  void SetUp();
  void DrawTime(std::string_view key, double seconds);
  void DrawKills();
  void OnTimeTick();
  void OnAutoDrawTick();
  const FuBenRow* Row() const;

  const FubenTables& tables_;
  int fuben_id_ = 0;
  int fuben_type_ = 0;
  double rest_time_ = 0;
  int kill_count_ = 0;
  int auto_draw_left_ = AUTO_DRAW_SECONDS;
  Subscription time_timer_;
  Subscription auto_draw_timer_;
  std::optional<ListView> award_list_;
};

}  // namespace ostrel
