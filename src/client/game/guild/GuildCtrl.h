#pragma once

// The guild controller: mirrors the guild messages into GuildData, offers one sender per guild request, keeps
// the guild window's tabs on the main role's guild id, drives the red-envelope reminder and turns the
// server's offers into notification icons above the chat strip. It serves GuildPort for the shared code (the
// player menu, the role window, the gather bar).
//
//   Handlers   10/1 record, 2 members, 3 guild list, 5 creation, 7 invitation, 11 join requests, 13
//   expulsion,
//              14 position, 24 wars, 26 update notice, 29 alliance request, 30 today's donation, 31 list
//              notice, 32 deposit, 38 events, 39 recruiting, 42 title, 44 member edit, 55 member call,
//              56 application notice, 73 donation, 79 grab result, 88 search, 90 member change, 100 envelope,
//              101 and 102 envelope log, 106 boss teams, 107 boss count; 20/18 closes the window
//   Senders    one per request, static

#include <memory>
#include <optional>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/guild/GuildData.h"
#include "client/gameui/FlushParams.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/GuildPort.h"
#include "client/ports/RolePort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;
class AnimateSprite;
class GuildView;
struct SCGEnterFubenReq;

class GuildCtrl : public Singleton<GuildCtrl>, public BaseController, public GuildPort {
 public:
  GuildCtrl();
  ~GuildCtrl() override;

  GuildData& Data() { return *data_; }
  GuildView* GetView() const { return view_.get(); }
  Alert* GetWarAlert() const { return war_alert_.get(); }
  // The offer dialogs; null until first used.
  Alert* GetInviteAlert() const { return invite_alert_.get(); }
  Alert* GetCallAlert() const { return call_alert_.get(); }
  Alert* GetLeagueAlert() const { return league_req_alert_.get(); }
  int GetRedRemindNum() const;

  // The three small guild windows (flag tips, creation, recruiting) are built with their pages and handed
  // over here; until then their slots are empty and what reaches them does nothing.
  void SetGuildFlagTips(std::unique_ptr<XuiBaseView> view) { guild_flag_tips_ = std::move(view); }
  void SetCreateView(std::unique_ptr<XuiBaseView> view) { create_view_ = std::move(view); }
  void SetRecruitView(std::unique_ptr<XuiBaseView> view) { recruit_view_ = std::move(view); }
  XuiBaseView* GetGuildFlagTips() const { return guild_flag_tips_.get(); }
  XuiBaseView* GetCreateView() const { return create_view_.get(); }
  XuiBaseView* GetRecruitView() const { return recruit_view_.get(); }
  void OpenGuildFlagTips();
  // The guild station's gathering toast: an effect over the interface while the gather bar is open.
  static constexpr int TOAST_EFFECT = 917;
  AnimateSprite* GetToastEffect() const { return toast_eff_.get(); }

  void InitGuild();
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void CheckGuildApplyTip();
  void CheckGuildInviteTip();
  void CheckCallGuildMemberTip();
  void CheckGuildLeagueTip();

  // Senders.
  static void GetAllGuildInfo();  // The guild list, then the depot.
  static void GetGuildDetailedInfo();
  static void GetGuildMemberList();
  static void GetGuildList();
  static void CreateGuild(int cost_type, const std::string& guild_name);  // The cost type is not sent.
  static void DeleteGuildReq();
  static void GuildInviteAnswer(int answer, int32_t guild_id, int64_t obj_id);
  static void SubmitJoinGuildReq(int32_t guild_id = 0);
  static void GetJoinGuildReqInfo();
  static void SentGuildAuditingResult(int64_t obj_id, int result, int32_t role_id);
  static void LeaveGuild();
  static void SetGuildAffiche(int type, const std::string& content);
  static void UpgradeGuildReq();
  static void GuildCallAnswer(int32_t scene_id, uint16_t x, uint16_t y);
  static void GuildDeclarationWar(int32_t guild_id);
  static void DonateGuildBankroll(GUILD_DONATE_OPT kind = GUILD_DONATE_OPT::GET_REWARD, uint32_t amount = 0);
  static void GuildLeaguesAnswer(int answer, int32_t guild_id, int32_t leader_role_id);
  static void MoveToGuildStorageFromBag(Identity item_guid);
  static void MoveToBagFromGuildStorage(Identity item_guid, int operator_type = 0);
  static void GetGuildStorageList();
  static void GuildSetRecruit(int result, uint32_t need_power);
  static void GetGuildEvents(int page);
  static void SearchGuildQualifiedPlayer(const std::string& player_name);
  static void SentRedEnvelope(uint32_t gold, uint16_t count);  // The count goes first on the wire.
  static void RobRedEnvelope(uint32_t envelope_id);
  static void GetGuildRedEnvelopeInfo();
  static void GuildBossOperate(GuildBossAskType type, const std::string& captain_name = "");

  // GuildPort.
  std::optional<int> GetSelfGuildPosition() const override { return GuildData::GetSelfGuildPosition(); }
  std::string GetGuildName() const override { return data_->GetGuildName(); }
  // The role's guild bits come with the role, the guild record only once the guild window asks for it.
  std::string GetMyGuildPos() const override {
    const std::optional<int> position = GuildData::GetSelfGuildPosition();
    return position ? GuildData::GetGuildPosition(*position) : data_->GetMyGuildPos();
  }
  void InviteJoinGuildReq(const std::string& role_name) override;
  void GuildExpelMember(int32_t role_id) override;
  void GuildLeaderYield(int32_t role_id) override;
  void GuildPositionChange(int32_t role_id, int position) override;
  void ShowToastEffect(bool is_shown) override;

 private:
  void OnGuildDetailedInfo(const SCGuildDetailedInfo& message);
  void OnGuildMemberList(const SCGuildMemberList& message);
  void OnCurServerGuildList(const SCCurServerGuildList& message);
  void OnJoinGuildInvite(const SCJoinGuildInvite& message);
  void OnJoinGuildReqList(const SCJoinGuildReqList& message);
  void OnFireSomeMemberResult(const SCFireSomeMemberResult& message);
  void OnGuildPositionChange(const SCGuildPositionChange& message);
  void OnOnWarGuildList(const SCOnWarGuildList& message);
  void OnGuildLeagueReq(const SCGuildLeagueReq& message);
  void OnGuildStorageItem(const SCGuildStorageItem& message);
  void OnGuildEventList(const SCGuildEventList& message);
  void OnJoinHandleResult(const SCJoinHandleResult& message);
  void OnEditGuildMemberInfo(const SCEditGuildMemberInfo& message);
  void OnOpenCallGuildMember(const SCOpenCallGuildMember& message);
  void OnRobGuildEnvelopeResult(const SCRobGuildEnvelopeResult& message);
  void OnQualifiedInvitePlayer(const SCQualifiedInvitePlayer& message);
  void OnGuildMemberInfoChange(const SCGuildMemberInfoChange& message);
  void OnGuildRedEnvelopeInfo(const SCGuildRedEnvelopeInfo& message);
  void OnGuildRedLogSingle(const SCSentRedSingleLog& message);
  void OnGuildRedLogAll(const SCSentRedAllLog& message);
  void OnGuildBossTeamInfo(const SCGuildBossTeamInfo& message);
  void OnGuildBossCount(const SCGuildBossCount& message);
  void OnGuildClose();

  void FlushPage(int page, std::string_view key = "all", const FlushValues& values = {});
  Alert& MakeAlert(std::unique_ptr<Alert>& alert, bool is_any_click_close = true);

  std::unique_ptr<GuildData> data_;
  std::unique_ptr<GuildView> view_;
  std::unique_ptr<XuiBaseView> guild_flag_tips_;
  std::unique_ptr<XuiBaseView> create_view_;
  std::unique_ptr<XuiBaseView> recruit_view_;
  std::unique_ptr<Alert> war_alert_;
  std::unique_ptr<Alert> invite_alert_;  // The three offer dialogs are made on first use.
  std::unique_ptr<Alert> call_alert_;
  std::unique_ptr<Alert> league_req_alert_;
  Subscription role_data_event_;
  Subscription remind_;
  std::shared_ptr<AnimateSprite> toast_eff_;
  GuildPort::Binding binding_{*this};
};

}  // namespace ostrel
