#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/game/role/view/RolePage.h"
#include "client/game/roleold/AutoUpgradeMode.h"
#include "client/game/wing/older/WingEvol.h"
#include "client/gameui/widgets/ProgressBar.h"

namespace ostrel {

class BaseCell;

class XImage;
class XuiBaseView;

// The wing evolution tab of the older role window: the current level's name, ten stars, the attributes with
// the gain of the next level, the bless value against its limit and the material against the cost; it
// upgrades once, or automatically after a confirmation until the level changes or a request is refused.
// Closing or releasing the window ends the automatic mode.
class WingEvolPage : public RolePage, public WingEvolTabs {
 public:
  static constexpr int STARS = 10;
  static constexpr double STAR_STEP = 65;
  static constexpr double DEFAULT_NEXT_TIME = AutoUpgradeMode::DEFAULT_WAIT;
  static constexpr int BAR_TAIL_EFFECT = 3047;

  WingEvolPage(XuiBaseView& view, WingEvol& evol);
  ~WingEvolPage() override;

  void Build() override;
  void Flush(const FlushParams&) override { OnFlushEvol(); }
  void Release() override;
  // Closing the window ends the automatic mode.
  void OnWindowClose() override { StopAuto(); }

  void OnFlushEvol();
  void OnUppEvolHandler(bool is_auto);
  void OnAutoUppEvolHandler();
  // The pill button: the wing's attribute pills in the pill tip.
  void ClickOpenWingAttrdan();
  void OnConfirmAutoUppHandler();
  void AutoUpGradeOnce();
  void SetEvolButtonEnabled(bool is_enabled);
  // Ends the automatic mode; the window calls it when it closes.
  void StopAuto();

  bool IsAutoUpgrade() const { return auto_.IsOn(); }
  double NextTime() const { return auto_.NextTime(); }
  int LitStars() const { return lit_stars_; }
  Alert* GetAlert() const { return auto_.GetAlert(); }

  // WingEvolTabs.
  void OnEvolInfo(const SwingInfoEffects& effects) override;
  void OnGrowExp(int increase_point, int grow_type) override;
  void OnEvolResult(int result) override;
  void OnFaZhenResult(int) override {}

 private:
  void FlushEvolStart(int active_num);
  void ReflushStuffNum(int level, int max_level);

  XuiBaseView& view_;
  WingEvol& evol_;
  bool is_built_ = false;
  int evol_bless_val_ = 0;
  int lit_stars_ = 0;
  std::optional<ProgressBar> bar_;
  // The material that an evolution costs, which the count beside it counts.
  std::unique_ptr<BaseCell> stuff_cell_;
  std::array<std::shared_ptr<XImage>, STARS> stars_;
  AutoUpgradeMode auto_;
};

}  // namespace ostrel
