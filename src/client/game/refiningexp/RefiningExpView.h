#pragma once

#include <memory>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The experience-refining window: the experience of the next refining, the level the role reaches, its price,
// the refinings left today and a countdown to the end of the period, kept on the server's clock.
class RefiningExpView : public XuiBaseView {
 public:
  RefiningExpView();
  ~RefiningExpView() override;

  bool IsCountingDown() const { return count_down_.IsActive(); }
  NumberBar* ExpDigits() const { return exp_num_.get(); }
  NumberBar* LevelDigits() const { return level_num_.get(); }

  void OnClickGetExpHandler();
  void OnFlushRemainTime();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void CreateCountDown();

  std::shared_ptr<NumberBar> exp_num_;
  std::shared_ptr<NumberBar> level_num_;
  Subscription count_down_;
};

}  // namespace ostrel
