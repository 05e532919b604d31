#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ModelAnimate;
struct ItemConfigRecord;
struct WingLevelCfg;

// One attribute line of the wing window.
struct WingAttrLine {
  std::string name;
  std::string value;
  bool has_icon = true;
  bool operator==(const WingAttrLine&) const = default;
};

// A row of the current level's attributes: the name with "：", and the value.
class WingAttrItem : public RenderOf<WingAttrLine> {
 protected:
  void OnFlush() override;
};

// A row of the next level's attributes; the highest level shows one row without name or icon.
class WingNextAttrItem : public RenderOf<WingAttrLine> {
 protected:
  void OnFlush() override;
};

// The wing window: this level's and the next level's form and attributes, the experience, the material a
// feeding takes, and the buttons that activate the wings, feed them once, or feed them again and again until
// the level changes or something is missing.
class WingNewView : public XuiBaseView {
 public:
  static constexpr double AUTO_STEP_DELAY = 0.4;
  static constexpr int STARS = 9;
  static constexpr int FORM_CHANGE_EFFECT = 1000;

  WingNewView();
  ~WingNewView() override;

  // The controller's two refreshes: after the wings were asked for, and after a feeding.
  void ROpen();
  void RUpgrade();

  // One feeding: activation, a full level, materials, or ingots in place of missing materials.
  void onUpgrade();
  void StarAuto();
  void StopAuto();
  bool IsAuto() const { return is_auto_; }
  bool IsUseGold() const { return use_gold_; }
  double GetExpPercent() const { return exp_bar_ ? exp_bar_->GetCurPercent() : 0; }
  void SetUseGold(bool ticked);

  const ListOf<WingAttrItem>* GetCurList() const { return cur_list_ ? &*cur_list_ : nullptr; }
  const ListOf<WingNextAttrItem>* GetNextList() const { return next_list_ ? &*next_list_ : nullptr; }

  // The tutorial finds the activate button as WingActbtn.
  GuideTarget OnGetUiNode(std::string_view node_name) override;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void UpdateCurAttr();
  void UpdateNextAttr();
  void UpdateExp();
  void ShowConsume();
  void ShowButtons();
  void TakeCopies();
  void ContinueAuto();
  void FeedFailed(std::string_view error_key);
  static std::vector<WingAttrLine> Lines(const WingLevelCfg* cfg);

  std::optional<ListOf<WingAttrItem>> cur_list_;
  std::optional<ListOf<WingNextAttrItem>> next_list_;
  std::unique_ptr<ModelAnimate> cur_model_;
  std::unique_ptr<ModelAnimate> next_model_;
  std::unique_ptr<ProgressBar> exp_bar_;
  int wing_level_ = 0;  // The copies taken after each refresh.
  int wing_exp_ = 0;
  bool is_auto_ = false;
  bool use_gold_ = false;
  Subscription auto_step_;
  Subscription item_config_listener_;
};

std::unique_ptr<XuiBaseView> MakeWingNewView();

}  // namespace ostrel
