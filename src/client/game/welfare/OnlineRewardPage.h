#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/game/welfare/OnlineDrawRender.h"
#include "client/game/welfare/WelfarePage.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The online reward page: the time online today as the server counts it, up to four chests that open after
// set online times, and the ingots that online time earned last week and this week.
class OnlineRewardPage : public WelfarePage {
 public:
  static constexpr int CHESTS = 4;

  void Build(WelfareView& view) override;
  void Show(WelfareView& view) override;
  void Refresh(WelfareView& view, const FlushParams& params) override;
  void Release() override;
  bool IsBuilt() const override { return built_; }

  // Whole hours, minutes and seconds joined by ":" without leading zeros.
  static std::string OnlineClock(int64_t seconds);
  const std::vector<std::unique_ptr<OnlineDrawRender>>& GetChests() const { return chests_; }
  // The clock step: the shown time and the chests that changed.
  void UpdateOnlineTime();

 private:
  void ShowGoldInfo();

  bool built_ = false;
  WelfareView* view_ = nullptr;
  std::vector<std::unique_ptr<OnlineDrawRender>> chests_;
  Subscription timer_;
  ButtonGlow week_glow_;
};

}  // namespace ostrel
