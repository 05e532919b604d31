#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "client/gameui/widgets/StarRow.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class AnimateSprite;
class ModelAnimate;
class WingDialogView;
class WindBuyGiftView;
class XImage;
class XText;

// One attribute row of the star wing window; `up_str` is the gain a preview shows beside it.
struct WingStarAttrLine {
  int type = 0;
  std::string type_str;
  std::string value_str;
  std::string up_str;
  bool operator==(const WingStarAttrLine&) const = default;
};

// The name with "：", and the value centred, followed by a green arrow and the gain while one is previewed.
class WingStarAttrItem : public RenderOf<WingStarAttrLine> {
 public:
  // The markup of the value cell.
  static std::string ValueMarkup(const WingStarAttrLine& line);

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The window of the older, star-based wings: the worn wing's model, name, grade and ten stars, its attributes
// with the stones' share, combat power, progress and material; it activates the wing and upgrades it once or
// automatically (never two requests closer than MIN_SEND_GAP), and shows the stones, whose cells preview
// their attributes and open the item tip that injects them. Closing while the day's progress would be
// cleared asks first.
class WingView : public XuiBaseView {
 public:
  static constexpr int STARS = 10;
  static constexpr int STONE_CELLS = 6;
  static constexpr double MIN_SEND_GAP = 0.2;
  static constexpr double PREVIEW_TIME = 2;
  static constexpr int ACTIVATE_EFFECT = 900;
  static constexpr int ACTIVATED_EFFECT = 901;
  static constexpr int STAR_EFFECT = 902;
  static constexpr int TAIL_EFFECT = 991;

  WingView();
  ~WingView() override;

  // The upgrade button and the automatic button, as a touch runs them.
  void OnClickUpWingHandler();
  void OnClickAutoUpWingHandler();
  // A touch on stone cell k (from 1).
  void OnClickHunshiCallBack(int k);
  void OnCloseHandler() override;

  bool IsAutoUp() const { return auto_up_wing_; }
  bool IsUpgradePending() const { return next_up_timer_.IsActive(); }
  const std::vector<AttrRow>& Preview() const { return up_data_; }
  int LitStars() const { return stars_.LitCount(); }
  double ShownPower() const { return shown_power_; }
  double ShownPercent() const { return last_per_.value_or(0); }
  const ListOf<WingStarAttrItem>* AttrList() const { return attr_list_ ? &*attr_list_ : nullptr; }
  BaseCell* StoneCell(int k) { return stone_cells_[static_cast<size_t>(k - 1)].get(); }
  Alert* GradeTenAlert() const { return alert_.get(); }
  WingDialogView* ClearDialog() const { return dialog_.get(); }
  // The effect the shared one-shot sprite played last; 0 before any.
  int LastEffect() const { return last_effect_; }

  // The tutorial finds the activate button as WingActbtn.
  GuideTarget OnGetUiNode(std::string_view node_name) override;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void FullRefresh();
  void ShowStones();
  void ShowAttrs(const std::vector<AttrEntry>& attrs);
  void ShowUpgradePanel(int grade, const struct SwingEquipRow& row, int star, int progress);
  void SepcialGradeRemind();
  void SetNextUpData();
  void ClearNextUpData();
  void ScheduleUpgrade();
  void StopAuto();
  void SetAutoTitle();
  void PlayEffect(int effect_id, double x, double y);
  void SetHook(bool ticked);

  std::optional<ListOf<WingStarAttrItem>> attr_list_;
  std::array<std::unique_ptr<BaseCell>, STONE_CELLS> stone_cells_;
  StarRow stars_;
  std::optional<NumberBar> power_;
  std::unique_ptr<ProgressBar> progress_;
  std::unique_ptr<ModelAnimate> model_;
  std::shared_ptr<AnimateSprite> once_effect_;
  std::shared_ptr<XText> max_level_text_;
  std::unique_ptr<Alert> alert_;
  std::unique_ptr<WingDialogView> dialog_;
  std::unique_ptr<WindBuyGiftView> buy_gift_;  // Nothing sets one; release drops one that is there.

  bool auto_up_wing_ = false;
  bool gold_ticked_ = false;
  bool first_after_show_ = true;
  std::vector<AttrRow> up_data_;
  std::optional<int> old_wind_id_;
  std::optional<int> old_wind_star_;
  std::optional<int> old_wind_grade_;
  std::optional<int> old_wind_exp_;
  std::optional<double> last_per_;
  double last_send_time_ = 0;  // 0 before the first send.
  double shown_power_ = 0;
  int last_effect_ = 0;
  Subscription next_up_timer_;
  Subscription one_timer_;
  Subscription role_changes_;
  Subscription config_arrivals_;
  Subscription bag_changes_;
};

}  // namespace ostrel
