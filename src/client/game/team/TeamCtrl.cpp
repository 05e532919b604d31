/*
 * Connects the team messages, the team data and the team window. A handler writes the message into
 * the data first, then fires TEAM_INFO_CHANGE if the team itself changed, and last flushes the
 * pages concerned, so whoever reads the data on the event or the flush finds the new state.
 * Requests and invitations from other players may be answered on arrival; those that are kept feed
 * the notification icon. Whatever changes those two lists has to call CheckTeamTip, as the icon's
 * count is pushed and not polled.
 */
#include "client/game/team/TeamCtrl.h"

#include "client/events/OtherEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/team/TeamView.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {
namespace {

const std::vector<int> ALL_PAGES = {TabIndex::team_info,   TabIndex::team_near_t, TabIndex::team_near_r,
                                    TabIndex::team_friend, TabIndex::team_guild,  TabIndex::team_apply};

}  // namespace

TeamCtrl::TeamCtrl()
    : Singleton(this, "TeamCtrl"), data_(std::make_unique<TeamData>()), view_(NewView<TeamView>()) {
  RegisterProtocol<SCTeamInfo>(&TeamCtrl::OnTeamInfo);
  RegisterProtocol<SCAddTeammate>(&TeamCtrl::OnAddTeammate);
  RegisterProtocol<SCRemoveTeammate>(&TeamCtrl::OnRemoveTeammate);
  RegisterProtocol<SCSetTeamLeader>(&TeamCtrl::OnSetTeamLeader);
  RegisterProtocol<SCOneTeamApply>(&TeamCtrl::OnOneTeamApply);
  RegisterProtocol<SCOneTeamInvite>(&TeamCtrl::OnOneTeamInvite);
  RegisterProtocol<SCNearbyTeam>(&TeamCtrl::OnNearbyTeam);
  RegisterProtocol<SCTeammatePos>(&TeamCtrl::OnTeammatePos);
}

TeamCtrl::~TeamCtrl() {
  // The window goes first, while the data still exists.
  view_.reset();
  data_.reset();
}

// Senders.

void TeamCtrl::SendInviteJoinTeam(const std::string& role_name) {
  CSInviteJoinTeam{.role_name = role_name}.EncodeAndSend();
}

void TeamCtrl::SendQuitTeamReq() {
  CSQuitTeamReq{}.EncodeAndSend();
}

void TeamCtrl::SendApplyJoinTeam(const std::string& role_name) {
  CSApplyJoinTeam{.role_name = role_name}.EncodeAndSend();
}

void TeamCtrl::SendSetTeamLeader(int32_t role_id) {
  CSSetTeamLeader{.role_id = static_cast<uint32_t>(role_id)}.EncodeAndSend();
}

void TeamCtrl::SendRemoveTeammate(int32_t role_id) {
  CSRemoveTeammate{.role_id = static_cast<uint32_t>(role_id)}.EncodeAndSend();
}

void TeamCtrl::SendDismissTeam() {
  CSDismissTeam{}.EncodeAndSend();
}

void TeamCtrl::SendCreateTeamReq() {
  CSCreateTeamReq{}.EncodeAndSend();
}

void TeamCtrl::SendGetNearTeamReq() {
  CSGetNearTeamReq{}.EncodeAndSend();
}

void TeamCtrl::SendSetTeamPickupMode(int mode) {
  // The mode is cut to one byte, so it must lie in 0 to 255; 256 would go out as 0. The item level
  // below is cut the same way.
  CSSetTeamPickupMode{.mode = static_cast<uint8_t>(mode)}.EncodeAndSend();
}

void TeamCtrl::SendSetTeamPickupItemLv(int item_lv) {
  CSSetTeamPickupItemLv{.item_lv = static_cast<uint8_t>(item_lv)}.EncodeAndSend();
}

void TeamCtrl::SendSetTeamLeaderChooseBelong(Identity series, int32_t role_id) {
  CSSetTeamLeaderChooseBelong{.series = series, .role_id = static_cast<uint32_t>(role_id)}.EncodeAndSend();
}

void TeamCtrl::SendCallTeammate(const std::string& role_name) {
  CSCallTeammate{.role_name = role_name}.EncodeAndSend();
}

void TeamCtrl::SendJoinTeamApplyReply(uint32_t role_id, int result, bool all) {
  // With `all` the list is left to the caller, which either clears it as a whole or never put the
  // application on it.
  if (!all) {
    data_->DeleteOneApply(role_id);
    FlushPage(TabIndex::team_apply);
    CheckTeamTip();
  }
  CSJoinTeamApplyReply{.role_id = role_id, .result = static_cast<uint8_t>(result)}.EncodeAndSend();
}

void TeamCtrl::SendJoinTeamInviteReply(const std::string& role_name, int result, int is_auto, bool all) {
  // An accepted invitation stays listed until SetTeamInfo clears the list on finding the player in
  // a team, so it is not lost if the joining fails.
  if (result == 0 && !all) {
    data_->DeleteOneInvite(role_name);
    FlushPage(TabIndex::team_apply);
    CheckTeamTip();
  }
  CSJoinTeamInviteReply{.role_name = role_name,
                        .result = static_cast<uint8_t>(result),
                        .is_auto = static_cast<uint8_t>(is_auto)}
      .EncodeAndSend();
}

void TeamCtrl::AllJoinTeamApplyReply(int result) {
  // Passing true keeps SendJoinTeamApplyReply from erasing entries while this loop walks them. It
  // also means one refresh of the page and icon after the loop instead of one for each answer.
  for (const TeamApplyInfo& apply : data_->GetTeamApplyList())
    SendJoinTeamApplyReply(apply.role_id, result, true);
  data_->ClearApplies();
  FlushPage(TabIndex::team_apply);
  CheckTeamTip();
}

void TeamCtrl::AllJoinTeamInviteReply(int result) {
  for (const TeamInviteInfo& invite : data_->GetTeamInivteList()) {
    // The 0 marks the answers as given by the player; the automatic ones in OnOneTeamInvite send
    // 1.
    SendJoinTeamInviteReply(invite.name, result, 0, true);
  }
  data_->ClearInvites();
  FlushPage(TabIndex::team_apply);
  CheckTeamTip();
}

void TeamCtrl::CheckTeamTip() {
  // Without a main screen there is no icon to update, and the call does nothing.
  if (MainuiCtrl::Instance == nullptr) return;
  // The sum is passed on even when it is 0, which is how the icon learns that nothing waits any
  // more.
  const auto count = static_cast<int>(data_->GetTeamApplyList().size() + data_->GetTeamInivteList().size());
  MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::TEAM, count, [this](MainUiIcon&) {
    if (view_) view_->Open(TabIndex::team_apply);
  });
}

// Handlers.

void TeamCtrl::OnTeamInfo(const SCTeamInfo& message) {
  data_->SetTeamInfo(message);
  Fire(OtherEventType::TEAM_INFO_CHANGE);
  FlushAll();
  // SetTeamInfo empties one of the two lists, depending on whether there is a team, so the count
  // may have changed.
  CheckTeamTip();
}

void TeamCtrl::OnAddTeammate(const SCAddTeammate& message) {
  data_->AddTeammate(message.member_info);
  Fire(OtherEventType::TEAM_INFO_CHANGE);
  FlushPage(TabIndex::team_info);
  FlushPage(TabIndex::team_near_r, "near");
}

void TeamCtrl::OnRemoveTeammate(const SCRemoveTeammate& message) {
  // Counted before the removal, because the data empties the list when the removed member is the
  // player. With three applications kept, 3 against 0 triggers the icon update; another member's
  // removal leaves the counts equal.
  const size_t applications = data_->GetTeamApplyList().size();
  data_->RemoveTeammate(message.role_id);
  Fire(OtherEventType::TEAM_INFO_CHANGE);
  FlushAll();
  // Leaving drops the applications, so the icon must not go on counting them.
  if (data_->GetTeamApplyList().size() != applications) CheckTeamTip();
}

void TeamCtrl::OnSetTeamLeader(const SCSetTeamLeader& message) {
  data_->SetLeaderId(message.leader_id);
  Fire(OtherEventType::TEAM_INFO_CHANGE);
  FlushAll();
}

void TeamCtrl::OnOneTeamApply(const SCOneTeamApply& message) {
  const TeamApplyInfo& apply = message.apply_info;
  const TeamOrganizeType organize = TeamData::GetOrganizeType();
  // Accepting makes sense only with a team to join. Without one the application is kept for the
  // player to answer.
  if (organize == TeamOrganizeType::AUTO_ACCEPT && data_->HasTeam()) {
    // True, because this application was never put on the list.
    SendJoinTeamApplyReply(apply.role_id, 1, true);
    return;
  }
  if (organize == TeamOrganizeType::AUTO_REFUSE) {
    SendJoinTeamApplyReply(apply.role_id, 0, true);
    return;
  }
  if (!data_->AddTeamApply(apply)) return;
  FlushPage(TabIndex::team_apply);
  CheckTeamTip();
}

void TeamCtrl::OnOneTeamInvite(const SCOneTeamInvite& message) {
  const TeamInviteInfo& invite = message.invite_info;
  const TeamOrganizeType organize = TeamData::GetOrganizeType();
  // The mirror of the rule for applications: an invitation is accepted automatically only while
  // the player has no team, and otherwise kept.
  if (organize == TeamOrganizeType::AUTO_ACCEPT && !data_->HasTeam()) {
    SendJoinTeamInviteReply(invite.name, 1, 1);
    return;
  }
  if (organize == TeamOrganizeType::AUTO_REFUSE) {
    // `all` stays false here, so the refusal also removes a kept invitation under the same name
    // and refreshes the icon.
    SendJoinTeamInviteReply(invite.name, 0, 1);
    return;
  }
  // A repeat from the same role changes nothing, so page and icon are left alone.
  if (!data_->AddTeamInvite(invite)) return;
  FlushPage(TabIndex::team_apply);
  CheckTeamTip();
}

void TeamCtrl::OnNearbyTeam(const SCNearbyTeam& message) {
  data_->SetNearTeamList(message.team_list);
  FlushPage(TabIndex::team_near_t);
}

void TeamCtrl::OnTeammatePos(const SCTeammatePos& message) {
  data_->SetTeammatePosInfo(message);
  FlushPage(0, "pos_info");  // No page draws positions: the window keeps its rows.
}

void TeamCtrl::FlushAll() {
  // The pointer is empty once the destructor has dropped the window.
  if (view_) view_->Flush(ALL_PAGES);
}

void TeamCtrl::FlushPage(int page, std::string_view key) {
  if (view_) view_->Flush(page, key);
}

}  // namespace ostrel
