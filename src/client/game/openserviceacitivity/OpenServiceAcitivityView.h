#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/eventkit/EventWindow.h"

namespace ostrel {

class OpenServerBossPage;
class OpenServerCompetPage;
class OpenServerConsumePage;
class OpenServerGiftPage;

// The open-server activities' window: a vertical tab strip of the ten types (the tabs of closed types
// hidden, each tab's red dot from the type's own count), the page of the tab chosen, for which the window
// asks the server's block as the tab is chosen, and each second the time left of the type shown on the pages
// that show it. It draws OpenServiceAcitivityData and sends every request through OpenServiceAcitivityCtrl.
class OpenServiceAcitivityView : public EventWindow {
 public:
  static constexpr std::string_view UPDATE_ACTIVITY_VIEW = "UpdateActivityView";
  static constexpr double TIME_FONT = 16;

  OpenServiceAcitivityView();
  ~OpenServiceAcitivityView() override;

  int GetCurShowActivityType() const { return cur_show_activity_type_; }
  void UpdateRankView();

  OpenServerGiftPage& GiftPage() { return *gift_page_; }
  OpenServerCompetPage& CompetPage() { return *compet_page_; }
  OpenServerBossPage& BossPage() { return *boss_page_; }
  OpenServerConsumePage& ConsumePage() { return *consume_page_; }

 protected:
  const std::vector<uint8_t>* OpenFlags() const override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void DrawSecond(double seconds_left) override;
  void ReleaseCallBack() override;

 private:
  void FlushTypeReminds();

  int cur_show_activity_type_;
  OpenServerGiftPage* gift_page_ = nullptr;
  OpenServerBossPage* boss_page_ = nullptr;
  OpenServerConsumePage* consume_page_ = nullptr;
  std::unique_ptr<OpenServerCompetPage> compet_page_;
  mutable std::vector<uint8_t> open_flags_;
};

}  // namespace ostrel
