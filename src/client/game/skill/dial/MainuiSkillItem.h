#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/ports/SettingPort.h"
#include "engine/ProgressTimer.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {

class SkillDialHost;

// One cell of the skill dial: a skill or an item of the skill bar, or empty, with the radial mask that shows
// the skill's cooldown.
class MainuiSkillItem {
 public:
  static constexpr double SIZE = 80;
  static constexpr double MASK_SCALE = 0.85;
  static constexpr double MASK_INTERVAL = 0.05;  // Seconds between two mask updates.
  static constexpr double DOUBLE_TAP_SECONDS =
      0.5;  // Two taps on an empty cell within this open the bar setup.

  MainuiSkillItem(int index, SkillDialHost& host);
  ~MainuiSkillItem();
  MainuiSkillItem(const MainuiSkillItem&) = delete;
  MainuiSkillItem& operator=(const MainuiSkillItem&) = delete;

  int GetIndex() const { return index_; }
  double GetAngle() const { return angle_; }
  const std::shared_ptr<Widget>& GetView() const { return view_; }

  // Placing another skill or item resets the mask, which the next refresh sets for the new content; emptying
  // the cell leaves a running mask to its end.
  void SetData(std::optional<SkillBarEntry> data);
  const std::optional<SkillBarEntry>& GetData() const { return data_; }
  void FlushByItemId(int item_id);
  // The cell's own rule for a tap; true when the tap opens the skill-bar setup.
  bool OnClick();
  void SetGrey(bool grey);
  // True shows a full mask: the skill's auto-battle use is off; false lets the mask follow cooldowns again.
  void SetCdBarVis(bool visible);
  // The end of the skill's cooldown on the frame clock. A time other than the last one accepted is taken,
  // also an earlier one (the server shortened it); the same time again leaves a running mask alone.
  void SetCDTime(double end_time);

  const ProgressTimer* GetMask() const { return mask_.get(); }
  const XImage* GetContent() const { return content_.get(); }
  const XText* GetCount() const { return count_.get(); }

 private:
  std::string CountDownKey() const;
  void StartMask(double end_time);
  void StopMask();

  int index_;
  double angle_;
  SkillDialHost& host_;
  std::optional<SkillBarEntry> data_;
  double last_cd_end_ = 0;
  double last_tap_time_ = 0;
  bool follows_cd_ = true;  // False while the skill's auto-battle use is off.
  std::shared_ptr<Widget> view_;
  std::shared_ptr<XImage> content_;
  std::shared_ptr<XText> count_;
  std::shared_ptr<ProgressTimer> mask_;
};

}  // namespace ostrel
