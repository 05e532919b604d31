#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class ProgressBar;

// The whole-pack download's window: its progress, a row of up to six rewards and the claim button, which
// works once the whole pack is on the device. The last progress is kept for a window opened later.
class CompPackView : public XuiBaseView {
 public:
  static constexpr int MAX_AWARDS = 6;

  CompPackView();
  ~CompPackView() override;

  // "50.00%    75.00/150.00Mb"
  static std::string ProgressText(int64_t downloaded, int64_t total);
  void UpdateDownLoadProg(int64_t downloaded, int64_t total);
  const ListOf<BaseCell>* GetAwardList() const { return awards_ ? &*awards_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ReleaseCallBack() override;

 private:
  void FlushButtonState();
  void OnClickGetAward();

  int64_t downloaded_ = 0;
  int64_t total_ = 0;
  bool is_built_ = false;
  std::optional<ListOf<BaseCell>> awards_;
  std::unique_ptr<ProgressBar> bar_;
};

}  // namespace ostrel
