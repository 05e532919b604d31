#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/fuben/CommonLeftViewConfig.h"
#include "client/game/fuben/FubenData.h"
#include "client/game/fuben/FubenTaskRows.h"
#include "client/game/fuben/StrengthCountdowns.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/FubenPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SCCommonLeftViewInfo;
struct SCEnterFubenInit;
class WorldBossLeftView;
class TafangResultView;
class TafangOptView;
class StrengthResultView;
struct TafangResult;
struct StrengthResult;
struct SCKillMonsterNum;
struct SCFubenCumulativeExp;
class CommonLeftView;
class FuBenLeftView;
class MaterialFbView;
class FubenFactionBattleView;

// The controller of the player's dungeon visits: sends the requests that enter, leave, sweep and claim
// dungeons, follows the visit from the server's messages into its data, keeps the entries left, and leaves a
// dungeon whose reward has been granted. It serves the dungeon scene logics through the dungeon port.
class FubenCtrl : public BaseController, public Singleton<FubenCtrl>, public FubenPort {
 public:
  explicit FubenCtrl(FubenTables tables = FubenTables::Load(),
                     CommonLeftViewConfig left_config = CommonLeftViewConfig::Load());
  ~FubenCtrl() override;

  WorldBossLeftView& WorldBossView() { return *world_boss_view_; }
  FubenData& Data() { return *data_; }
  const CommonLeftViewConfig& LeftViewConfig() const { return left_config_; }
  CommonLeftView& GetCommonLeftView() { return *common_left_view_; }
  FuBenLeftView& GetFuBenLeftView() { return *fuben_left_view_; }
  MaterialFbView& GetMaterialFbView() { return *material_fb_view_; }
  FubenFactionBattleView& GetFactionBattleView() { return *faction_battle_view_; }
  // The confirm dialog of the dungeon left panel's gold draw; its box spares later asks.
  Alert& GetFubenLeftViewAlret();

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
  static constexpr double STRENGTH_COUNTDOWN_SECONDS = StrengthCountdowns::RESULT_SECONDS,
                          STRENGTH_LEAVE_DELAY = 5;
  void SetStrengthFbResult(STRENFTH_FB_STATE result);

  // The dungeon port.
  int GetFubenTypeById(int fb_id) const override { return data_->GetFubenTypeById(fb_id); }
  std::optional<GuideShowType> GetGuideShowType(int fuben_type) const override;
  // Sends the dungeon rows of the visit to the tracker; leaving clears them.
  void SetTaskFollow() override;
  void CloseTaskFollow() override;
  // After the tower defence's finish, once its rows have shown it, the result window is opened through this
  // with the experience gained and the experience missed.
  static constexpr double TAFANG_RESULT_DELAY = 1;
  void SetTafangResultOpener(std::function<void(double got, double lost)> opener) {
    open_tf_result_ = std::move(opener);
  }
  bool HasTafangResultTimer() const { return tafang_result_timer_.IsActive(); }
  const FubenRowActions& RowActions() const { return row_actions_; }
  // The confirm dialog of the rows' buttons, made on first use.
  Alert* GetFubenAlert() { return fuben_alert_ ? &*fuben_alert_ : nullptr; }
  void GetFubenEnterInfo() override { SendGetFubenEnterInfo(); }
  void EnterFuben(int fuben_id) override { EnterFubenReq(fuben_id); }
  int GetCheckPointCount() const override;
  void OpenStrengthRV() override;
  void OpenTfOptView() override;
  void CloseTfOptView() override;
  TafangOptView* TafangOptWindow() { return tafang_opt_view_.get(); }
  // The result windows, made on first use and kept.
  void OpenTfRV(const TafangResult& data);
  void SetStrengthViewData(StrengthResult data);
  StrengthResultView* StrengthResultWindow() { return strength_result_view_.get(); }
  TafangResultView* TafangResultWindow() { return tafang_result_view_.get(); }
  Json GetTafangPlacePosT() const override;
  Json GetTafangGuide() const override;
  std::optional<std::vector<int>> GetExpFbSceneIds() const override;

 private:
  void OnEnterFubenInit(const SCEnterFubenInit& message);
  void OnFubenMonsterNum(const SCFubenMonsterNum& message);
  void OnKillMonsterNum(const SCKillMonsterNum& message);
  void OnFinishFuBen(const SCFinishFuBen& message);
  void OnFubenCumulativeExp(const SCFubenCumulativeExp& message);
  void OnRecFuBenRewardRes(const SCRecFuBenRewardRes& message);
  void OnFuBenEnterInfo(const SCFuBenEnterInfo& message);
  void OnFuBenEnterTimers(const SCFuBenEnterTimers& message);
  void OnFastCompleteFuBenRet(const SCFastCompleteFuBenRet& message);
  void OnFuBenExit(const SCFuBenExit& message);
  void ShowTafangHere(bool is_shown);
  void OnSCWorldBossHurtInfo(const SCWorldBossHurtInfo& message);
  void OnSCCommonLeftViewInfo(const SCCommonLeftViewInfo& message);
  void OnIntoMaterialFBDataInfo(const SCIntoMaterialFBDataInfo& message);
  void OnSCFactionBattleList(const SCFactionBattleList& message);
  void OnFuBenKillMonsterInfo(const SCFuBenKillMonsterInfo& message);
  bool CheckCommonLeftViewScene(int scene_id);
  // The camp battle bar follows the common left panel's records in its two scenes.
  void UpdateFactionBattleView(const CommonLeftViewInfo& info);
  void OnTafangFinish();
  // The scene logics of this client carry no dungeon type, so the visit ends here when its scene is left.
  void OnSceneLoadingQuite();
  // A new connection to the game server ends whatever runs the panels showed: the server tells the new
  // entry's runs again, and a run it lost (a restart) is over.
  void EndRunsOfLastEntry();

  void OpenFubenAlert(std::string text, std::function<void()> ok);
  void OnTafangResultTimer();
  void ClaimReward(int reward_type) const;

  std::unique_ptr<FubenData> data_;
  CommonLeftViewConfig left_config_;
  std::unique_ptr<CommonLeftView> common_left_view_;
  std::unique_ptr<FuBenLeftView> fuben_left_view_;
  std::unique_ptr<MaterialFbView> material_fb_view_;
  std::optional<OwnedView<Alert>> fuben_left_alert_;
  FubenRowActions row_actions_;
  std::optional<OwnedView<Alert>> fuben_alert_;
  Subscription tafang_result_timer_;
  std::function<void(double got, double lost)> open_tf_result_;
  Subscription timer_quest_;                // The tower defence's finish timer.
  std::vector<Subscription> leave_timers_;  // Leaves after a granted reward, on the next timer pass.
  Subscription strength_leave_timer_;       // Leaves the checkpoint challenge after its end.
  Subscription bag_changes_;                // The summoning tokens of the experience dungeon.
  std::unique_ptr<WorldBossLeftView> world_boss_view_;
  std::unique_ptr<FubenFactionBattleView> faction_battle_view_;
  std::optional<int> camp_war_scene_;
  std::unique_ptr<TafangOptView> tafang_opt_view_;
  // The tower defence is played where the role stands, outside any dungeon scene: its visit itself opens
  // the item panel in place of the skill dial, and its end closes it.
  bool tafang_here_ = false;
  std::unique_ptr<TafangResultView> tafang_result_view_;
  std::unique_ptr<StrengthResultView> strength_result_view_;
  FubenPort::Binding port_binding_{*this};
};

}  // namespace ostrel
