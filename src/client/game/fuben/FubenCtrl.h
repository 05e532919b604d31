#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/fuben/FubenData.h"
#include "client/ports/FubenPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SCEnterFubenInit;
struct SCKillMonsterNum;

// The controller of the player's dungeon visits: sends the requests that enter, leave, sweep and claim
// dungeons, follows the visit from the server's messages into its data, keeps the entries left, and leaves a
// dungeon whose reward has been granted. It serves the dungeon scene logics through the dungeon port.
class FubenCtrl : public BaseController, public Singleton<FubenCtrl>, public FubenPort {
 public:
  explicit FubenCtrl(FubenTables tables = FubenTables::Load());
  ~FubenCtrl() override;

  FubenData& Data() { return *data_; }

  // Requests.
  static void EnterFubenReq(int fuben_id);
  static void ExitMaterialFubenAsk(int fuben_id);
  static void SendGetFubenEnterInfo();
  static void DrawFubenAwardAsk(int fuben_id, int draw_type);
  static void OnFastCompleteFuBenReq(int fuben_id, int operator_type, int award_reat);
  static void RecMaterialFubenReward(int reward_type = 1);
  static void RecFubenReward(int reward_type = 1);
  static void OnExpFbQeq(EXP_FB_QEQ_TYPE type, int index = 1);
  static void OpenFactionBattleList();
  static void SendComLeftViewBtnEvent(int view_type, int btn_index);
  // Leaves the dungeon and stops the tower defence's finish timer.
  void OutFubenReq(int fuben_id);
  // Starts the tower defence's waves, and its finish timer unless one runs.
  void TafangStartReq();
  bool HasFinishTimer() const { return timer_quest_.IsActive(); }

  // An award of passing a dungeon, as its windows show it.
  struct PassAward {
    int num = 0;
    int is_bind = 0;
    int item_id = 0;
  };
  // The pass awards of a dungeon in table order; none for an id without a row of the dungeon table.
  std::vector<PassAward> GetFuBenAwardById(int fuben_id) const;

  // The checkpoint challenge's result, from its controller. After a full success or a failure the challenge
  // is left once the centre countdown (5 s) and the pause after it (5 s) have passed.
  static constexpr double STRENGTH_COUNTDOWN_SECONDS = 5, STRENGTH_LEAVE_DELAY = 5;
  void SetStrengthFbResult(STRENFTH_FB_STATE result);

  // The dungeon port.
  int GetFubenTypeById(int fb_id) const override { return data_->GetFubenTypeById(fb_id); }
  std::optional<GuideShowType> GetGuideShowType(int fuben_type) const override;
  // The dungeon rows of the quest panel are built by SetTaskFollow's override to come; leaving clears them.
  void CloseTaskFollow() override;
  void GetFubenEnterInfo() override { SendGetFubenEnterInfo(); }
  void EnterFuben(int fuben_id) override { EnterFubenReq(fuben_id); }
  int GetCheckPointCount() const override;
  Json GetTafangPlacePosT() const override;
  Json GetTafangGuide() const override;

 private:
  void OnEnterFubenInit(const SCEnterFubenInit& message);
  void OnFubenMonsterNum(const SCFubenMonsterNum& message);
  void OnKillMonsterNum(const SCKillMonsterNum& message);
  void OnFinishFuBen(const SCFinishFuBen& message);
  void OnRecFuBenRewardRes(const SCRecFuBenRewardRes& message);
  void OnFuBenEnterInfo(const SCFuBenEnterInfo& message);
  void OnFuBenEnterTimers(const SCFuBenEnterTimers& message);
  void OnFastCompleteFuBenRet(const SCFastCompleteFuBenRet& message);
  void OnFuBenExit(const SCFuBenExit& message);
  void OnSCWorldBossHurtInfo(const SCWorldBossHurtInfo& message);
  void OnTafangFinish();
  // The scene logics of this client carry no dungeon type, so the visit ends here when its scene is left.
  void OnSceneLoadingQuite();

  std::unique_ptr<FubenData> data_;
  Subscription timer_quest_;                // The tower defence's finish timer.
  std::vector<Subscription> leave_timers_;  // Leaves after a granted reward, on the next timer pass.
  Subscription strength_leave_timer_;       // Leaves the checkpoint challenge after its end.
  FubenPort::Binding port_binding_{*this};
};

}  // namespace ostrel
