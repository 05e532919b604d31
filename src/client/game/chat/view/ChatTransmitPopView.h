#pragma once

#include <memory>
#include <string>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class Alert;
class EditBox;

// The horn popup: the horn text, a choice between the small horn (this server) and the big horn (every
// server), and the send button, which spends a horn of the bag or, without one, offers to pay gold.
class ChatTransmitPopView : public XuiBaseView {
 public:
  enum TransmitType { xiaolaba = 1, dalaba = 2 };
  static constexpr int SMALL_HORN_ITEM = 26908;
  static constexpr int BIG_HORN_ITEM = 26907;
  static constexpr int local_gold = 10;
  static constexpr int cross_gold = 30;

  ChatTransmitPopView();
  ~ChatTransmitPopView() override;

  void OpenTransmitPop(int type);
  void ChooseTransmitCallback(int index);  // 1 the small horn, 2 the big one.
  void CloseTransmitPop();
  EditBox* GetEditText() const { return edit_.get(); }
  void ClearInput();
  void SendTransmitMsg();
  bool IsTransmitOpen() const { return transmit_is_popup_; }
  int GetCurWinType() const { return cur_win_type_; }
  bool IsBigHorn() const { return cur_win_type_ == dalaba; }
  // The gold offer on the screen, or null.
  Alert* GetGoldOffer() const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowChoice();
  void OfferGold(Alert& alert, const char* text_key, int gold);

  int cur_win_type_ = -1;
  bool transmit_is_popup_ = false;
  std::shared_ptr<EditBox> edit_;
  std::unique_ptr<Alert> local_alert_;
  std::unique_ptr<Alert> cross_alert_;
};

}  // namespace ostrel
