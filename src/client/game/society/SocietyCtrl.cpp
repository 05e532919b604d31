/*
 * Handles the client's side of friends, enemies, blacklist, friend requests, marriage proposals
 * and player tracing. Request methods encode a message and send it without waiting; the answers
 * arrive later in the handlers registered by the constructor. A handler typically stores the
 * message in SocietyData first, then tells other modules through Changed where a relation list is
 * affected, and then flushes the window's tabs, so that whoever reacts reads the new data. Friend
 * requests and recommended players share one apply list.
 */
#include "client/game/society/SocietyCtrl.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/society/TraceDlgView.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Markup.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "client/systool/FrameClock.h"

namespace ostrel {
namespace {

const std::vector<int> RELATION_TABS = {TabIndex::society_friend, TabIndex::society_enemy,
                                        TabIndex::society_blacklist};

// The tip is dropped silently while the main screen's controller does not exist. The callback may
// be left out, as it is when a count of 0 is posted.
void PostTip(MAINUI_TIP_TYPE kind, int count, MainuiTipRow::Callback callback = {}) {
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->InvateTip(kind, count, std::move(callback));
}

}  // namespace

SocietyCtrl::SocietyCtrl(const WindowFactory& make_window)
    : Singleton(this, "SocietyCtrl"),
      data_(std::make_unique<SocietyData>()),
      view_(make_window ? make_window() : nullptr),
      trace_dlg_(NewView<TraceDlgView>()) {
  RegisterProtocol(&SocietyCtrl::OnAddSomeOneWaitAgree);
  RegisterProtocol(&SocietyCtrl::OnAddOrDelNeedInfo);
  RegisterProtocol(&SocietyCtrl::OnGetRelationshipList);
  RegisterProtocol(&SocietyCtrl::OnIssueRecommendFriendList);
  RegisterProtocol(&SocietyCtrl::OnGetTraceInfo);
  // This message and SCHandleEnemyResult below are registered with an empty handler: they are
  // accepted and change nothing here.
  RegisterProtocol<SCCurrentMood>([](const SCCurrentMood&) {});
  RegisterProtocol(&SocietyCtrl::OnIssueUpdateRelationList);
  RegisterProtocol(&SocietyCtrl::OnRequestMarry);
  RegisterProtocol(&SocietyCtrl::OnSendEnemyList);
  RegisterProtocol<SCHandleEnemyResult>([](const SCHandleEnemyResult&) {});
  RegisterProtocol(&SocietyCtrl::OnGetSearchResult);
  RegisterProtocol(&SocietyCtrl::OnGetDeadRecordList);
  RegisterProtocol<SCSendAlertInfo>();
  RegisterProtocol<SCChatInfo>();
  // The relation lists are asked for once the main role's data has come in, and again each time
  // that event fires.
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { AskGetRelationshipList(); });
}

SocietyCtrl::~SocietyCtrl() = default;

// Requests.

void SocietyCtrl::AskGetRelationshipList() {
  CSGetRelationshipList{}.EncodeAndSend();
}

void SocietyCtrl::AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE operation, SOCIETY_RELATION_TYPE list,
                                         int32_t role_id, const std::string& role_name) {
  CSAddOrDelSomeOne{.opt_type = operation, .relate_column = list, .role_id = role_id, .role_name = role_name}
      .EncodeAndSend();
}

void SocietyCtrl::OnGetFriendRecommend() {
  // Limits requests to one in 3 seconds: after one at time 50, a click at 52 is dropped and one at
  // 53 goes through.
  if (data_->nNextClickFlushTime > Status.NowTime) return;
  data_->nNextClickFlushTime = Status.NowTime + 3;
  CSGetFriendRecommend{.nMaxCount = SOCIETY_RECOMMEND::MAX_COUNT,
                       .nMinLv = SOCIETY_RECOMMEND::MINUS_LEVEN,
                       .nMaxLv = SOCIETY_RECOMMEND::UPPER_LIMIT_LEVEL}
      .EncodeAndSend();
}

void SocietyCtrl::OnRequestDeadRecord() {
  CSGetDeadRecordList{}.EncodeAndSend();
}

void SocietyCtrl::SendReplyMarry(uint8_t reply_result, int32_t role_id) {
  CSReplyMarry{.reply_result = reply_result, .role_id = role_id}.EncodeAndSend();
  // Both answers, yes and no, set the tip's count back to 0; OnRequestMarry had set it to 1.
  PostTip(MAINUI_TIP_TYPE::REQUEST_MARRY, 0);
}

void SocietyCtrl::ReplyOppsiteAddAsk(SOCIETY_IS_AGREE_FRIEND answer_result,
                                     SOCIETY_RELATION_TYPE relate_column, int32_t opposite_id) {
  CSIsAgreeAdd{.answer_result = answer_result, .relate_column = relate_column, .opposite_id = opposite_id}
      .EncodeAndSend();
}

void SocietyCtrl::SearchSomeOneByName(const std::string& search_name) {
  CSSearchSomeOne{.search_name = search_name}.EncodeAndSend();
}

void SocietyCtrl::TraceOtherPlayerReq(const std::string& be_traced_name) {
  CSTracePlayer{.beTraced_name = be_traced_name}.EncodeAndSend();
}

void SocietyCtrl::SeekPlayer(const std::string& name) {
  // The name must be remembered before the answer comes: OnGetTraceInfo opens the dialog just for
  // the name stored here. A second search replaces the first, and a plain TraceOtherPlayerReq
  // leaves the name untouched.
  sought_name_ = name;
  TraceOtherPlayerReq(name);
}

void SocietyCtrl::GetTraceInfoReq() {
  CSGetTraceInfo{}.EncodeAndSend();
}

void SocietyCtrl::GetEnemyListReq() {
  CSGetEnemyList{}.EncodeAndSend();
}

void SocietyCtrl::HandleEnemyReq(SOCIETY_ENEMY_DEAL_TYPE op_type, int32_t kill_time) {
  CSRequestHandleEnemy{.op_type = op_type, .kill_time = kill_time}.EncodeAndSend();
}

void SocietyCtrl::SetMoodReq(const std::string& mood_content) {
  CSExpressMood{.mood_content = mood_content}.EncodeAndSend();
}

// The icons and dialogs.

void SocietyCtrl::CheckFriendApplyTip() {
  // The count is the size of the whole apply list, so an emptied list posts 0. Clicking the icon
  // opens the window at that list.
  PostTip(MAINUI_TIP_TYPE::SOCIETY, static_cast<int>(data_->GetApplyListData().size()), [this](MainUiIcon&) {
    if (view_) view_->Open(TabIndex::society_apply_list);
  });
}

void SocietyCtrl::CreateMarryTips() {
  // The icon's click leads here, so the proposal is read from the data at that moment and not when
  // the icon was posted.
  if (!data_->request_marry_list) return;
  // One alert is created on first use and reused; its text and both button actions are set anew
  // each time.
  if (!marry_alert_) marry_alert_ = NewView<Alert>();
  // Works on a copy, and the buttons capture the role id by value: a proposal that arrives while
  // the dialog is open overwrites the stored one, but the buttons still answer the role whose name
  // is shown.
  const MarryRequest request = *data_->request_marry_list;
  // The text is rich text, so the player's name is escaped to keep characters in it from being
  // read as markup.
  marry_alert_->SetLableString(
      Language::Format("Society", "MarryTip", RichTextUtil::Escape(request.role_name)));
  marry_alert_->SetOkFunc([role_id = request.role_id] { SendReplyMarry(1, role_id); });
  marry_alert_->SetCancelFunc([role_id = request.role_id] { SendReplyMarry(0, role_id); });
  marry_alert_->Open();
}

void SocietyCtrl::OpenTraceDlgView(const TraceDlgData& data) {
  trace_dlg_->SetViewData(data);
}

// Answers.

void SocietyCtrl::OnAddSomeOneWaitAgree(const SCAddSomeOneWaitAgree& message) {
  // The asking role goes to the top of the suggestions, whose agree button adds it as a friend.
  auto& apply_list = data_->GetApplyListData();
  // Removing the old entry first means that a role asking twice appears once, at the top with its
  // latest level and guild. If it is already a friend, the entry is removed and not put back.
  std::erase_if(apply_list, [&](const ApplyEntry& entry) { return entry.role_id == message.self_id; });
  if (!data_->IsMyFriend(message.self_id)) {
    apply_list.insert(apply_list.begin(), ApplyEntry{.role_id = message.self_id,
                                                     .name = message.self_name,
                                                     .level = message.level,
                                                     .prof = message.prof,
                                                     .guild_name = message.guild_name});
  }
  // Runs in both cases, since the removal alone can already have changed the list and its count.
  FlushView({TabIndex::society_apply_list});
  CheckFriendApplyTip();
}

void SocietyCtrl::OnAddOrDelNeedInfo(const SCAddOrDelNeedInfo& message) {
  using enum SOCIETY_RELATION_TYPE;
  // The data is updated before anything below, because the flushes and the relation event make
  // others read it.
  data_->AddOrDelete(message.op_type, message.relate_column, message.role_id, message.opposite_info);
  // The success text appears for a new friend, not for an addition to another list or a deletion.
  if (message.op_type == SOCIETY_OPERATE_TYPE::ADD && message.relate_column == FRIEND) {
    if (view_ && view_->GetShowIndex() == TabIndex::society_apply_list) view_->OnFlushApplyListView();
    SysMsgCtrl::FloatingTopRightText(
        Language::Format("Society", "AddFriendSucc", RichTextUtil::Escape(message.opposite_info.name)));
  }
  Changed({message.relate_column});
  // Index 0 with this key is a flush of its own, separate from the flush of the list tabs that
  // follows.
  FlushView({0}, "tab_text");
  FlushView({TabIndex::society_friend, TabIndex::society_enemy, TabIndex::society_blacklist,
             TabIndex::society_apply_list, TabIndex::society_search_add});
}

void SocietyCtrl::OnGetRelationshipList(const SCGetRelationshipList& message) {
  // SetFullList takes the complete lists and returns the relation types to announce;
  // OnIssueUpdateRelationList does the same with a partial list through MergeUpdates.
  Changed(data_->SetFullList(message.relation_info_list));
  FlushView({0}, "tab_text");
  FlushView(RELATION_TABS);
}

void SocietyCtrl::OnIssueRecommendFriendList(const SCIssueRecommendFriendList& message) {
  auto& apply_list = data_->GetApplyListData();
  // The recommendations replace the whole apply list instead of being added to it. Their entries
  // carry no guild name, so that field keeps its default.
  apply_list.clear();
  for (const RecommendEntry& entry : message.recommend_friends_info) {
    apply_list.push_back({.role_id = entry.id, .name = entry.name, .level = entry.level, .prof = entry.prof});
  }
  FlushView({TabIndex::society_apply_list});
}

void SocietyCtrl::OnGetTraceInfo(const SCGetTraceInfo& message) {
  data_->AddTraceInfo({.role_id = message.role_id,
                       .name = message.name,
                       .scene_id = message.scene_id,
                       .scene_name = message.scene_name,
                       .pos_x = message.pos_x,
                       .pos_y = message.pos_y});
  // Each trace answer is stored above, but the dialog opens just for the player sought by
  // SeekPlayer. The empty check keeps an answer without a name from matching when nobody is
  // sought.
  if (sought_name_.empty() || message.name != sought_name_) return;
  // Clearing the name makes the search good for one dialog; later answers for the same player just
  // update the data.
  sought_name_.clear();
  OpenTraceDlgView({.name = message.name,
                    .map_name = message.scene_name,
                    .pos_x = message.pos_x,
                    .pos_y = message.pos_y,
                    .index = 1,
                    .btn_1_name = Language::Text("Common", "Confirm"),
                    .call_back_1 = [this] { trace_dlg_->Close(); }});
}

void SocietyCtrl::OnIssueUpdateRelationList(const SCIssueUpdateRelationList& message) {
  Changed(data_->MergeUpdates(message.relation_info_list));
  FlushView({0}, "tab_text");
  FlushView(RELATION_TABS);
}

void SocietyCtrl::OnRequestMarry(const SCRequestMarry& message) {
  // One proposal is held at a time: a newer one replaces it, and the tip's count stays 1.
  data_->request_marry_list = MarryRequest{.role_id = message.role_id, .role_name = message.role_name};
  PostTip(MAINUI_TIP_TYPE::REQUEST_MARRY, 1, [this](MainUiIcon&) { CreateMarryTips(); });
}

void SocietyCtrl::OnSendEnemyList(const SCSendEnemyList& message) {
  data_->SetEnemyList(message.enemy_list);
}

void SocietyCtrl::OnGetSearchResult(const SCGetSearchResult& message) {
  data_->SetSearchResult(message.search_result_list);
  FlushView({TabIndex::society_search_add});
}

void SocietyCtrl::OnGetDeadRecordList(const SCGetDeadRecordList& message) {
  // The scene lookup is passed in as a function, which gives null when no configuration manager
  // exists, so the receiver has to cope with a missing scene.
  data_->SetDeadRecords(message.record_list, [](int scene_id) -> std::shared_ptr<const SceneConfig> {
    if (ConfigManager::Instance == nullptr) return nullptr;
    return ConfigManager::Instance->GetSceneConfig(scene_id);
  });
  FlushView({TabIndex::society_search_add});
}

void SocietyCtrl::Changed(const std::set<SOCIETY_RELATION_TYPE>& types) {
  // The set holds a type once, so a message that touches many friends fires one event for the
  // friend list; an empty set fires none.
  for (const auto type : types) Fire(OtherEventType::RERATION_INFO_CHANGE, static_cast<int>(type));
}

void SocietyCtrl::FlushView(const std::vector<int>& indexes, std::string_view key) {
  if (view_) view_->FlushTabs(indexes, key);
}

}  // namespace ostrel
