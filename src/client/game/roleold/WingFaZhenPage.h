#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "client/game/role/view/RolePage.h"
#include "client/game/wing/older/WingEvol.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class ModelAnimate;
class XImage;
class XuiBaseView;

// The magic-circle tab of the older role window: the current grade's look, name and big grade, ten stars,
// the attributes with the gain of the next grade, the bless value against its limit and the material
// against the cost. It upgrades once, or automatically after a confirmation, one request a row's wait after
// the last, until the grade changes or a request is refused. Closing or releasing the window ends the
// automatic mode and cancels the request still waiting.
class WingFaZhenPage : public RolePage, public WingEvolTabs {
 public:
  static constexpr int STARS = 10;
  static constexpr double STAR_STEP = 65;
  static constexpr double DEFAULT_NEXT_TIME = 0.2;
  static constexpr int BAR_TAIL_EFFECT = 3047;

  // The extra button opens the magic-circle selector: by default the older wing controller's.
  WingFaZhenPage(XuiBaseView& view, WingEvol& evol, std::function<void()> open_selector = {});
  ~WingFaZhenPage() override;

  void Build() override;
  void Flush(const FlushParams&) override { OnFlushFaZhen(); }
  void Release() override;

  void OnFlushFaZhen();
  void OnUppFaZhenHandler(bool is_auto);
  void OnAutoUppFaZhenHandler();
  void OnConfirmAutoUppFaZhenHandler();
  // After a result 1: the next request, once the row's wait has passed.
  void AutoUpGradeFaZhenOnce();
  void SetFaZhenButtonEnabled(bool is_enabled);
  void SetCurrentFaZhenJieVisible(bool is_visible);
  // Ends the automatic mode and cancels the request still waiting; the window calls it when it closes.
  void StopAuto();

  bool IsAutoUpFaZhen() const { return is_auto_upfazhen_; }
  bool HasPendingRequest() const { return auto_upgrade_fazhen_timer_.IsActive(); }
  double NextTime() const { return auto_fazhen_next_time_; }
  int LitStars() const { return lit_stars_; }
  int ShownResId() const { return shown_res_id_; }
  Alert* GetAlert() const { return fazhen_alert_window_.get(); }

  // WingEvolTabs.
  void OnEvolInfo(const SwingInfoEffects& effects) override;
  void OnFaZhenResult(int result) override;

 private:
  void FlushFaZhenStart(int active_num);
  void RefreshFaZhenStuffNum(const WingFazhenRow& row, bool is_max);
  void RefreshFaZhenDisplay(const WingFazhenRow& row);
  void FloatingFaZhenText(int mul_val);

  XuiBaseView& view_;
  WingEvol& evol_;
  std::function<void()> open_selector_;
  bool is_built_ = false;
  bool is_auto_upfazhen_ = false;
  double auto_fazhen_next_time_ = 0;
  std::optional<int> grade_bless_val_;    // The bless value last shown.
  std::optional<int> curr_fazhen_grade_;  // The big grade whose look was last shown.
  int lit_stars_ = 0;
  int shown_res_id_ = 0;
  Subscription auto_upgrade_fazhen_timer_;
  std::optional<ProgressBar> bar_;
  std::array<std::shared_ptr<XImage>, STARS> stars_;
  std::unique_ptr<ModelAnimate> model_;
  std::unique_ptr<Alert> fazhen_alert_window_;
};

}  // namespace ostrel
