/*
 * Connects the castle war's server messages to its store, its window and its side panel. Each
 * handler writes the message to data_ first and refreshes the widgets afterwards, because the
 * refresh calls carry no data themselves. The side panel depends on two facts that arrive
 * separately, the war state and the scene, so both OnGongChengWarState and OnLoadingSceneEnter
 * decide about it. The constructor hands callbacks holding `this` to other managers, and the
 * destructor has to withdraw them before it drops the store and the views.
 */
#include "client/game/citywar/WangChengZhengBaCtrl.h"

#include "client/events/SceneEventType.h"
#include "client/game/browse/BrowseCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/manager/RemindManager.h"

namespace ostrel {

WangChengZhengBaCtrl::WangChengZhengBaCtrl()
    : Singleton(this, "WangChengZhengBaCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<WangChengZhengBaData>()),
      view_(NewView<GongChengWarView>()) {
  RegisterProtocol(&WangChengZhengBaCtrl::OnGongChengWarInfo);
  RegisterProtocol(&WangChengZhengBaCtrl::OnGongChengWarWinInfo);
  RegisterProtocol(&WangChengZhengBaCtrl::OnGongChengWarState);
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::WangChengZBReward));
  }
  // The handlers registered above use left_info_ without a null check, so it must exist before the
  // first message or scene event is delivered.
  left_info_ = NewView<GongChengWarLeftInfo>();
  Bind(SceneEventType::SCENE_LOADING_STATE_ENTER, [this](int, int, int) { OnLoadingSceneEnter(); });
  if (BrowseCtrl::Instance != nullptr)
    BrowseCtrl::Instance->SetCastleWarHandler(
        [this](const SCOutlineRoleEquipList& record) { OnSbkRoleVo(&record); });
}

WangChengZhengBaCtrl::~WangChengZhengBaCtrl() {
  // The handler set in the constructor holds `this`; the empty one replaces it so that a late
  // record cannot reach a destroyed controller.
  if (BrowseCtrl::Instance != nullptr) BrowseCtrl::Instance->SetCastleWarHandler({});
  // The reminder callback reads data_ through GetRemindNum, so its subscription must end before
  // data_ is released.
  subscriptions_.clear();
  view_.reset();
  data_.reset();
  left_info_.reset();
}

void WangChengZhengBaCtrl::SendGetGcWinInfo() {
  CSGetGcWinInfo{}.EncodeAndSend();
}

void WangChengZhengBaCtrl::SendApplyGongCheng() {
  CSApplyGongCheng{}.EncodeAndSend();
}

void WangChengZhengBaCtrl::SendGetGongChengGuildList() {
  CSGetGongChengGuildList{.day = 1}.EncodeAndSend();
}

void WangChengZhengBaCtrl::SendGetSbkState() {
  CSGetSbkState{}.EncodeAndSend();
}

void WangChengZhengBaCtrl::SendGetGongChengGuildReward(int reward_index) {
  CSGetGongChengGuildReward{.reward_index = static_cast<uint8_t>(reward_index)}.EncodeAndSend();
}

void WangChengZhengBaCtrl::OnGongChengGuildList(const SCGongChengGuildList& message) {
  data_->SetGongChengGuildList(message);
  view_->Flush();
}

void WangChengZhengBaCtrl::OnSBKSignUpList(const SCSBKSignUpList& message) {
  data_->SetSBKSignUpList(message);
  view_->Flush();
}

void WangChengZhengBaCtrl::OnSBKRewardMsg(const SCSBKRewardMsg& message) {
  data_->SetSBKRewardMsg(message.can_get_mark);
  // The reminder count is read back from the stored mark, so the mark has to be set before this
  // call.
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::WangChengZBReward);
  view_->Flush();
}

void WangChengZhengBaCtrl::OnSbkBaseMsg(const SCSbkBaseMsg& message) {
  data_->SetSbkBaseMsg(message);
  // Reads the officers back from data_, so it must follow the store. While the war runs they are
  // stored empty and no record is requested.
  SendGetSbkRoleVoMsg();
  view_->Flush();
}

void WangChengZhengBaCtrl::OnSbkWarState(const SCSbkWarState& message) {
  data_->SetSbkWarState(message.state);
  view_->Flush();
}

void WangChengZhengBaCtrl::SendGetSbkRoleVoMsg() {
  const std::optional<SCSbkBaseMsg>& base = data_->GetSbkBaseMsg();
  if (!base) return;
  for (const auto& [position, officer] : base->officers) {
    if (officer.role_name.empty()) continue;
    BrowseCtrl::SendGetOutLinePlayerInfo(officer.role_name, static_cast<uint32_t>(officer.role_id),
                                         OUT_LINE_SHOW_TYPE::GONG_CHENG);
  }
}

void WangChengZhengBaCtrl::OnSbkRoleVo(const SCOutlineRoleEquipList* record) {
  if (record == nullptr) return;
  data_->SetSbkRoleVo(*record);
  view_->Flush();
}

// The reward mark itself serves as the count: 0 for other reminder names and before the first
// reward message.
int WangChengZhengBaCtrl::GetRemindNum(std::string_view remind_name) const {
  if (remind_name != RemindName::WangChengZBReward) return 0;
  return data_->GetSbkRewardMark().value_or(0);
}

void WangChengZhengBaCtrl::OnGongChengWarInfo(const SCGongChengWarInfo& message) {
  data_->SetGongChengWarInfo(&message);
  if (left_info_->IsOpen()) left_info_->OnFlushData();
}

void WangChengZhengBaCtrl::OnGongChengWarWinInfo(const SCGongChengWarWinInfo& message) {
  data_->SetGongChengWarWinInfo(&message);
  if (view_->IsOpen() && view_->IsLoaded()) view_->OnFlushShowView();
}

void WangChengZhengBaCtrl::OnGongChengWarState(const SCGongChengWarState& message) {
  data_->SetGongChengState(message.state);
  // With the war running in another scene nothing happens here; the panel opens later, from
  // OnLoadingSceneEnter, when the role reaches a war scene.
  if (message.state == 1) {
    if (data_->IsGcWarSceneId() && !left_info_->IsOpen()) left_info_->OpenView();
  } else if (left_info_->IsOpen()) {
    left_info_->CloseAndSetVisible();
  }
}

void WangChengZhengBaCtrl::OnLoadingSceneEnter() {
  const std::optional<uint8_t> state = data_->GetGongChengState();
  // Before the first state message it is unknown whether a war runs, so the panel is left as it
  // is.
  if (!state) return;
  if (data_->IsGcWarSceneId() && *state == 1) {
    left_info_->OpenView();
  } else if (left_info_->IsOpen()) {
    left_info_->CloseAndSetVisible();
  }
}

}  // namespace ostrel
