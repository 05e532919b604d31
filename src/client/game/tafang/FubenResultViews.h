#pragma once

#include <memory>
#include <optional>

#include "client/game/common/CellItem.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

// What a tower defence ended with: the experience gained and the experience missed.
struct TafangResult {
  double param_1 = 0;
  double param_2 = 0;
};

// What a run of the checkpoint dungeon ended with.
struct StrengthResult {
  int result = -1;  // A STRENFTH_FB_STATE; -1 for none.
  int level_num = 0;
  std::optional<CellItem> award;
};

// The tower-defence result: the experience gained in green digits and the experience missed in red; OK
// leaves the dungeon.
class TafangResultView : public XuiBaseView {
 public:
  TafangResultView();
  ~TafangResultView() override;

  void SetData(TafangResult data) { data_ = data; }
  const NumberBar* Gained() const { return gained_.get(); }
  const NumberBar* Missed() const { return missed_.get(); }
  void OnClickOk();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  std::optional<TafangResult> data_;
  std::unique_ptr<NumberBar> gained_;
  std::unique_ptr<NumberBar> missed_;
};

// The checkpoint dungeon's result: success or failure, the levels passed and the reward gathered.
class StrengthResultView : public XuiBaseView {
 public:
  StrengthResultView();
  ~StrengthResultView() override;

  void SetViewData(StrengthResult data) { data_ = std::move(data); }
  BaseCell* AwardCell() { return cell_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  std::optional<StrengthResult> data_;
  std::unique_ptr<BaseCell> cell_;
};

}  // namespace ostrel
