#pragma once

#include <optional>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/RadioButton.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

// The experience-jade window: one jade, up to four ways of taking its experience, and the button that uses
// the jade with the chosen way. A toggle without an option of the jade's row is disabled.
class ExpJadeView : public XuiBaseView {
 public:
  ExpJadeView();
  ~ExpJadeView() override;

  void SetCellData(const ItemRecord& record);
  void OnFlushData();
  void OnClickGetExp();
  void SelectExpBallRadioHandler(int index);
  int ChosenOption() const { return exp_ball_radio_select_index_; }
  RadioButton* Options() { return radio_ ? &*radio_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ReleaseCallBack() override;

 private:
  std::optional<ItemRecord> cell_data_;
  std::optional<BaseCell> cell_;
  std::optional<RadioButton> radio_;
  int exp_ball_radio_select_index_ = 1;
};

}  // namespace ostrel
