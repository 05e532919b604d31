#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/game/role/view/RolePage.h"
#include "client/game/role/view/older/WingLookRenders.h"
#include "client/game/roleold/AutoUpgradeMode.h"
#include "client/game/wing/older/WingEvol.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/ProgressBar.h"

namespace ostrel {

class BaseCell;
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
  static constexpr double DEFAULT_NEXT_TIME = AutoUpgradeMode::DEFAULT_WAIT;
  static constexpr int BAR_TAIL_EFFECT = 3047;
  static constexpr int STAR_EFFECT = 3052;
  static constexpr double STAR_EFFECT_FRAME = 0.17;
  static constexpr double GROW_EFFECT_SCALE = 1.5;

  // The extra button opens the older wing controller's magic-circle selector.
  WingFaZhenPage(XuiBaseView& view, WingEvol& evol);
  ~WingFaZhenPage() override;

  void Build() override;
  void Flush(const FlushParams&) override { OnFlushFaZhen(); }
  void Release() override;
  void OnWindowClose() override { StopAuto(); }

  void OnFlushFaZhen();
  void OnUppFaZhenHandler(bool is_auto);
  void OnAutoUppFaZhenHandler();
  void OnConfirmAutoUppFaZhenHandler();
  // After a result 1: the next request, once the row's wait has passed.
  void AutoUpGradeFaZhenOnce();
  void SetFaZhenButtonEnabled(bool is_enabled);
  void SetCurrentFaZhenJieVisible(bool is_visible);
  // Plays a growth effect once: a new grade's, or a growth's with a critical bonus.
  void ShowFzGrowExpType(int res_id);
  // Plays the star effect on one star.
  void ShowFzSuccessEffect(int star);
  // The show list: reloads it; a chosen entry previews its look without changing anything else.
  void UpdataShowFazhenlist();
  void SelectFzResHandler(int index);
  // Ends the automatic mode and cancels the request still waiting; the window calls it when it closes.
  void StopAuto();

  bool IsAutoUpFaZhen() const { return auto_.IsOn(); }
  bool HasPendingRequest() const { return auto_.HasPendingRequest(); }
  double NextTime() const { return auto_.NextTime(); }
  int LitStars() const { return lit_stars_; }
  int ShownResId() const { return shown_res_id_; }
  int LastGrowEffect() const { return last_grow_effect_; }  // 0 before any.
  std::optional<int> LastStarEffect() const { return last_star_effect_; }
  const ListView* GetShowList() const { return show_list_ ? &*show_list_ : nullptr; }
  Alert* GetAlert() const { return auto_.GetAlert(); }

  // WingEvolTabs.
  void OnEvolInfo(const SwingInfoEffects& effects) override;
  void OnFaZhenResult(int result) override;

 private:
  // How far the wing has come, for the show list's cells.
  class Progress : public WingProgress {
   public:
    explicit Progress(const WingEvolData& data) : data_(data) {}
    std::optional<int> GetJinHuaBigGrade() const override;
    int GetFaZhenGrade() const override;

   private:
    const WingEvolData& data_;
  };

  void CreateFzShowList();
  void FlushFaZhenStart(int active_num);
  void RefreshFaZhenStuffNum(const WingFazhenRow& row, bool is_max);
  void RefreshFaZhenDisplay(const WingFazhenRow& row);
  void FloatingFaZhenText(int mul_val);

  XuiBaseView& view_;
  WingEvol& evol_;
  bool is_built_ = false;
  std::optional<int> grade_bless_val_;    // The bless value last shown.
  std::optional<int> curr_fazhen_grade_;  // The big grade whose look was last shown.
  int lit_stars_ = 0;
  int shown_res_id_ = 0;
  int last_grow_effect_ = 0;
  std::optional<int> last_star_effect_;
  Progress progress_;
  std::optional<ProgressBar> bar_;
  std::array<std::shared_ptr<XImage>, STARS> stars_;
  std::unique_ptr<ModelAnimate> model_;
  std::unique_ptr<ModelAnimate> fz_grow_display_;
  std::unique_ptr<ModelAnimate> fz_success_display_;
  std::unique_ptr<BaseCell> stuff_cell_;
  std::optional<ListView> show_list_;
  AutoUpgradeMode auto_;
};

}  // namespace ostrel
