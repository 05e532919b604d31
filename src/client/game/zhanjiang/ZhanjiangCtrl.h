#pragma once

// The controller of the hero companion (system 44). Its eight senders need no instance: the item tips put
// hero equipment on and off and the protection settings call the hero through them. Nothing in the game
// creates the controller, so its data object and its handlers exist only where a test makes one; then every
// message first goes to the data object, then refreshes the window (ZhanjiangView) with its key.
//
//   Handlers   44/3, 13, 14, 15, 17, 18, 23, 24, 25, 26, 27, 28, 29
//   Senders    44/1 the hero list, 4 state, 9 put on, 10 take off, 14 upgrade, 15 activate, 16 experience,
//              19 exercise

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/zhanjiang/ZhanjiangData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ZhanjiangView;

class ZhanjiangCtrl : public Singleton<ZhanjiangCtrl>, public BaseController {
 public:
  ZhanjiangCtrl();
  ~ZhanjiangCtrl() override;

  ZhanjiangData& Data() { return *data_; }
  ZhanjiangView& View() { return *view_; }

  static void GetHeroesList();
  static void SetHeroStateReq(HERO_STATE state);
  static void HeroPutOnEquipReq(Identity series);  // Always into slot 0; the server places it.
  static void HeroPutOffEquipReq(Identity series);
  static void UpgradeHeroGradeReq();
  static void HeroActivateReq();
  static void GetHeroExpReq();
  static void UpgradeExerEnergyReq();

 private:
  void RegisterAllProtocols();
  void OnUpgardeHeroPostback(const SCUpgardeHeroPostback& protocol);
  void OnIssueUpgradeLiantiResult(const SCIssueUpgradeLiantiResult& protocol);
  void OnIssueHeroState(const SCIssueHeroState& protocol);
  void FlushView(std::string_view key);

  std::unique_ptr<ZhanjiangView> view_;
  std::unique_ptr<ZhanjiangData> data_;
  Subscription remind_;
};

}  // namespace ostrel
