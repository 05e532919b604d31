#pragma once

#include "client/gameui/XuiBaseView.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

// The popup that tells of the start (or the end) of a VIP trial and leads to the VIP window.
class VipExperienceView : public XuiBaseView {
 public:
  static constexpr int LINES = 7;

  VipExperienceView();
  ~VipExperienceView() override;

  // Set by VipCtrl before each opening: false when a trial has started, true when it has ended.
  bool isEnd = false;

  // Opens the VIP window at its welfare page and closes the popup.
  void OnClickLook();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ReleaseCallBack() override;

 private:
  void OnFlushData();

  std::shared_ptr<AnimateSprite> look_effect_;
};

}  // namespace ostrel
