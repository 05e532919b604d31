/*
 * Connects the dungeon messages, the dungeon data and the windows that show it. Requests are
 * encoded and sent straight away; replies about dungeon progress are stored in data_ first, and
 * SetTaskFollow then rebuilds the main screen's task rows from it. Left panels are driven both by
 * server records and by scene changes, which open, switch or close them. Leaving is noticed
 * through an exit message, a scene change or a new connection, and each of these clears its share
 * of the state. Several steps run later on timers, so their callbacks check or reset state when
 * they fire.
 */
#include "client/game/fuben/FubenCtrl.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenShield.h"
#include "client/game/fuben/fuben_view/CommonLeftView.h"
#include "client/game/fuben/fuben_view/FuBenLeftView.h"
#include "client/game/fuben/fuben_view/FubenFactionBattleView.h"
#include "client/game/fuben/fuben_view/MaterialFbView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/mainui/MainuiFlush.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/tafang/FubenResultViews.h"
#include "client/game/tafang/TafangOptView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/worldboss/WorldBossLeftView.h"
#include "client/gameui/popups/DescTip.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/MainuiPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/TaskPort.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/records/FubenType.h"
#include "client/sdk/SdkManager.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr double CENTRE_DIGITS_OFFSET = 55;  // The digits beside the word of a final result.

// Handed to FubenData as a function, so the time is read when it is asked for. Without a TimeCtrl
// it is 0.
double ServerClock() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

// Keeps the low eight bits for one-byte message fields, so callers have to pass 0 to 255; 256
// would go out as 0.
template <class T>
uint8_t Byte(T value) {
  return static_cast<uint8_t>(value);
}

}  // namespace

// The views are built from left_config_, data_ and its tables, so those members must be
// constructed before them. C++ follows the order of declaration in the class, not the order of
// this list; moving a member there can break this.
FubenCtrl::FubenCtrl(FubenTables tables, CommonLeftViewConfig left_config)
    : Singleton(this, "FubenCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<FubenData>(std::move(tables), ServerClock)),
      left_config_(std::move(left_config)),
      common_left_view_(NewView<CommonLeftView>(left_config_, *data_)),
      fuben_left_view_(NewView<FuBenLeftView>(data_->Tables())),
      material_fb_view_(NewView<MaterialFbView>(data_->Tables(), *data_)),
      world_boss_view_(NewView<WorldBossLeftView>()),
      faction_battle_view_(NewView<FubenFactionBattleView>(*data_)),
      camp_war_scene_(CampWarConfig::Load().sceneId) {
  RegisterProtocol(&FubenCtrl::OnIntoMaterialFBDataInfo);
  RegisterProtocol(&FubenCtrl::OnSCFactionBattleList);
  RegisterProtocol(&FubenCtrl::OnFuBenKillMonsterInfo);
  RegisterProtocol(&FubenCtrl::OnSCCommonLeftViewInfo);
  RegisterProtocol(&FubenCtrl::OnEnterFubenInit);
  RegisterProtocol(&FubenCtrl::OnFubenMonsterNum);
  RegisterProtocol(&FubenCtrl::OnKillMonsterNum);
  RegisterProtocol(&FubenCtrl::OnFinishFuBen);
  RegisterProtocol(&FubenCtrl::OnFubenCumulativeExp);
  RegisterProtocol(&FubenCtrl::OnRecFuBenRewardRes);
  RegisterProtocol(&FubenCtrl::OnFuBenEnterInfo);
  RegisterProtocol(&FubenCtrl::OnFuBenEnterTimers);
  RegisterProtocol(&FubenCtrl::OnFastCompleteFuBenRet);
  RegisterProtocol(&FubenCtrl::OnFuBenExit);
  RegisterProtocol(&FubenCtrl::OnSCWorldBossHurtInfo);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { SendGetFubenEnterInfo(); });
  // Only a new connection clears the old run. A lost connection by itself leaves the panels and
  // data as they are.
  Bind(LoginEventType::GAME_SERVER_CONNECTED, [this](bool connected) {
    if (connected) EndRunsOfLastEntry();
  });
  Bind(OtherEventType::PASS_DAY, [] { SendGetFubenEnterInfo(); });
  Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [this](int, int) { OnSceneLoadingQuite(); });
  if (ItemData::Instance != nullptr) {
    // A change of the whole list passes whatever its item id, since it may include the summon
    // item. The count is read afresh from the bag rather than adjusted by the change.
    bag_changes_ = ItemData::Instance->NotifyDataChangeCallBack([](const ItemChange& change) {
      if (change.item_id != MainuiData::SUMMON_MAGE_ITEMID && change.change_type != ITEM_CHANGE_TYPE::LIST)
        return;
      MainuiPort::Get().SetExpFbSummonMageCount(
          static_cast<int>(ItemData::Instance->GetItemNumInBagById(MainuiData::SUMMON_MAGE_ITEMID)));
    });
  }
  // The task rows that GetTaskData builds act through these callbacks. The checkpoint challenge is
  // left through StrenfthFbCtrl's own request, not through OutFubenReq.
  row_actions_ = {
      .confirm = [this](std::string text,
                        std::function<void()> ok) { OpenFubenAlert(std::move(text), std::move(ok)); },
      .out_fuben = [this](int fuben_id) { OutFubenReq(fuben_id); },
      .rec_reward = [this](int reward_type) { ClaimReward(reward_type); },
      .leave_strength = [] { StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::LEAVE); },
      .strength_tips =
          [] {
            if (DescTip::Instance != nullptr)
              DescTip::Instance->SetContent(Language::Text("Fuben", "StrengthTipsContent"),
                                            Language::Text("Fuben", "StrengthTipsTitle"));
          },
  };
}

// Views go first, while data_ and left_config_ that they were built from still exist; members are
// destroyed only after this body. The timers follow, as several of their callbacks capture `this`.
FubenCtrl::~FubenCtrl() {
  strength_result_view_.reset();
  tafang_result_view_.reset();
  tafang_opt_view_.reset();
  world_boss_view_.reset();
  faction_battle_view_.reset();
  common_left_view_.reset();
  fuben_left_view_.reset();
  material_fb_view_.reset();
  fuben_left_alert_.reset();
  timer_quest_.Reset();
  tafang_result_timer_.Reset();
  leave_timers_.clear();
  strength_leave_timer_.Reset();
  bag_changes_.Reset();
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
  // Stops the finish timer set by TafangStartReq, which would otherwise mark a dungeon as finished
  // after the player has asked to leave.
  timer_quest_.Reset();
  CSOutFubenReq{.fuben_id = Byte(fuben_id)}.EncodeAndSend();
}

void FubenCtrl::TafangStartReq() {
  CSTafangStartReq{}.EncodeAndSend();
  const std::optional<TafangFubenCfg>& tafang = data_->Tables().tafang;
  // The request is sent each time, but the finish timer starts only once: a second start while it
  // is running does not extend it. A finishTime of 0 or less means no local timer.
  if (!tafang || tafang->finishTime <= 0 || timer_quest_.IsActive() || GlobalTimerQuest == nullptr) return;
  timer_quest_ = GlobalTimerQuest->AddDelayTimer([this] { OnTafangFinish(); }, tafang->finishTime);
}

// Runs after each completed scene change and brings every panel in line with the new scene. The
// left panel is settled before the battle bar, because the bar's check needs the result of
// CheckCommonLeftViewScene.
void FubenCtrl::OnSceneLoadingQuite() {
  if (fuben_left_view_->IsOpen()) {
    const int scene_id = ScenePort::Get().GetSceneId();
    const bool in_dungeon = std::ranges::any_of(
        data_->Tables().fuben, [scene_id](const auto& row) { return row.second.sceneID == scene_id; });
    if (!in_dungeon) fuben_left_view_->CloseFubenVisible();
  }
  const bool matched = CheckCommonLeftViewScene(ScenePort::Get().GetSceneId());
  // CheckCommonLeftViewScene closes the bar only together with an open panel whose row lists
  // scenes. This closes it when that panel was already shut or has no scenes of its own.
  if (!matched && faction_battle_view_->IsOpen() &&
      common_left_view_->GetViewType() == LeftViewType::GuildDemonFuben)
    faction_battle_view_->Close();
  if (data_->IsInFuben() && data_->GetFubenSceneId() != ScenePort::Get().GetSceneId()) {
    // The scene change names no dungeon, so no scene logic of the checkpoint challenge sees it left: its
    // result window opens here.
    const bool checkpoint = data_->GetFubenType() == FubenType::Strength;
    // The type has to be read into `checkpoint` before this call, which reinitialises the dungeon
    // data.
    CloseTaskFollow();
    if (checkpoint) {
      StrengthCountdowns::Remove();  // Its time left and its result count belong to the checkpoint's scene.
      OpenStrengthRV();
    }
  }
  // Any change closes the world-boss panel, even into its scene; the next ranking opens it again.
  if (world_boss_view_->IsOpen()) {
    world_boss_view_->CloseAndSetVisible();
  } else if (ScenePort::Get().GetSceneId() == WORLD_BOSS_SCENE_ID) {
    world_boss_view_->OpenView();
  }
}

// Drops what the previous connection left on screen and in data_. Each view is tested by itself
// because any mix of them may be open.
void FubenCtrl::EndRunsOfLastEntry() {
  if (common_left_view_->IsOpen()) common_left_view_->CloseAndSetVisible();
  data_->ClearCommonLeftViewData();
  if (faction_battle_view_->IsOpen()) faction_battle_view_->Close();
  if (world_boss_view_->IsOpen()) world_boss_view_->CloseAndSetVisible();
  if (fuben_left_view_->IsOpen()) fuben_left_view_->CloseFubenVisible();
  if (tafang_here_) ShowTafangHere(false);
  // ShowTafangHere(false) already runs CloseTaskFollow, so this is for dungeon data that is still
  // held after it, such as that of another dungeon type.
  if (data_->IsInFuben()) CloseTaskFollow();
}

// The local counterpart of OnFinishFuBen: when finishTime runs out, the run is marked finished
// without waiting for a message. The rows are redrawn only while data_ still holds a dungeon.
void FubenCtrl::OnTafangFinish() {
  timer_quest_.Reset();
  data_->SetFinish(true);
  if (data_->IsInFuben()) SetTaskFollow();
}

// The port.

std::optional<FubenPort::GuideShowType> FubenCtrl::GetGuideShowType(int fuben_type) const {
  // A type without a dungeon list gets no guide sides at all, which callers see as nullopt.
  if (!FubenData::HasFubenList(fuben_type)) return std::nullopt;
  return GuideShowType{.enter = FubenData::SHOW_TYPE_RIGHT, .out = FubenData::SHOW_TYPE_LEFT};
}

// Rebuilds the whole set of rows from data_, so call it after the data is stored. GetTaskData
// reports a finished Tafang run through the flag, and the result is then shown after
// TAFANG_RESULT_DELAY, even if there are no rows to send.
void FubenCtrl::SetTaskFollow() {
  bool tafang_finished = false;
  TaskGuideTable table = GetTaskData(*data_, row_actions_, &tafang_finished);
  if (tafang_finished && GlobalTimerQuest != nullptr) {
    tafang_result_timer_ =
        GlobalTimerQuest->AddDelayTimer([this] { OnTafangResultTimer(); }, TAFANG_RESULT_DELAY);
  }
  // An empty table is not sent, so it does not wipe rows that are already shown; CloseTaskFollow
  // does that.
  if (table.empty()) return;
  MainuiFlush::Send(MainuiFlush::TaskOtherData{AnyValue(std::move(table))});
}

void FubenCtrl::OnTafangResultTimer() {
  tafang_result_timer_.Reset();
  const auto* row = std::get_if<const TafangFubenCfg*>(&data_->GetFubenCfg());
  // The player may have moved on during the delay, so the type and row are checked again. The
  // variant holds a pointer to the row, hence the double dereference.
  if (data_->GetFubenType() != FubenType::Tafang || row == nullptr || (*row)->totalExp <= 0) return;
  const double got = data_->GetOtherInfo().cumulative_exp.value_or(0);
  // The second figure is the experience missed: with a totalExp of 1000 and 300 gained, the result
  // gets 300 and 700. If open_tf_result_ is set, it takes the place of the window.
  if (open_tf_result_) return open_tf_result_(got, (*row)->totalExp - got);
  OpenTfRV(TafangResult{.param_1 = got, .param_2 = (*row)->totalExp - got});
}

// The two dungeon types claim through different messages; for other types nothing is sent.
void FubenCtrl::ClaimReward(int reward_type) const {
  if (data_->GetFubenType() == FubenType::PersonalBoss) {
    RecFubenReward(reward_type);
  } else if (data_->GetFubenType() == FubenType::Material) {
    RecMaterialFubenReward(reward_type);
  }
}

// One dialog serves all confirmations. Asking a second question replaces the text and the action
// of the first, so only the latest `ok` can run.
void FubenCtrl::OpenFubenAlert(std::string text, std::function<void()> ok) {
  if (!fuben_alert_) fuben_alert_.emplace();
  fuben_alert_->SetLableString(std::move(text));
  fuben_alert_->SetOkFunc([ok = std::move(ok)](bool, const AnyValue&) {
    if (ok) ok();
  });
  fuben_alert_->SetCancelString(Language::Text("Common", "Cancel"));
  fuben_alert_->SetOkString(Language::Text("Common", "Confirm"));
  fuben_alert_->SetShowCheckBox(false);
  fuben_alert_->Open();
}

// Resets the dungeon data even when there are no windows; only the flush that clears the rows
// needs a ViewManager.
void FubenCtrl::CloseTaskFollow() {
  data_->InitFubenInfo();
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "clear_task_other_data");
}

Json FubenCtrl::GetTafangPlacePosT() const {
  const std::optional<TafangFubenCfg>& tafang = data_->Tables().tafang;
  // A null value means there is no Tafang configuration, while an empty array means one without
  // places. GetTafangGuide makes the same distinction.
  if (!tafang) return Json();
  Json places = Json::Array();
  for (const TafangPlace& place : tafang->placePosT)
    places.Push(Json::Object({{"x", place.x}, {"y", place.y}}));
  return places;
}

// The main screen shows its experience-dungeon buttons in the scenes of the panel table's experience row.
std::optional<std::vector<int>> FubenCtrl::GetExpFbSceneIds() const {
  const LeftViewRow* row = left_config_.Find(LeftViewType::ExpFB);
  if (row == nullptr) return std::nullopt;
  return row->sceneIdList;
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

// Only stores the result, making the window if need be without opening it. OpenStrengthRV shows it
// later, for example once the checkpoint's scene has been left, so the data has to survive until
// then.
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

// Records the outcome, swaps the countdown for the one that fits it, hands the figures to the
// result window and, unless only one level was won, schedules the leave request.
void FubenCtrl::SetStrengthFbResult(STRENFTH_FB_STATE result) {
  const int level_num = data_->SetStrengthFbResult(result);
  // The reward is what the rows counted when they were last drawn.
  std::optional<CellItem> award;
  // Stays empty when no total has been counted, so the window is told that there is no award
  // rather than one of zero.
  if (const auto& total = data_->GetOtherInfo().total_award_data)
    award = CellItem{.item_id = total->item_id, .num = total->num, .is_bind = total->is_bind != 0};
  // The time-left digits or an earlier result must go before the new countdown is put up.
  StrengthCountdowns::Remove();
  if (result == STRENFTH_FB_STATE::ONE_SUCCESS) {
    StrengthCountdowns::ShowStrengthFbCountdown("fb_success_word_5", 0, 0);
  } else if (result == STRENFTH_FB_STATE::ALL_SUCCESS) {
    StrengthCountdowns::ShowStrengthFbCountdown("fb_success_word_4", CENTRE_DIGITS_OFFSET, 0);
  } else {
    StrengthCountdowns::ShowStrengthFbCountdown("fb_fail_word_3", CENTRE_DIGITS_OFFSET, 0);
  }
  SetStrengthViewData({.result = static_cast<int>(result), .level_num = level_num, .award = award});
  // After ONE_SUCCESS no leave is scheduled, so the challenge can go on. Without a timer quest the
  // request is not sent from here either.
  if (result == STRENFTH_FB_STATE::ONE_SUCCESS || GlobalTimerQuest == nullptr) return;
  // The centre countdown runs out, then the checkpoint is left a little later.
  strength_leave_timer_ = GlobalTimerQuest->AddDelayTimer(
      [] { StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::LEAVE); },
      STRENGTH_COUNTDOWN_SECONDS + STRENGTH_LEAVE_DELAY);
}

std::vector<FubenCtrl::PassAward> FubenCtrl::GetFuBenAwardById(int fuben_id) const {
  std::vector<PassAward> awards;
  const auto row = data_->Tables().fuben.find(fuben_id);
  // An id that is not positive or not in the table gives an empty list, the same answer as for a
  // dungeon without awards.
  if (fuben_id <= 0 || row == data_->Tables().fuben.end()) return awards;
  for (const FubenAward& award : row->second.awards) {
    std::optional<int> item_id = award.id;
    // Only equipment uses the award's own id. Other types are looked up by type as a virtual item,
    // and their id is ignored.
    if (award.type != tagAwardType::qatEquipment) item_id = ItemPort::Get().GetVirtualItemId(award.type);
    // An unmapped type loses just this award; the others are still returned.
    if (!item_id) {
      ErrorLog("[FubenCtrl] an award of dungeon", fuben_id, "has a type without an item:", award.type);
      continue;
    }
    awards.push_back({.num = award.count, .is_bind = award.bind, .item_id = *item_id});
  }
  return awards;
}

int FubenCtrl::GetCheckPointCount() const {
  // A result of 0 covers both a missing controller and a count that is not yet known.
  if (StrenfthFbCtrl::Instance == nullptr) return 0;
  return StrenfthFbCtrl::Instance->Data().GetCheckPointCount().value_or(0);
}

// Replies.

void FubenCtrl::OnEnterFubenInit(const SCEnterFubenInit& message) {
  // The current scene is stored with the dungeon. OnSceneLoadingQuite later compares it with the
  // new scene to find out that the dungeon was left.
  data_->SetFubenInfo(message, ScenePort::Get().GetSceneId());
  if (data_->GetFubenType() == FubenType::Strength && message.fuben_left_time > 0)
    StrengthCountdowns::ShowTimeLeft(static_cast<int>(message.fuben_left_time));
  SetTaskFollow();
  // The start button follows the time left that this message brings.
  if (data_->GetFubenType() == FubenType::Tafang && tafang_opt_view_) tafang_opt_view_->Flush();
  // tafang_here_ makes this happen once per stay. Later messages for the same run only refresh the
  // rows and the button.
  if (data_->GetFubenType() == FubenType::Tafang && !tafang_here_) ShowTafangHere(true);
}

// Switches the main screen between its normal and its Tafang form: the skill bar is hidden while
// the option window is up, and comes back on leaving. The flag is set before the window check, so
// the state is tracked even when there are no windows.
void FubenCtrl::ShowTafangHere(bool is_shown) {
  tafang_here_ = is_shown;
  if (!is_shown) CloseTaskFollow();
  if (ViewManager::Instance == nullptr) return;  // No windows.
  ViewManager::Instance->FlushView(ViewName::MainUi, 0, "passive_change_iconbar",
                                   {FlushField<bool>{"is_show"}(is_shown)});
  ViewManager::Instance->FlushView(ViewName::MainUi, 0, "skillbar_visible",
                                   {FlushField<bool>{"visible"}(!is_shown)});
  if (is_shown) {
    // OpenTfOptView would also make the view, but the places are set before it opens. On the way
    // out the order is reversed: the view closes, then its places go, and the object is kept for
    // the next run.
    if (!tafang_opt_view_) tafang_opt_view_ = NewView<TafangOptView>();
    tafang_opt_view_->SetPlacesHere(true);
    OpenTfOptView();
  } else {
    CloseTfOptView();
    if (tafang_opt_view_) tafang_opt_view_->SetPlacesHere(false);
  }
}

void FubenCtrl::OnFubenMonsterNum(const SCFubenMonsterNum& message) {
  // Counts that arrive outside a dungeon are dropped, so a late one cannot bring back rows that
  // CloseTaskFollow has cleared. The kill and experience handlers keep the same rule.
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
  // A finish for another dungeon must not mark the current one as done.
  if (message.fuben_id != data_->GetFubenId()) return;
  data_->SetFinish(true);
  if (data_->IsInFuben()) SetTaskFollow();
}

void FubenCtrl::OnFubenCumulativeExp(const SCFubenCumulativeExp& message) {
  if (!data_->IsInFuben()) return;
  data_->SetCumulativeExp(message.cumulative_exp);
  SetTaskFollow();
}

void FubenCtrl::OnRecFuBenRewardRes(const SCRecFuBenRewardRes& message) {
  if (message.result != 1 || GlobalTimerQuest == nullptr) return;
  // Spent timers are removed before a new one is added, so the list holds no more than the pending
  // ones plus this one.
  std::erase_if(leave_timers_, [](const Subscription& timer) { return !timer.IsActive(); });
  const int fuben_id = message.fuben_id;
  leave_timers_.push_back(GlobalTimerQuest->AddDelayTimer(
      [this, fuben_id] {
        // The leave request goes out from the timer, not from this handler. By then another
        // dungeon may have been entered, and it must not be left on behalf of the old one.
        if (data_->GetFubenId() == fuben_id) OutFubenReq(fuben_id);
      },
      0));
}

void FubenCtrl::OnFuBenEnterInfo(const SCFuBenEnterInfo& message) {
  data_->SetFubenEnterInfo(message.fuben_list);
  MainuiPort::Get().OnTaskChange();  // Material quests come and go with the entries left.
}

void FubenCtrl::OnFuBenEnterTimers(const SCFuBenEnterTimers& message) {
  data_->ChanegFubenrestTimesById(message.fuben_id, message.rest_times);
  MainuiPort::Get().OnTaskChange();
}

void FubenCtrl::OnFastCompleteFuBenRet(const SCFastCompleteFuBenRet& message) {
  data_->ChanegFubenrestTimesById(message.fuben_id, message.rest_times);
  material_fb_view_->UpdateFastCompleteView(message.isFastCompleteFuBen);
}

// Only a Tafang run has its dungeon data reset here, through ShowTafangHere. For the other types
// it stays until OnSceneLoadingQuite sees a different scene.
void FubenCtrl::OnFuBenExit(const SCFuBenExit& /*message*/) {
  if (fuben_left_view_->IsOpen()) fuben_left_view_->CloseFubenVisible();
  if (tafang_here_) ShowTafangHere(false);
  if (SdkManager::Instance != nullptr) SdkManager::Instance->Log(sdkLog::QuitFuben);
}

// Made on first use and then shared by all callers, so each one sets it up anew. The reference is
// valid until this controller is destroyed.
Alert& FubenCtrl::GetFubenLeftViewAlret() {
  if (!fuben_left_alert_) fuben_left_alert_.emplace();
  return *fuben_left_alert_;
}

void FubenCtrl::OnIntoMaterialFBDataInfo(const SCIntoMaterialFBDataInfo& message) {
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->ShowMainuiNormalView();
  if (ViewManager::Instance != nullptr && ViewManager::Instance->IsOpen(ViewName::MaterialFbView))
    ViewManager::Instance->Close(ViewName::MaterialFbView);
  // An open panel is left as it is, so the message does not change its dungeon, type or remaining
  // entries. Dungeon 4 does not open this panel.
  if (fuben_left_view_->IsOpen() || message.fuben_id == 4) return;
  // All three values are set before Open, so the panel has its dungeon when it first appears.
  fuben_left_view_->SetFubenID(message.fuben_id);
  fuben_left_view_->SetFubenType(message.fuben_type);
  fuben_left_view_->SetFubenRestTime(message.restTime);
  fuben_left_view_->Open();
}

void FubenCtrl::OnSCFactionBattleList(const SCFactionBattleList& message) {
  common_left_view_->OnOpenRankingList(message);
}

void FubenCtrl::OnFuBenKillMonsterInfo(const SCFuBenKillMonsterInfo& message) {
  // The count is kept only in the panel, not in data_, so one that arrives while the panel is
  // closed is lost. The pass check comes after the new count because it has to judge by it.
  if (!fuben_left_view_->IsOpen()) return;
  fuben_left_view_->SetKillFubenMonsterNum(message.kill_count);
  fuben_left_view_->JudgeFuBenIsPass();
}

// Applies a panel record in a fixed order: first the open state, then storing the record, then
// drawing it. An openState of 0 closes, -1 changes nothing about visibility, and other values open
// a closed panel. The dungeon shield is hidden while the panel is open.
void FubenCtrl::OnSCCommonLeftViewInfo(const SCCommonLeftViewInfo& message) {
  const CommonLeftViewInfo& info = message.info;
  if (!info.IsValid() || !left_config_.IsValid(info.viewType)) return;
  CommonLeftView& panel = *common_left_view_;
  if (info.openState == 0) {
    if (panel.IsOpen()) {
      // Returns before the record is stored, so the panel on show keeps its own data. A matching
      // close carries on and still stores its record.
      if (panel.GetViewType() != info.viewType) return;  // A close for a panel that is not shown.
      panel.Close();
      SetFubenShieldVisible(true);
    }
  } else if (info.openState != -1 && !panel.IsOpen()) {
    panel.Open();
    SetFubenShieldVisible(false);
    if (ViewManager::Instance != nullptr && ViewManager::Instance->IsOpen(ViewName::Escort))
      ViewManager::Instance->Close(ViewName::Escort);
  }
  // The arrival time goes in with the record. Storing has to come before OnFlushData, since the
  // panel was built on data_ and draws from it.
  data_->SetCommonLeftViewData(info, static_cast<double>(WallClock::Now()));
  if (panel.IsOpen()) {
    panel.OnFlushData();
    UpdateFactionBattleView(info);
  }
  // In the experience dungeon the second parameter counts the monsters called up: none may be called again.
  if (info.viewType == LeftViewType::ExpFB && info.params.size() >= 2)
    MainuiPort::Get().SetStartSummonMageBtnTouch(info.params[1].number == 0);
}

void FubenCtrl::UpdateFactionBattleView(const CommonLeftViewInfo& info) {
  FubenFactionBattleView& bar = *faction_battle_view_;
  const int scene_id = ScenePort::Get().GetSceneId();
  if (camp_war_scene_ == scene_id && !info.otherParam.empty()) {
    // In the camp-war scene the first extra parameter decides: above 0 shows the bar, 0 or less
    // closes it. A record without extra parameters leaves the bar alone.
    if (info.otherParam[0].number > 0) {
      if (!bar.IsOpen()) bar.Open();
      bar.SetType(static_cast<int>(FubenFactionBattleViewType::CampWar));
    } else if (bar.IsOpen()) {
      bar.Close();
    }
  } else if (scene_id == GUILD_DEMON_SCENE_ID && info.params.size() >= 2) {
    // Nothing here closes the bar in the guild demon scene; that is left to the scene change or a
    // new connection.
    bar.SetType(static_cast<int>(FubenFactionBattleViewType::GuildDemonFuben));
    if (!bar.IsOpen()) bar.Open();
  }
}

// Opens the panel that belongs to the scene and tells whether there is one. An empty table counts
// as a match, which keeps the caller from closing the battle bar.
bool FubenCtrl::CheckCommonLeftViewScene(int scene_id) {
  if (left_config_.Empty()) return true;
  bool matched = false;
  const std::vector<LeftViewRow>& rows = left_config_.ViewConfig();
  for (size_t index = 0; index < rows.size(); ++index) {
    const std::vector<int>& scenes = rows[index].sceneIdList;
    // The search goes on after a match, so a scene listed in two rows has OpenView called for
    // both, in table order.
    if (std::ranges::find(scenes, scene_id) == scenes.end()) continue;
    matched = true;
    // The scene's own kind of panel, whatever run the last record was of.
    const int view_type = static_cast<int>(index) + 1;
    // A record of the same kind is kept, because it may have arrived before the scene finished
    // loading. One of another kind would fill this panel with the wrong parameters.
    if (data_->GetCommonLeftViewData().info.viewType != view_type) data_->ClearCommonLeftViewData();
    common_left_view_->OpenView(view_type);
  }
  if (matched || !common_left_view_->IsOpen()) return matched;
  const LeftViewRow* shown = left_config_.Find(common_left_view_->GetViewType());
  // A panel whose row lists no scenes was opened by a server record rather than by a scene, so a
  // scene change does not close it.
  if (shown != nullptr && !shown->sceneIdList.empty()) {
    common_left_view_->CloseAndSetVisible();
    faction_battle_view_->Close();
  }
  return matched;
}

// Stores the ranking with its arrival time before either path uses it. No scene is checked, so any
// ranking opens a closed panel, including one that the scene change has just shut.
void FubenCtrl::OnSCWorldBossHurtInfo(const SCWorldBossHurtInfo& message) {
  data_->SetWorldBossHurtData(message, static_cast<double>(WallClock::Now()));
  if (world_boss_view_->IsOpen()) {
    world_boss_view_->OnFlushData();
  } else {
    world_boss_view_->OpenView();
  }
}

}  // namespace ostrel
