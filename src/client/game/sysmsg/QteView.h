#pragma once

#include <array>
#include <bitset>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A quick-time challenge as the server sets it.
struct QteData {
  int qte_type = 0;          // A QteType.
  double qte_loss_time = 0;  // When it ends, on the server clock.
};

// The quick-time popup: three buttons at random places, all to be tapped before the time runs out. The
// outcome goes to the server through SysMsgCtrl::SendQTEReq.
class QteView : public XuiBaseView, public Singleton<QteView> {
 public:
  static constexpr int BUTTON_COUNT = 3;
  static constexpr double BUTTON_WIDTH = 104;
  static constexpr double BUTTON_GAP = 104;

  QteView();

  // Starts the challenge in the open popup; one that is over already closes it.
  void SetQteData(const QteData& data);
  void SetCurrentQteType(int qte_type) { cur_qte_type_ = qte_type; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void CloseCallBack() override { delay_timer_.Reset(); }
  void ReleaseCallBack() override { click_button_ = {}; }

 private:
  void PlaceButtons();  // Draws new places and shows every button untapped.
  void OnClickButton(size_t button);
  void Finish(bool is_success);

  int cur_qte_type_ = 0;
  std::bitset<BUTTON_COUNT> click_flag_;
  std::array<NodePtr, BUTTON_COUNT> click_button_;
  Subscription delay_timer_;
};

}  // namespace ostrel
