#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/mainui/MainuiParts.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "client/ports/SceneAreas.h"
#include "engine/Geometry.h"
#include "engine/base/Subscription.h"
#include "engine/widgets/XJoystick.h"

namespace ostrel {

class MainuiMultiLayout;
class XButton;
class XImage;
class XLayout;
class XLoadingBar;
class XText;

// The small controls of the main screen: the joystick in the lower left corner, the experience bar along the
// bottom edge, the top-right block (map button, scene name, tile, area, clock, battery) and the notice that
// suggests hiding other players when the frame rate drops.
class MainuiSmallParts : public MainuiSmallPartsPart {
 public:
  static constexpr int REST_OPACITY = 125;
  static constexpr double WALK_REACH = 150;  // Points from the role to the walk target.

  // The joystick returns the window to its normal layout; a part without a window (a test's) skips that.
  explicit MainuiSmallParts(MainuiView* view = nullptr);
  ~MainuiSmallParts() override;

  void Init(MainuiMultiLayout& root) override;

  void SetExpProgValue(uint64_t cur, uint64_t max) override;
  void FlushSceneAreaInfo() override;
  void SetShieldingDescIconVisble(bool visible) override;
  // A missing value counts as 0. Answers true, as the device's callback expects.
  bool ChangeBatteryView(std::optional<int> percent);

  // One report of the joystick.
  void OnJoystickEvent(XuiJoystickEventType type, Vec2 offset);

  // For tests and the tutorial: the nodes as they stand.
  XText* GetSceneNameLabel() const { return scene_name_.get(); }
  XText* GetPosLabel() const { return pos_label_.get(); }
  XText* GetAreaLabel() const { return area_label_.get(); }
  XText* GetClockLabel() const { return clock_label_.get(); }
  XLoadingBar* GetBatteryBar() const { return battery_bar_.get(); }
  XText* GetExpAmountText() const { return exp_amount_.get(); }
  XText* GetExpPercentText() const { return exp_percent_.get(); }
  const ProgressBar& GetExpBar() const { return exp_bar_; }
  XJoystick* GetJoystick() const { return joystick_.get(); }
  XButton* GetMapButton() const { return map_button_.get(); }
  bool IsLowFpsNoticeShown() const;

 private:
  struct AreaComputation {
    int scene_id = 0;
    Vec2 tile;
    SceneArea area;
  };

  void CreateTopRight(MainuiMultiLayout& root);
  void CreateLeft(MainuiMultiLayout& root);
  void CreateExpBar(MainuiMultiLayout& root);
  void UpdateClock();
  void ShowAreaName(const std::string& name, Color3B color);
  void OnSceneChange();
  void OnRolePosChange(int x, int y);
  void OnAreaAttrChange(const MapAreaAttr& current);

  MainuiView* view_ = nullptr;
  MainuiMultiLayout* root_ = nullptr;
  Size screen_;
  std::shared_ptr<MainuiMultiLayout> top_right_;
  std::shared_ptr<MainuiMultiLayout> left_;
  std::shared_ptr<XButton> map_button_;
  std::shared_ptr<XText> scene_name_;
  std::shared_ptr<XText> pos_label_;
  std::shared_ptr<XText> area_label_;
  std::shared_ptr<XText> clock_label_;
  std::shared_ptr<XLoadingBar> battery_bar_;
  bool listens_battery_ = false;  // The device's battery reports come here.
  std::shared_ptr<XJoystick> joystick_;
  std::shared_ptr<XLoadingBar> exp_loading_;
  ProgressBar exp_bar_;
  std::shared_ptr<XText> exp_amount_;
  std::shared_ptr<XText> exp_percent_;
  bool is_first_set_exp_ = true;
  std::optional<AreaComputation> last_area_info_;
  std::shared_ptr<XLayout> low_fps_notice_;
  Subscription clock_timer_;
  std::vector<Subscription> bindings_;
};

}  // namespace ostrel
