#pragma once

#include <cstdint>
#include <string_view>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The ingot withdrawal window: shows the recharged ingots waiting on the server and draws all of them into
// the game. It asks for the count on opening and shows the mall's latest count on every flush. Confirming
// with nothing waiting tells the player so and closes it.
class GetGoldView : public XuiBaseView {
 public:
  static constexpr std::string_view NOTHING_WAITS = "暂无可提取的元宝";

  GetGoldView();

  int32_t GetCount() const { return ybcount; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void ShowCount();
  void OnSure();

  int32_t ybcount = 0;
};

}  // namespace ostrel
