#pragma once

#include <cstdint>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The proposal window: in its question form it asks the player to answer a proposal within 60 seconds, and
// refuses by itself when the time is up; in its success form it names the new partner. While it is open the
// window registry opens no other window.
class MarryProposeView : public XuiBaseView {
 public:
  static constexpr int ANSWER_SECONDS = 60;

  MarryProposeView();

  void SetIsSucc(int8_t is_succ) { is_succ_ = is_succ; }
  bool IsCounting() const { return count_down_.IsActive(); }
  int GetCounter() const { return counter_; }
  void OnCloseHandler() override;  // The back key answers, as the refuse button does.

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;

 private:
  void Answer(uint8_t result);
  void StartCountDown();
  void Tick();

  int8_t is_succ_ = -1;
  int counter_ = ANSWER_SECONDS;
  Subscription count_down_;
};

}  // namespace ostrel
