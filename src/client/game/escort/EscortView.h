#pragma once

#include <optional>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class EscortData;

// The escort window: five cart grades to choose from, the chosen grade's reward and price, the escorts left,
// and the start button, which asks first outside the double-reward hours.
class EscortView : public XuiBaseView {
 public:
  static constexpr int GRADES = 5;

  explicit EscortView(EscortData& data);
  ~EscortView() override;

  void SelectGrade(int index);
  int GetSelectedGrade() const { return selected_; }
  void OnClickStart();
  void FlushCount();
  ListView* GetAwardList() { return award_list_ ? &*award_list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ReleaseCallBack() override;

 private:
  void FlushData();

  EscortData& data_;
  int selected_ = 0;
  bool first_draw_ = true;
  std::optional<ListView> award_list_;
};

}  // namespace ostrel
