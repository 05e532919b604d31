#pragma once

#include <memory>
#include <string>

#include "client/game/pray/PrayData.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class AnimateSprite;

// What one side of the prayer window shows.
struct PraySide {
  std::string title;
  bool enabled = true;
  int counter = 0;  // Prayers of the kind left until the next critical one; 0 at the limit.
  std::string total;
  std::string next;
  std::string cost;
  bool cost_shown = false;
};

// The daily prayer window (`Pray`): the coin side and the ingot side, each with its button, its total, the
// next prayer's reward and cost, and the prayers left until a critical one.
class PrayView : public XuiBaseView {
 public:
  PrayView();
  ~PrayView() override;

  // The daily limit of either kind for the role's VIP grade (a VIP trial counts as grade 2).
  static int GetPrayerMaxTimer(const DailyPrayerConfig& cfg);
  static PraySide SideOf(const PrayData& data, bool coin_side, int limit);
  // The effect the last report plays (0 for none) and over which side.
  int LastEffect() const { return last_effect_; }
  bool LastEffectOnCoinSide() const { return last_effect_on_coin_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void OnClickPray(bool coin_side);
  void DrawSide(bool coin_side, int limit);
  void PlayEffect();

  std::shared_ptr<AnimateSprite> effect_;
  int last_effect_ = 0;
  bool last_effect_on_coin_ = false;
};

}  // namespace ostrel
