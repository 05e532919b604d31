#pragma once

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// A small popup at the top right, beneath the other windows, that opens the activity calendar when touched.
class ActivityOpenRemindView : public XuiBaseView {
 public:
  static constexpr int EFFECT_ID = 923;

  ActivityOpenRemindView();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
};

}  // namespace ostrel
