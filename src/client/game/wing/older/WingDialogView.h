#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class BaseCell;
class ProgressBar;

// Warns, when the star wing window closes, that the day's upgrade progress is cleared at 06:00 of the
// server's next day: the progress and a countdown to the clear. OK stays; Cancel runs the function it was
// given (closing the wing window). It has no view name: its owner opens it.
class WingDialogView : public XuiBaseView {
 public:
  static constexpr int CLEAR_HOUR = 6;

  WingDialogView();
  ~WingDialogView() override;

  void SetCancelFunc(std::function<void()> cancel_func) { cancel_func_ = std::move(cancel_func); }
  int SecondsLeft() const { return cd_; }
  double ShownPercent() const;

  // 06:00 of the server's calendar day after the one `now` falls on.
  static int64_t NextClearTime(int64_t now, int utc_offset_seconds);
  // "%02d:%02d:%02d", the hours not wrapped at 24; zeros at 0 and below.
  static std::string FormatClearCd(int seconds);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void UpdateClearCd();

  int cd_ = 0;
  std::unique_ptr<ProgressBar> progress_;
  Subscription wing_clear_cd_;
  std::function<void()> cancel_func_;
};

// A purchase confirmation for one item with its gold price and a line of rich text. It waits for the item's
// configuration and fills itself once it has come.
class WindBuyGiftView : public XuiBaseView {
 public:
  WindBuyGiftView();
  ~WindBuyGiftView() override;

  // Opens the popup with these values.
  void SetViewData(int item_id, int64_t cost, std::function<void()> ok_call_back, std::string text);
  bool IsWaitingForConfig() const { return on_cfg_listen_; }
  BaseCell* ItemCell() const { return item_cell_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void Fill();

  int item_id_ = 0;
  int64_t cost_ = 0;
  std::string text_;
  std::function<void()> ok_call_back_;
  std::unique_ptr<BaseCell> item_cell_;
  bool on_cfg_listen_ = false;
  Subscription config_arrivals_;
};

}  // namespace ostrel
