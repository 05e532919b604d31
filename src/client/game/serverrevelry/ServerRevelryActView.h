#pragma once

#include <string>

#include "client/game/eventkit/EventWindow.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {

class RevelryBossCollectPage;
class RevelryOnlinePage;
class RevelryMonsterPage;
template <class Render>
class RevelryChargePage;
class ServerRevelryAloneChargeRender;
class ServerRevelryTotalChargeRender;

// The server revelry's window: five tabs, none hidden, a tip line and the time left on top. Showing a tab,
// on opening and at every switch, asks the server for that tab's type (0 for the monster tab). Once the time
// is out, every second of the countdown asks the main screen to test its icons again; the window stays.
class ServerRevelryActView : public EventWindow {
 public:
  ServerRevelryActView();
  ~ServerRevelryActView() override;

  RevelryBossCollectPage& BossPage() { return *boss_page_; }
  RevelryOnlinePage& OnlinePage() { return *online_page_; }
  RevelryChargePage<ServerRevelryAloneChargeRender>& AlonePage() { return *alone_page_; }
  RevelryChargePage<ServerRevelryTotalChargeRender>& TotalPage() { return *total_page_; }
  RevelryMonsterPage& MonsterPage() { return *monster_page_; }

  // The time left in the shared text of the event windows' countdowns, which names days only when it has a
  // place for them: with three places the days are counted into the hours.
  static std::string TimeLeftText(const TimeUtil::Duration& left);

 protected:
  double RemainingSeconds() const override;
  void DrawHeader(int index) override;
  void DrawSecond(double seconds_left) override;
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;

 private:
  RevelryBossCollectPage* boss_page_ = nullptr;
  RevelryOnlinePage* online_page_ = nullptr;
  RevelryChargePage<ServerRevelryAloneChargeRender>* alone_page_ = nullptr;
  RevelryChargePage<ServerRevelryTotalChargeRender>* total_page_ = nullptr;
  RevelryMonsterPage* monster_page_ = nullptr;
};

}  // namespace ostrel
