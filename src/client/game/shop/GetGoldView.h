#pragma once

#include <cstdint>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The ingot withdrawal window: shows the recharged ingots waiting on the server and draws all of them into
// the game. It asks for the count on opening and shows the mall's latest count on every flush.
class GetGoldView : public XuiBaseView {
 public:
  GetGoldView();

  int32_t GetCount() const { return ybcount; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void ShowCount();

  int32_t ybcount = 0;
};

}  // namespace ostrel
