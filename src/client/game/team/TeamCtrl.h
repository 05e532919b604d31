#pragma once

// The controller of teams: mirrors the player's team from the server's team messages, keeps the applications
// and invitations that wait for an answer (answering them at once as the player's team options say), the
// teams nearby and the team notification icon, and sends every team request. It serves TeamPort for the
// shared code (the main screen's tracker, the role menu, the chat).
//
//   Handlers   16/1 team, 16/2 member added, 16/3 member removed, 16/4 new leader, 16/6 application,
//              16/7 invitation, 16/8 teams nearby, 16/11 a member's position
//   Senders    16/1 invite, 16/2 quit, 16/3 apply, 16/4 leader, 16/5 remove, 16/6 dismiss, 16/7 answer an
//              application, 16/8 answer an invitation, 16/9 teams nearby, 16/10 create, 16/12 call a member
//
// The pick-up mode, pick-up level, offline and death notices have no message numbers, so nothing is
// registered for them: a message of type 0 is never taken for one of them.

#include <memory>
#include <string>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/team/TeamData.h"
#include "client/ports/TeamPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class XuiBaseView;

class TeamCtrl : public Singleton<TeamCtrl>, public BaseController, public TeamPort {
 public:
  TeamCtrl();
  ~TeamCtrl() override;

  TeamData& Data() { return *data_; }
  XuiBaseView* GetView() const { return view_.get(); }

  // The senders of TeamPort are reached through TeamPort::Get(), which needs no controller either.
  static void SendQuitTeamReq();
  static void SendDismissTeam();
  static void SendGetNearTeamReq();
  static void SendSetTeamPickupMode(int mode);
  static void SendSetTeamPickupItemLv(int item_lv);
  static void SendSetTeamLeaderChooseBelong(Identity series, int32_t role_id);
  static void SendCallTeammate(const std::string& role_name);

  // Without `all`, the answered application leaves the list first.
  void SendJoinTeamApplyReply(uint32_t role_id, int result, bool all = false);
  // Only a refusal without `all` takes the invitation off the list; an acceptance waits for the team.
  void SendJoinTeamInviteReply(const std::string& role_name, int result, int is_auto, bool all = false);
  void AllJoinTeamApplyReply(int result);
  void AllJoinTeamInviteReply(int result);
  // The team icon counts the kept applications and invitations; a tap opens the window's requests page.
  void CheckTeamTip();

  // TeamPort.
  std::vector<TeamMemberInfo> GetMemberList() const override { return data_->GetMemberList(); }
  uint32_t GetLeaderId() const override { return data_->GetLeaderId(); }
  bool HasTeam() const override { return data_->HasTeam(); }
  bool IsLeader() const override { return data_->IsLeader(); }
  bool IsTeamMember(uint32_t role_id) const override { return data_->IsTeamMember(role_id); }
  void SendCreateTeamReq() override;
  void SendInviteJoinTeam(const std::string& role_name) override;
  void SendApplyJoinTeam(const std::string& role_name) override;
  void SendRemoveTeammate(int32_t role_id) override;
  void SendSetTeamLeader(int32_t role_id) override;

 private:
  void OnTeamInfo(const SCTeamInfo& message);
  void OnAddTeammate(const SCAddTeammate& message);
  void OnRemoveTeammate(const SCRemoveTeammate& message);
  void OnSetTeamLeader(const SCSetTeamLeader& message);
  void OnOneTeamApply(const SCOneTeamApply& message);
  void OnOneTeamInvite(const SCOneTeamInvite& message);
  void OnNearbyTeam(const SCNearbyTeam& message);
  void OnTeammatePos(const SCTeammatePos& message);

  void FlushAll();
  void FlushPage(int page, std::string_view key = "all");

  std::unique_ptr<TeamData> data_;
  std::unique_ptr<XuiBaseView> view_;
  TeamPort::Binding binding_{*this};
};

}  // namespace ostrel
