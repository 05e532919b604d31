/*
 * Passes the celebration's messages between the server, the data and the two windows. A message is
 * stored in the data first, then the red dots are re-counted and the pages flushed, because both
 * read the stored values. Requests leave through static senders that touch no instance state.
 * Remind, attribute and timer callbacks capture `this` and are held together in `subscriptions_`.
 */
#include "client/game/celebrate/CelebrateCtrl.h"

#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/celebrate/CelebrateCommonTipsView.h"
#include "client/game/celebrate/CelebrateView.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/ProtocolPool.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

void FlushIconBar() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace

// Members are built in declaration order, so the window is constructed before this controller's
// data; its pages look the data up when called. The icon's getter dereferences `data_`, which is
// why `icon_link_` is declared after it.
CelebrateCtrl::CelebrateCtrl(QingdianActConfig cfg)
    : Singleton(this, "CelebrateCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      view_(NewView<CelebrateView>()),
      data_(std::make_unique<CelebrateData>(std::move(cfg))),
      icon_link_(ViewName::CelebrateView, [this] { return data_->IsOpenQdActSubTypeTwo(); }) {
  RegisterProtocol<SCQingdianActState>(&CelebrateCtrl::OnSCQingdianActState);
  RegisterProtocol<SCQingdianActInfo>(&CelebrateCtrl::OnSCQingdianActInfo);
  RegisterProtocol<SCTurnTableAct>(&CelebrateCtrl::OnSCTurnTableAct);
  if (GlobalEventSystem != nullptr) Bind(OtherEventType::PASS_DAY, [] { FlushIconBar(); });
  if (RemindManager::Instance != nullptr) {
    for (const std::string_view name :
         {RemindName::CelebrateConsumeRankType, RemindName::CelebrateOnlineAwardType,
          RemindName::CelebrateTurnTableType}) {
      subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
          [this](std::string_view remind_name) { return CelebrateRemindNum(remind_name); }, name));
    }
  }
  subscriptions_.push_back(RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
  if (GlobalTimerQuest != nullptr)
    subscriptions_.push_back(GlobalTimerQuest->AddRunQuest([this] { delayTimer(); }, ONLINE_TICK_SECONDS));
  floor_tips_ = NewView<CelebrateCommonTipsView>();
}

CelebrateCtrl::~CelebrateCtrl() {
  // The order matters: the subscribed callbacks dereference `data_` and `view_`, and the windows
  // read the data, so the data goes last.
  subscriptions_.clear();
  floor_tips_.reset();
  view_.reset();
  data_.reset();
}

void CelebrateCtrl::ReqQingdianActInfo(int act_type) {
  CSQingdianActInfo{.actType = static_cast<uint8_t>(act_type)}.EncodeAndSend();
}

// Each argument is narrowed to one byte, so an index of 256 would go out as 0. The third field
// varies by type: the wheel puts its delay flag there, the shop its refresh flag.
void CelebrateCtrl::OnCSReqQingdianAct(int act_type, int index, int isflush) {
  CSReqQingdianAct{.actType = static_cast<uint8_t>(act_type),
                   .index = static_cast<uint8_t>(index),
                   .isflush = static_cast<uint8_t>(isflush)}
      .EncodeAndSend();
}

void CelebrateCtrl::OnStartTurnTable(int index, int is_delay) {
  OnCSReqQingdianAct(QingdianActType::TurnTableType, index, is_delay);
}

void CelebrateCtrl::ReqPagodeLottery(int index) {
  OnCSReqQingdianAct(QingdianActType::ConsumeTowerType, index, 0);
}

void CelebrateCtrl::OnSettingBtnAndPoint() {
  view_->Setting();
}

// The title is the list's third entry, or empty when the list is shorter. The data is set before
// Open because the window fills itself in its open callback.
void CelebrateCtrl::SetRewardViewData(int floor) {
  const std::vector<std::string> titles = Language::List("MerryChristmas", "AwardTitleTitle");
  floor_tips_->SetPagodaData(data_->GetPagodaAwardList(floor), titles.size() >= 3 ? titles[2] : "");
  floor_tips_->Open();
}

// The remind goes first: its counter, CelebrateRemindNum, rebuilds the cached rows that the page
// draws.
void CelebrateCtrl::FlushOnlineView() {
  if (RemindManager::Instance != nullptr)
    RemindManager::Instance->DoRemind(RemindName::CelebrateOnlineAwardType);
  view_->Flush(QingdianActType::OnlineAwardType);
}

// Counting also stores the result under its tab in the data. The online sort returns rows, so its
// count is read back from there; an unknown name counts 0.
int CelebrateCtrl::CelebrateRemindNum(std::string_view remind_name) {
  if (remind_name == RemindName::CelebrateTurnTableType) return data_->SortCelebratereChargePrizeData();
  if (remind_name == RemindName::CelebrateConsumeRankType) return data_->SortCelebrateConsumeData();
  if (remind_name == RemindName::CelebrateOnlineAwardType) {
    if (data_->GetOnlineBlock() == nullptr) return 0;
    data_->SortOnlineData(DeviceNow());
    return data_->GetRemindGroup(QingdianActType::OnlineAwardType);
  }
  return 0;
}

void CelebrateCtrl::OnSCQingdianActState(const SCQingdianActState& protocol) {
  data_->SetState(protocol);
  // The info message's decoder reads the blocks by these flags, as the server last sent them.
  if (ProtocolPool::Instance != nullptr)
    ProtocolPool::Instance->GetProtocol<SCQingdianActInfo>().state = data_->GetState();
  // Must follow SetState, since the icon's getter tests the stored end time and flags.
  FlushIconBar();
  if (protocol.endTime == 0) view_->Close();
}

void CelebrateCtrl::OnSCQingdianActInfo(const SCQingdianActInfo& protocol) {
  RemindManager* reminds = RemindManager::Instance;
  // SetInfo answers only the types it stored, so a dropped block redraws nothing. Tower and shop
  // blocks match no remind and just flush their page.
  for (const int type : data_->SetInfo(protocol, DeviceNow())) {
    if (reminds != nullptr) {
      if (type == QingdianActType::TurnTableType) reminds->DoRemind(RemindName::CelebrateTurnTableType);
      if (type == QingdianActType::ConsumeRankType) reminds->DoRemind(RemindName::CelebrateConsumeRankType);
      if (type == QingdianActType::OnlineAwardType) reminds->DoRemind(RemindName::CelebrateOnlineAwardType);
    }
    view_->Flush(type);
  }
}

void CelebrateCtrl::OnSCTurnTableAct(const SCTurnTableAct& protocol) {
  // Stored before the wheel is told to turn, so that GetRotation already answers the new angle:
  // position 3 gives (3 - 1) * 45 = 90 degrees.
  data_->SetTurnTableIndex(protocol.index);
  if (protocol.isDelay == 1) view_->ReqTurnTable();
}

void CelebrateCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  // Other attributes and a write of the same amount send nothing.
  if (change.slot != OBJ_ATTR::ACTOR_GOLD || change.value == change.old_value) return;
  ReqQingdianActInfo(change.value > change.old_value ? QingdianActType::TurnTableType
                                                     : QingdianActType::ConsumeRankType);
}

void CelebrateCtrl::delayTimer() {
  // The steps depend on elapsed time, so they are counted again without a new message, once a
  // block exists.
  if (data_->GetOnlineBlock() != nullptr) FlushOnlineView();
}

}  // namespace ostrel
