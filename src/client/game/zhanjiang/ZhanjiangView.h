#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/game/zhanjiang/ZhanjiangData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class AnimateSprite;
class MonsterDisplay;
class XButton;

// One line of the hero window's lists: its caption, its value and, after an upgrade, its increase.
struct ZhanjiangAttrLine {
  std::string type;  // The attribute number, or "fight_power".
  std::string type_str;
  std::string value_str;
  std::optional<double> increase;
  bool operator==(const ZhanjiangAttrLine&) const = default;
};

// The caption ("：" after the attribute's name, the power's own caption) and the centred value, with a green
// arrow and the increase while one is shown.
class ZhanjiangAttrItem : public RenderOf<ZhanjiangAttrLine> {
 public:
  static std::string Caption(const ZhanjiangAttrLine& line);
  static std::string ValueMarkup(const ZhanjiangAttrLine& line);

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The hero companion's window: the hero's model, name and six equipment cells (an activation button until
// it is activated), and either its attributes with the merge bonus and the upgrade by bound coins, or its
// exercise with the critical values and the exercise by spirit, each once or automatically (AUTO_STEP
// between a success and the next request). The field and merge buttons change the hero's state.
class ZhanjiangView : public XuiBaseView {
 public:
  static constexpr int CanWearEquipNumMax = 6;
  static constexpr int AlreadyCanGetEquipNum = 0;
  static constexpr double AUTO_STEP = 0.25;
  static constexpr double INCREASE_TIME = 1.55;

  enum class Mode { UPGRADE, EXERCISE };

  ZhanjiangView();
  ~ZhanjiangView() override;

  void SetUpSuccFlag(bool flag) { up_succ_flag_ = flag; }

  Mode GetMode() const { return mode_; }
  bool IsAutoUpgrade() const { return auto_upgrade_; }
  bool IsAutoExercise() const { return auto_exercise_; }
  bool IsRequestPending() const { return next_request_.IsActive(); }
  const ListOf<ZhanjiangAttrItem>* MainList() const { return main_list_ ? &*main_list_ : nullptr; }
  const ListOf<ZhanjiangAttrItem>* MergeList() const { return merge_list_ ? &*merge_list_ : nullptr; }
  BaseCell* EquipCell(int k) { return cells_[static_cast<size_t>(k - 1)].get(); }
  Alert* ConfirmDialog() const { return confirm_.get(); }
  XButton* ActivateButton() const { return activate_button_.get(); }
  int LastEffect() const { return last_effect_; }

  // The touches of the buttons.
  void OnClickBegin();
  void OnClickAuto();
  void OnClickSwitchMode();
  void OnClickField();
  void OnClickMerge();

  // The tutorial finds the activation button as ZhanjiangActbtn.
  GuideTarget OnGetUiNode(std::string_view node_name) override;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void SetMode(Mode mode);
  void ShowStateButtons();
  void HeroPanelRefresh();
  void ExercisePanelRefresh();
  void MoneyRefresh();
  void CellsRefresh();
  void SetAutoTitle();
  bool& AutoFlag() { return mode_ == Mode::UPGRADE ? auto_upgrade_ : auto_exercise_; }
  bool AutoFlagOf(Mode mode) const { return mode == Mode::UPGRADE ? auto_upgrade_ : auto_exercise_; }
  void ScheduleRequest();
  void StopAutos();
  void PlayEffect(int effect_id, double x, double y);
  bool IsTopLevel() const;

  Mode mode_ = Mode::UPGRADE;
  bool auto_upgrade_ = false;
  bool auto_exercise_ = false;
  bool up_succ_flag_ = false;
  std::optional<bool> last_upgrade_succ_;
  std::optional<bool> last_exercise_succ_;
  ZhanjiangData::Increases main_increases_;
  ZhanjiangData::Increases merge_increases_;
  int last_effect_ = 0;
  Subscription next_request_;
  Subscription increase_timer_;
  std::unique_ptr<MonsterDisplay> model_;
  std::shared_ptr<AnimateSprite> remind_mark_;
  std::shared_ptr<AnimateSprite> once_effect_;
  std::array<std::unique_ptr<BaseCell>, CanWearEquipNumMax> cells_;
  std::optional<ListOf<ZhanjiangAttrItem>> main_list_;
  std::optional<ListOf<ZhanjiangAttrItem>> merge_list_;
  std::unique_ptr<Alert> confirm_;
  std::shared_ptr<XButton> activate_button_;
};

}  // namespace ostrel
