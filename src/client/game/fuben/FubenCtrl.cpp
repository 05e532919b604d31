#include "client/game/fuben/FubenCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/tafang/FubenResultViews.h"
#include "client/game/tafang/TafangOptView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/worldboss/WorldBossLeftView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/TaskPort.h"
#include "client/protocolcommon/protocol/DailyActivityMessages.h"
#include "client/protocolcommon/protocol/PlayerStateMessages.h"
#include "client/protocolcommon/records/FubenType.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

double ServerClock() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

template <class T>
uint8_t Byte(T value) {
  return static_cast<uint8_t>(value);
}

}  // namespace

FubenCtrl::FubenCtrl(FubenTables tables)
    : Singleton(this, "FubenCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<FubenData>(std::move(tables), ServerClock)),
      world_boss_view_(NewView<WorldBossLeftView>()) {
  RegisterProtocol(&FubenCtrl::OnEnterFubenInit);
  RegisterProtocol(&FubenCtrl::OnFubenMonsterNum);
  RegisterProtocol(&FubenCtrl::OnKillMonsterNum);
  RegisterProtocol(&FubenCtrl::OnFinishFuBen);
  RegisterProtocol(&FubenCtrl::OnRecFuBenRewardRes);
  RegisterProtocol(&FubenCtrl::OnFuBenEnterInfo);
  RegisterProtocol(&FubenCtrl::OnFuBenEnterTimers);
  RegisterProtocol(&FubenCtrl::OnFastCompleteFuBenRet);
  RegisterProtocol(&FubenCtrl::OnFuBenExit);
  RegisterProtocol(&FubenCtrl::OnSCWorldBossHurtInfo);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { SendGetFubenEnterInfo(); });
  Bind(OtherEventType::PASS_DAY, [] { SendGetFubenEnterInfo(); });
  Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [this](int, int) { OnSceneLoadingQuite(); });
}

FubenCtrl::~FubenCtrl() {
  strength_result_view_.reset();
  tafang_result_view_.reset();
  tafang_opt_view_.reset();
  world_boss_view_.reset();
  timer_quest_.Reset();
  leave_timers_.clear();
  strength_leave_timer_.Reset();
}

// Requests.

void FubenCtrl::EnterFubenReq(int fuben_id) {
  CSGEnterFubenReq{.fuben_id = fuben_id}.EncodeAndSend();
}

void FubenCtrl::ExitMaterialFubenAsk(int fuben_id) {
  CSExitFubenAsk{.fuben_id = fuben_id}.EncodeAndSend();
}

void FubenCtrl::SendGetFubenEnterInfo() {
  CSGetFubenEnterInfo{}.EncodeAndSend();
}

void FubenCtrl::DrawFubenAwardAsk(int fuben_id, int draw_type) {
  CSDrawFubenAwardAsk{.fuben_id = fuben_id, .draw_type = static_cast<int8_t>(draw_type)}.EncodeAndSend();
}

void FubenCtrl::OnFastCompleteFuBenReq(int fuben_id, int operator_type, int award_reat) {
  CSFastCompleteFuBenReq{.fuben_id = fuben_id, .operatorType = operator_type, .awardReat = award_reat}
      .EncodeAndSend();
}

void FubenCtrl::RecMaterialFubenReward(int reward_type) {
  CSRecMaterialFubenReward{.reward_type = Byte(reward_type)}.EncodeAndSend();
}

void FubenCtrl::RecFubenReward(int reward_type) {
  CSRecFubenReward{.reward_type = Byte(reward_type)}.EncodeAndSend();
}

void FubenCtrl::OnExpFbQeq(EXP_FB_QEQ_TYPE type, int index) {
  CSExpFbReq{.request_type = type, .index = Byte(index)}.EncodeAndSend();
}

void FubenCtrl::OpenFactionBattleList() {
  CSFactionBattleList{}.EncodeAndSend();
}

void FubenCtrl::SendComLeftViewBtnEvent(int view_type, int btn_index) {
  CSComLeftViewOnClkBtn{.viewType = Byte(view_type), .btnIndex = Byte(btn_index)}.EncodeAndSend();
}

void FubenCtrl::OutFubenReq(int fuben_id) {
  timer_quest_.Reset();
  CSOutFubenReq{.fuben_id = Byte(fuben_id)}.EncodeAndSend();
}

void FubenCtrl::TafangStartReq() {
  CSTafangStartReq{}.EncodeAndSend();
  const std::optional<TafangFubenCfg>& tafang = data_->Tables().tafang;
  if (!tafang || tafang->finishTime <= 0 || timer_quest_.IsActive() || GlobalTimerQuest == nullptr) return;
  timer_quest_ = GlobalTimerQuest->AddDelayTimer([this] { OnTafangFinish(); }, tafang->finishTime);
}

void FubenCtrl::OnSceneLoadingQuite() {
  if (data_->IsInFuben() && data_->GetFubenSceneId() != ScenePort::Get().GetSceneId()) CloseTaskFollow();
  // Any change closes the world-boss panel, even into its scene; the next ranking opens it again.
  if (world_boss_view_->IsOpen()) {
    world_boss_view_->CloseAndSetVisible();
  } else if (ScenePort::Get().GetSceneId() == WORLD_BOSS_SCENE_ID) {
    world_boss_view_->OpenView();
  }
}

void FubenCtrl::OnTafangFinish() {
  timer_quest_.Reset();
  data_->SetFinish(true);
  if (data_->IsInFuben()) SetTaskFollow();
}

// The port.

std::optional<FubenPort::GuideShowType> FubenCtrl::GetGuideShowType(int fuben_type) const {
  if (!FubenData::HasFubenList(fuben_type)) return std::nullopt;
  return GuideShowType{.enter = FubenData::SHOW_TYPE_RIGHT, .out = FubenData::SHOW_TYPE_LEFT};
}

void FubenCtrl::CloseTaskFollow() {
  data_->InitFubenInfo();
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "clear_task_other_data");
}

Json FubenCtrl::GetTafangPlacePosT() const {
  const std::optional<TafangFubenCfg>& tafang = data_->Tables().tafang;
  if (!tafang) return Json();
  Json places = Json::Array();
  for (const TafangPlace& place : tafang->placePosT)
    places.Push(Json::Object({{"x", place.x}, {"y", place.y}}));
  return places;
}

Json FubenCtrl::GetTafangGuide() const {
  const std::optional<TafangFubenCfg>& tafang = data_->Tables().tafang;
  if (!tafang) return Json();
  Json guide = Json::Array();
  for (const TafangGuide& row : tafang->guide) {
    guide.Push(Json::Object({{"item_id", row.item_id}, {"times", row.times}}));
  }
  return guide;
}

void FubenCtrl::OpenTfRV(const ostrel::TafangResult& data) {
  if (!tafang_result_view_) tafang_result_view_ = NewView<TafangResultView>();
  tafang_result_view_->SetData(data);
  tafang_result_view_->Open();
  tafang_result_view_->Flush();
}

void FubenCtrl::SetStrengthViewData(ostrel::StrengthResult data) {
  if (!strength_result_view_) strength_result_view_ = NewView<StrengthResultView>();
  strength_result_view_->SetViewData(std::move(data));
}

void FubenCtrl::OpenTfOptView() {
  if (!tafang_opt_view_) tafang_opt_view_ = NewView<TafangOptView>();
  tafang_opt_view_->Open();
}

void FubenCtrl::CloseTfOptView() {
  if (tafang_opt_view_) tafang_opt_view_->Close();
}

void FubenCtrl::OpenStrengthRV() {
  if (!strength_result_view_) strength_result_view_ = NewView<StrengthResultView>();
  strength_result_view_->Open();
}

void FubenCtrl::SetStrengthFbResult(STRENFTH_FB_STATE result) {
  const int level_num = data_->SetStrengthFbResult(result);
  SetStrengthViewData({.result = static_cast<int>(result), .level_num = level_num});
  if (result == STRENFTH_FB_STATE::ONE_SUCCESS || GlobalTimerQuest == nullptr) return;
  strength_leave_timer_ = GlobalTimerQuest->AddDelayTimer(
      [] { StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::LEAVE); },
      STRENGTH_COUNTDOWN_SECONDS + STRENGTH_LEAVE_DELAY);
}

std::vector<FubenCtrl::PassAward> FubenCtrl::GetFuBenAwardById(int fuben_id) const {
  std::vector<PassAward> awards;
  const auto row = data_->Tables().fuben.find(fuben_id);
  if (fuben_id <= 0 || row == data_->Tables().fuben.end()) return awards;
  for (const FubenAward& award : row->second.awards) {
    std::optional<int> item_id = award.id;
    if (award.type != static_cast<int>(tagAwardType::qatEquipment))
      item_id = ItemPort::Get().GetVirtualItemId(award.type);
    if (!item_id) {
      ErrorLog("[FubenCtrl] an award of dungeon", fuben_id, "has a type without an item:", award.type);
      continue;
    }
    awards.push_back({.num = award.count, .is_bind = award.bind, .item_id = *item_id});
  }
  return awards;
}

int FubenCtrl::GetCheckPointCount() const {
  if (StrenfthFbCtrl::Instance == nullptr) return 0;
  return StrenfthFbCtrl::Instance->Data().GetCheckPointCount().value_or(0);
}

// Replies.

void FubenCtrl::OnEnterFubenInit(const SCEnterFubenInit& message) {
  data_->SetFubenInfo(message, ScenePort::Get().GetSceneId());
  SetTaskFollow();
}

void FubenCtrl::OnFubenMonsterNum(const SCFubenMonsterNum& message) {
  if (!data_->IsInFuben()) return;
  data_->SetFubenMonsterNum(message);
  SetTaskFollow();
}

void FubenCtrl::OnKillMonsterNum(const SCKillMonsterNum& message) {
  if (!data_->IsInFuben()) return;
  data_->SetKillMonsterNum(message.kill_num);
  SetTaskFollow();
}

void FubenCtrl::OnFinishFuBen(const SCFinishFuBen& message) {
  if (message.fuben_id != data_->GetFubenId()) return;
  data_->SetFinish(true);
  if (data_->IsInFuben()) SetTaskFollow();
}

void FubenCtrl::OnRecFuBenRewardRes(const SCRecFuBenRewardRes& message) {
  if (message.result != 1 || GlobalTimerQuest == nullptr) return;
  std::erase_if(leave_timers_, [](const Subscription& timer) { return !timer.IsActive(); });
  const int fuben_id = message.fuben_id;
  leave_timers_.push_back(GlobalTimerQuest->AddDelayTimer(
      [this, fuben_id] {
        if (data_->GetFubenId() == fuben_id) OutFubenReq(fuben_id);
      },
      0));
}

void FubenCtrl::OnFuBenEnterInfo(const SCFuBenEnterInfo& message) {
  data_->SetFubenEnterInfo(message.fuben_list);
}

void FubenCtrl::OnFuBenEnterTimers(const SCFuBenEnterTimers& message) {
  data_->ChanegFubenrestTimesById(message.fuben_id, message.rest_times);
}

void FubenCtrl::OnFastCompleteFuBenRet(const SCFastCompleteFuBenRet& message) {
  data_->ChanegFubenrestTimesById(message.fuben_id, message.rest_times);
}

// The dungeon left panel that this closes is still to come.
void FubenCtrl::OnFuBenExit(const SCFuBenExit& /*message*/) {}

void FubenCtrl::OnSCWorldBossHurtInfo(const SCWorldBossHurtInfo& message) {
  data_->SetWorldBossHurtData(message, static_cast<double>(WallClock::Now()));
  if (world_boss_view_->IsOpen()) {
    world_boss_view_->OnFlushData();
  } else {
    world_boss_view_->OpenView();
  }
}

}  // namespace ostrel
