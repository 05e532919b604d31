#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "client/game/boss/BossData.h"
#include "client/game/boss/BossRefreshBoss.h"
#include "client/game/boss/BossView.h"
#include "client/game/common/BaseController.h"
#include "client/ports/BossPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct RoleAttrChange;
struct SCActSoulResult;
struct SCSoulInfo;
class BossSoulTips;

// The controller of the boss hall: keeps the boss lists by kind that the server reports, rebuilds the list
// of bosses alive now, drives the personal-boss red dot and sends the requests that fetch the lists and
// carry the player to a boss. It tells the scenes' maps how long their bosses wait.
class BossCtrl : public BaseController, public BossPort, public Singleton<BossCtrl> {
 public:
  explicit BossCtrl(BossTables tables = BossTables::Load());
  ~BossCtrl() override;

  BossData& Data() { return *data_; }
  BossRefreshBoss& RefreshView() { return *refresh_view_; }
  BossView& View() { return *view_; }

  static void CSCBossInfoByBossType(int boss_type);
  static void CSFlyBossScene(int boss_type, int boss_id);
  static void CSChuanSongBossScene(int boss_type, int boss_id);
  static void GetSoulInfoReq();
  // Activates the next soul point, once for each soul count until a failure is reported.
  void ActSoulReq();
  // Exchanges role levels for soul energy; refused here below the first exchange row's level.
  void ExchangeSoulEnergy();
  // The tip of a soul point, made on first use and kept.
  void OpenSoulTips(int grade, int point);
  BossSoulTips* SoulTips() { return soul_tips_.get(); }
  // A click on a soul point of the soul page: the next point is activated (with its tip when the role cannot
  // yet pay for it); any other point shows its tip.
  void OnClickSoulPoint(int grade, int point);
  // Lets the next activation be sent again, as a new soul count does.
  void ClearActSoulGuard() { ActSoulReqList.clear(); }

  int GetRemindNum(std::string_view remind_name) const;
  std::vector<BossRefresh> GetSceneBossList() const override;
  std::vector<int> GetOneSceneBossList(int scene_id) const override;

 private:
  void OnBossInfo(const SCBossInfoNew& message);
  void OnSCPsBossRemind(const SCPsBossRemind& message);
  void OnSoulInfo(const SCSoulInfo& message);
  void OnActSoulResult(const SCActSoulResult& message);
  void OnSceneLoadingEnter(int scene_id);
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void FlushViews(std::string_view key);
  static void DoRemind();

  std::unique_ptr<BossData> data_;
  std::unique_ptr<BossView> view_;
  std::unique_ptr<BossRefreshBoss> refresh_view_;
  std::unique_ptr<BossSoulTips> soul_tips_;
  std::vector<Subscription> subscriptions_;
  std::map<int, int> ActSoulReqList;  // Soul counts at which an activation was sent.
  BossPort::Binding binding_{*this};
};

}  // namespace ostrel
