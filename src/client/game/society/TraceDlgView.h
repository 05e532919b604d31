#pragma once

#include <functional>
#include <string>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// What the trace dialog shows: the traced role and where it stands, the text of `index` and one button.
struct TraceDlgData {
  std::string name;
  std::string map_name;
  int pos_x = 0;
  int pos_y = 0;
  int index = 1;  // Picks the text "TraceTip<index>".
  std::string btn_1_name;
  std::function<void()> call_back_1;  // Run by OK, which leaves the dialog open.
};

// The small dialog that tells where a traced role stands. The window registry does not know it.
class TraceDlgView : public XuiBaseView {
 public:
  TraceDlgView();

  // Keeps the record, opens the dialog and refreshes it.
  void SetViewData(TraceDlgData data);
  const TraceDlgData& GetViewData() const { return data_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  TraceDlgData data_;
};

}  // namespace ostrel
