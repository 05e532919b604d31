#pragma once

// The recruitment settings: whether join requests are accepted without review, and the least combat power
// an applicant needs, typed on the number keypad. Save sends both; the server's answer refreshes the join
// request page.

#include <cstdint>
#include <memory>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class NumKeypad;

class GuildRecruitView : public XuiBaseView {
 public:
  static constexpr int64_t MAX_NEED_POWER = 99'999'999;

  GuildRecruitView();
  ~GuildRecruitView() override;

  void OpenKeypadByNum();
  void onClickCheck();
  void update();
  void OnNumCallBack(int64_t num);
  void onSave();

  bool IsTicked() const;
  int64_t GetTempNeed() const { return temp_need_; }
  NumKeypad* GetKeypad() const { return num_keypad_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override { update(); }
  void ReleaseCallBack() override;

 private:
  std::unique_ptr<NumKeypad> num_keypad_;
  Node* img_set_ = nullptr;
  int64_t temp_need_ = 0;
};

}  // namespace ostrel
