/*
 * Connects the server's guild messages with GuildData, the guild views and the offer icons of the
 * main screen. The constructor registers the handlers; a typical one stores the message in data_
 * and then flushes the pages that show it, or runs a Check method that sets an icon's count. The
 * senders send requests without touching data_, so the pages follow the server's answers and not
 * the button presses. Invitations, calls and league requests wait in queues of data_ until a tap
 * on their icon takes one into an alert.
 */
#include "client/game/guild/GuildCtrl.h"

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/MoneyType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildView.h"
#include "client/game/guild/pages/GuildActivityPage.h"
#include "client/game/guild/pages/GuildCreateView.h"
#include "client/game/guild/pages/GuildFlagTipsView.h"
#include "client/game/guild/pages/GuildRecruitView.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/sysmsg/NotEnoughNotice.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Markup.h"
#include "client/manager/RemindManager.h"
#include "client/ports/SettingPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// Sent with the page index in GetGuildEvents, so page numbers only make sense together with this
// size.
constexpr int EVENT_PAGE_ITEM_COUNT = 12;
constexpr int TOAST_ZORDER = 900;
constexpr double TOAST_HEIGHT_SHARE = 0.7;  // Above the gather bar, which sits below the screen's middle.

// A founding shows itself as the role's new guild; a refusal says why.
void OnCreateGuildResult(const SCCreateGuildResult& message) {
  switch (message.error) {
    case 0:
      return;
    case GUILD_CREATE_ERROR::VIP_TOO_LOW:
      // The level in the text is read from the guild configuration, so the message follows a
      // change there.
      return SysMsgCtrl::ErrorRemind(Language::Format(
          "Guild", "CreateGuildProcess2", GuildData::GetGuildCfg()["global"]["createMinVipLevel"].AsInt()));
    case GUILD_CREATE_ERROR::TOO_FEW_INGOTS:
      return NotEnoughNotice::Tell(EMONEYTYPE::MTYUANBAO);
    default:
      // Other codes are looked up by number among the texts; a code without a text is only logged
      // and the player is shown nothing.
      if (const auto why = Language::Find("Guild", "CreateGuildRefused", message.error)) {
        return SysMsgCtrl::ErrorRemind(*why);
      }
      Log(fmt::format("guild founding refused with code {}", message.error));
  }
}

std::string Escaped(const std::string& text) {
  // Guild, role and scene names go into alert texts that are read as markup. Escaped, a name
  // holding markup signs is shown as written and cannot change the text around it.
  return RichTextUtil::Escape(text);
}

}  // namespace

GuildCtrl::GuildCtrl()
    : Singleton(this, "GuildCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<GuildData>()),
      view_(NewView<GuildView>()),
      war_alert_(NewView<Alert>()) {
  SetCreateView(NewView<GuildCreateView>());
  SetRecruitView(NewView<GuildRecruitView>());
  SetGuildFlagTips(NewView<GuildFlagTipsView>());
  // data_ has to exist before the first registration, because the handlers use it without a null
  // test.
  RegisterProtocol<SCGuildDetailedInfo>(&GuildCtrl::OnGuildDetailedInfo);
  RegisterProtocol<SCGuildMemberList>(&GuildCtrl::OnGuildMemberList);
  RegisterProtocol<SCCurServerGuildList>(&GuildCtrl::OnCurServerGuildList);
  RegisterProtocol<SCCreateGuildResult>(&OnCreateGuildResult);
  RegisterProtocol<SCJoinGuildInvite>(&GuildCtrl::OnJoinGuildInvite);
  RegisterProtocol<SCJoinGuildReqList>(&GuildCtrl::OnJoinGuildReqList);
  RegisterProtocol<SCFireSomeMemberResult>(&GuildCtrl::OnFireSomeMemberResult);
  RegisterProtocol<SCGuildPositionChange>(&GuildCtrl::OnGuildPositionChange);
  RegisterProtocol<SCOnWarGuildList>(&GuildCtrl::OnOnWarGuildList);
  // The message only says that something changed; its contents are not read and the details are
  // requested afresh.
  RegisterProtocol<SCUpdateGuildInfo>([](const SCUpdateGuildInfo&) { GetGuildDetailedInfo(); });
  RegisterProtocol<SCGuildLeagueReq>(&GuildCtrl::OnGuildLeagueReq);
  RegisterProtocol<SCTodayMyDonateCount>(
      [this](const SCTodayMyDonateCount& message) { data_->SetTodayDonateVal(message.today_donate_val); });
  RegisterProtocol<SCGuildListUpdate>([](const SCGuildListUpdate&) { GetGuildList(); });
  // The entire storage list is requested again, not patched with the one item moved.
  RegisterProtocol<SCMoveToGuildStorageFromBag>(
      [](const SCMoveToGuildStorageFromBag&) { GetGuildStorageList(); });
  RegisterProtocol<SCGuildStorageItem>(&GuildCtrl::OnGuildStorageItem);
  RegisterProtocol<SCGuildEventList>(&GuildCtrl::OnGuildEventList);
  RegisterProtocol<SCJoinHandleResult>(&GuildCtrl::OnJoinHandleResult);
  RegisterProtocol<SCGuildTitleResult>([](const SCGuildTitleResult&) {});
  RegisterProtocol<SCEditGuildMemberInfo>(&GuildCtrl::OnEditGuildMemberInfo);
  RegisterProtocol<SCOpenCallGuildMember>(&GuildCtrl::OnOpenCallGuildMember);
  RegisterProtocol<SCFeedbackSomebodyReqJoinGuild>(
      [](const SCFeedbackSomebodyReqJoinGuild&) { GetJoinGuildReqInfo(); });
  RegisterProtocol<SCGuildDonateVal>([](const SCGuildDonateVal&) {});
  RegisterProtocol<SCRobGuildEnvelopeResult>(&GuildCtrl::OnRobGuildEnvelopeResult);
  RegisterProtocol<SCQualifiedInvitePlayer>(&GuildCtrl::OnQualifiedInvitePlayer);
  RegisterProtocol<SCGuildMemberInfoChange>(&GuildCtrl::OnGuildMemberInfoChange);
  RegisterProtocol<SCGuildRedEnvelopeInfo>(&GuildCtrl::OnGuildRedEnvelopeInfo);
  RegisterProtocol<SCSentRedSingleLog>(&GuildCtrl::OnGuildRedLogSingle);
  RegisterProtocol<SCSentRedAllLog>(&GuildCtrl::OnGuildRedLogAll);
  RegisterProtocol<SCGuildBossTeamInfo>(&GuildCtrl::OnGuildBossTeamInfo);
  RegisterProtocol<SCGuildBossCount>(&GuildCtrl::OnGuildBossCount);
  // The guild window closes on this message, as it does after a boss team reply with is_succ 1.
  RegisterProtocol<SCGEnterFubenReq>([this](const SCGEnterFubenReq&) { OnGuildClose(); });

  role_data_event_ = RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
  // The first requests wait for the main role's data, since InitGuild reads the guild id from its
  // attributes.
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { InitGuild(); });
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return name == RemindName::GuildRed ? GetRedRemindNum() : 0; },
        RemindName::GuildRed);
  }
}

GuildCtrl::~GuildCtrl() {
  // The effect hangs on the UI root and not on a guild view, so destroying the views would not
  // remove it.
  ShowToastEffect(false);
  // Ended before the members below go, because RoleDataChangeCallback uses view_, create_view_ and
  // data_.
  role_data_event_.Reset();
  league_req_alert_.reset();
  call_alert_.reset();
  invite_alert_.reset();
  war_alert_.reset();
  recruit_view_.reset();
  create_view_.reset();
  guild_flag_tips_.reset();
  view_.reset();
  // Last, so that the data outlives the views and alerts that work with it.
  data_.reset();
}

void GuildCtrl::OpenGuildFlagTips() {
  if (guild_flag_tips_) guild_flag_tips_->Open();
}

int GuildCtrl::GetRedRemindNum() const {
  return data_->red_envelope_info.left_num;
}

// The main role.

void GuildCtrl::InitGuild() {
  if (view_) view_->SetTabVisible();
  // Join requests are asked for only when the role has a guild, that is with an id above 0; the
  // envelope info is asked for in both cases.
  if (RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID) > 0) GetJoinGuildReqInfo();
  GetGuildRedEnvelopeInfo();
}

void GuildCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  // The callback hears of other attributes too. Without this test each of them, and each repeat of
  // the same guild id, would send the requests again.
  if (change.slot != OBJ_ATTR::ACTOR_GUILD_ID || change.value == change.old_value) return;
  // A successful founding arrives here as a changed guild id, so this is where the create window
  // closes; OnCreateGuildResult does nothing for code 0.
  if (create_view_ && create_view_->IsOpen()) create_view_->Close();
  if (view_) view_->SetTabVisible();
  // A change from 0 to 17 requests the guild list and the storage; a change from 17 to 0 requests
  // nothing and resets the stored data.
  if (change.value > 0) {
    GetAllGuildInfo();
  } else {
    data_->InitGuildData();
  }
}

void GuildCtrl::ShowToastEffect(bool is_shown) {
  if (!is_shown) {
    // Dropping the pointer alone would not take the effect off the UI root.
    if (toast_eff_) toast_eff_->removeFromParent();
    toast_eff_.reset();
    return;
  }
  // One effect at a time: a second call while it is shown changes nothing. Without a render unit
  // or UI root none is made, and a later call can try again.
  if (toast_eff_ || RenderUnit::Instance == nullptr || !RenderUnit::Instance->GetUiRoot()) return;
  const Size& size = RenderUnit::Instance->GetSize();
  // On a screen of 1280 by 720 the effect stands at (640, 504).
  toast_eff_ = RenderUnit::CreateEffect(
      TOAST_EFFECT, RenderUnit::Instance->GetUiRoot().get(),
      {.zorder = TOAST_ZORDER, .position = Vec2{size.width / 2, size.height * TOAST_HEIGHT_SHARE}});
}

// The offer icons. Each check runs again at the end of its own tap, so the icon follows its queue.

void GuildCtrl::CheckGuildApplyTip() {
  if (MainuiCtrl::Instance == nullptr) return;
  const auto count = static_cast<int>(data_->GetJoinReqList().size());
  // The count is passed on even when it is 0, since that is how the icon learns that the list has
  // emptied.
  MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::GUILD_APPLY, count, [this](MainUiIcon&) {
    // The tap opens the page and takes nothing from the list, so the count changes only with the
    // next list from the server.
    if (view_) view_->Open(TabIndex::guild_join_req_list);
  });
}

void GuildCtrl::CheckGuildInviteTip() {
  if (MainuiCtrl::Instance == nullptr) return;
  // The icon gets 1 however many invitations wait: with three queued it is still 1, and it becomes
  // 0 once the last is taken.
  const int count = data_->GetGuildInviteList().empty() ? 0 : 1;
  MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::GUILD_INVITE, count, [this](MainUiIcon&) {
    // The queue can be empty by the time of the tap; then no alert opens and the check below sets
    // the count right.
    if (const std::optional<GuildInviteOffer> offer = data_->TakeGuildInvite()) {
      Alert& alert = MakeAlert(invite_alert_);
      alert.SetLableString(Language::Format("Guild", "InviteAlert", offer->cur_member_num,
                                            Escaped(offer->guild_name), Escaped(offer->role_name)));
      // Copied out of the offer, which ends with this block, while the alert's buttons are pressed
      // later.
      const int32_t guild_id = offer->guild_id;
      const int64_t obj_id = offer->obj_id;
      alert.SetOkFunc([guild_id, obj_id] { GuildInviteAnswer(1, guild_id, obj_id); });
      alert.SetCancelFunc([guild_id, obj_id] { GuildInviteAnswer(0, guild_id, obj_id); });
      // Closing the alert without a choice is a refusal too and sends the same 0 as the cancel
      // button.
      alert.SetCloseFunc([guild_id, obj_id] { GuildInviteAnswer(0, guild_id, obj_id); });
      alert.Open();
    }
    // Must follow the take: with two invitations waiting, the first tap leaves one and the icon
    // stays; the second leaves none.
    CheckGuildInviteTip();
  });
}

void GuildCtrl::CheckCallGuildMemberTip() {
  if (MainuiCtrl::Instance == nullptr) return;
  // Unlike the invitations, calls are counted in full, so three waiting calls give 3.
  const auto count = static_cast<int>(data_->GetCallGuildMemberList().size());
  MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::CALL_GUILD_MEMBER, count, [this](MainUiIcon&) {
    if (const std::optional<GuildCallOffer> offer = data_->TakeCallGuildMember()) {
      Alert& alert = MakeAlert(call_alert_, false);
      // The call type comes from the wire: one without a text shows none.
      const std::string call_object = Language::Find("Guild", "CallObject", offer->call_type).value_or("");
      // The place is shown as x:y, for example 35:120.
      alert.SetLableString(Language::Format("Guild", "CallAlert", Escaped(offer->role_name), call_object,
                                            Escaped(offer->scene_name),
                                            std::to_string(offer->x) + ":" + std::to_string(offer->y)));
      const int32_t scene_id = offer->scene_id;
      const uint16_t x = offer->x;
      const uint16_t y = offer->y;
      alert.SetOkFunc([scene_id, x, y] { GuildCallAnswer(scene_id, x, y); });
      // A declined call sends nothing to the server, so both other ways out have no callback.
      alert.SetCancelFunc(nullptr);
      alert.SetCloseFunc(nullptr);
      alert.Open();
    }
    CheckCallGuildMemberTip();
  });
}

void GuildCtrl::CheckGuildLeagueTip() {
  if (MainuiCtrl::Instance == nullptr) return;
  const auto count = static_cast<int>(data_->GetGuildLeagueList().size());
  MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::GUILD_LEAGUE, count, [this](MainUiIcon&) {
    if (const std::optional<GuildLeagueOffer> offer = data_->TakeGuildLeague()) {
      Alert& alert = MakeAlert(league_req_alert_);
      alert.SetLableString(Language::Format("Guild", "LeagueAlert", offer->cur_member_num,
                                            Escaped(offer->guild_name), Escaped(offer->role_name)));
      // This alert sets its own button texts, taken from entries 1 and 2 of LeagueAlertBtn.
      alert.SetOkString(Language::Text("Guild", "LeagueAlertBtn", 1));
      alert.SetCancelString(Language::Text("Guild", "LeagueAlertBtn", 2));
      const int32_t guild_id = offer->guild_id;
      const int32_t role_id = offer->role_id;
      alert.SetOkFunc([guild_id, role_id] { GuildLeaguesAnswer(1, guild_id, role_id); });
      // A league request is refused with 2, where a guild invitation is refused with 0; the two
      // sets of codes must not be mixed.
      alert.SetCancelFunc([guild_id, role_id] { GuildLeaguesAnswer(2, guild_id, role_id); });
      alert.SetCloseFunc([guild_id, role_id] { GuildLeaguesAnswer(2, guild_id, role_id); });
      alert.Open();
    }
    CheckGuildLeagueTip();
  });
}

Alert& GuildCtrl::MakeAlert(std::unique_ptr<Alert>& alert, bool is_any_click_close) {
  // Each kind of offer has its own alert, made at first use and used again afterwards. The caller
  // therefore sets the text and callbacks anew before opening it, while is_any_click_close counts
  // only for the call that creates it.
  if (!alert) {
    alert = NewView<Alert>();
    alert->SetIsAnyClickClose(is_any_click_close);
  }
  return *alert;
}

// Senders.

void GuildCtrl::GetAllGuildInfo() {
  // The two answers arrive separately, in OnCurServerGuildList and OnGuildStorageItem.
  GetGuildList();
  GetGuildStorageList();
}

void GuildCtrl::GetGuildDetailedInfo() {
  CSGetGuildDetailedInfoReq{}.EncodeAndSend();
}

void GuildCtrl::GetGuildMemberList() {
  CSGetGuildMemberList{}.EncodeAndSend();
}

void GuildCtrl::GetGuildList() {
  CSGetGuildList{}.EncodeAndSend();
}

void GuildCtrl::CreateGuild(int /*cost_type*/, const std::string& guild_name) {
  // The cost type stays out of the request, which carries the name alone.
  CSCreateGuildReq{.guild_name = guild_name}.EncodeAndSend();
}

void GuildCtrl::DeleteGuildReq() {
  CSDeleteGuildReq{}.EncodeAndSend();
}

void GuildCtrl::InviteJoinGuildReq(const std::string& role_name) {
  // The player is invited by name, so obj_id goes out as 0.
  CSInviteJoinGuildReq{.obj_id = 0, .role_name = role_name}.EncodeAndSend();
}

void GuildCtrl::GuildInviteAnswer(int answer, int32_t guild_id, int64_t obj_id) {
  // The guild id and obj_id are those of the invitation being answered; answer is 1 to join and 0
  // to refuse.
  CSGuildInviteAnswer{.answer = static_cast<uint8_t>(answer), .guild_id = guild_id, .obj_id = obj_id}
      .EncodeAndSend();
}

void GuildCtrl::SubmitJoinGuildReq(int32_t guild_id) {
  CSSubmitJoinGuildReq{.guild_id = guild_id}.EncodeAndSend();
}

void GuildCtrl::GetJoinGuildReqInfo() {
  CSJoinGuildReqInfo{}.EncodeAndSend();
}

void GuildCtrl::SentGuildAuditingResult(int64_t obj_id, int result, int32_t role_id) {
  CSGuildAuditingResult{.obj_id = obj_id, .result = static_cast<uint8_t>(result), .role_id = role_id}
      .EncodeAndSend();
  // Sent right after the verdict so that the answer, through OnJoinGuildReqList, refreshes both
  // the request page and the icon's count.
  GetJoinGuildReqInfo();
}

void GuildCtrl::GuildExpelMember(int32_t role_id) {
  CSGuildExpelMember{.role_id = role_id}.EncodeAndSend();
}

void GuildCtrl::GuildPositionChange(int32_t role_id, int position) {
  // The range is tested before the cast to one byte, which would turn 257 into 1 and so into
  // another position.
  if (position < SOCIAL_MASK_DEF::GUILD_COMMON || position > SOCIAL_MASK_DEF::GUILD_LEADER) return;
  CSGuildPositionChange{.role_id = role_id, .position = static_cast<uint8_t>(position)}.EncodeAndSend();
}

void GuildCtrl::GuildLeaderYield(int32_t role_id) {
  CSGuildLeaderYield{.role_id = role_id}.EncodeAndSend();
}

void GuildCtrl::LeaveGuild() {
  CSLeaveGuild{}.EncodeAndSend();
}

void GuildCtrl::SetGuildAffiche(int type, const std::string& content) {
  CSSetGuildAffiche message;
  message.type = static_cast<uint8_t>(type);
  message.content = content;
  message.EncodeAndSend();
}

void GuildCtrl::UpgradeGuildReq() {
  CSUpgradeGuild{}.EncodeAndSend();
}

void GuildCtrl::GuildCallAnswer(int32_t scene_id, uint16_t x, uint16_t y) {
  // Repeats the scene and coordinates that came with the call, so the server is told which call is
  // being followed.
  CSGuildCallAnswer{.scene_id = scene_id, .x = x, .y = y}.EncodeAndSend();
}

void GuildCtrl::GuildDeclarationWar(int32_t guild_id) {
  CSGuildDeclarationWar{.guild_id = guild_id}.EncodeAndSend();
}

void GuildCtrl::DonateGuildBankroll(GUILD_DONATE_OPT kind, uint32_t amount) {
  // Today's donation total is not raised here; the controller sets it when SCTodayMyDonateCount
  // arrives.
  CSDonateGuildBankroll{.opt_type = kind, .donate_num = amount}.EncodeAndSend();
}

void GuildCtrl::GuildLeaguesAnswer(int answer, int32_t guild_id, int32_t leader_role_id) {
  CSGuildLeaguesAnswer{
      .answer = static_cast<uint8_t>(answer), .guild_id = guild_id, .leader_role_id = leader_role_id}
      .EncodeAndSend();
}

void GuildCtrl::MoveToGuildStorageFromBag(Identity item_guid) {
  // The reply to a deposit makes the handler registered in the constructor request the storage
  // list again.
  CSMoveToGuildStorageFromBag{.item_guid = item_guid}.EncodeAndSend();
}

void GuildCtrl::MoveToBagFromGuildStorage(Identity item_guid, int operator_type) {
  CSMoveToBagFromGuildStorage{.item_guid = item_guid, .operator_type = static_cast<uint8_t>(operator_type)}
      .EncodeAndSend();
}

void GuildCtrl::GetGuildStorageList() {
  CSGetGuildStorageList{}.EncodeAndSend();
}

void GuildCtrl::GuildSetRecruit(int result, uint32_t need_power) {
  // The stored recruit settings stay as they are until OnJoinHandleResult brings the server's
  // values.
  CSSetJoinHandle{.result = static_cast<uint8_t>(result), .need_power = need_power}.EncodeAndSend();
}

void GuildCtrl::GetGuildEvents(int page) {
  CSGetGuildEvents{.page_index = page, .page_item_count = EVENT_PAGE_ITEM_COUNT}.EncodeAndSend();
}

void GuildCtrl::SearchGuildQualifiedPlayer(const std::string& player_name) {
  CSSearchGuildQualifiedPlayer{.player_name = player_name}.EncodeAndSend();
}

void GuildCtrl::SentRedEnvelope(uint32_t gold, uint16_t count) {
  // The parameters come as gold, then count, but the message has the count first; naming the
  // fields keeps the two from being swapped.
  CSSentRedEnvelope{.num = count, .gold_num = gold}.EncodeAndSend();
}

void GuildCtrl::RobRedEnvelope(uint32_t envelope_id) {
  CSRobRedEnvelope{.red_id = envelope_id}.EncodeAndSend();
}

void GuildCtrl::GetGuildRedEnvelopeInfo() {
  CSGetGuildRedEnvelopeInfo{}.EncodeAndSend();
}

void GuildCtrl::GuildBossOperate(GuildBossAskType type, const std::string& captain_name) {
  CSGuildBossOperate{.type = type, .captain_name = captain_name}.EncodeAndSend();
}

// Handlers.

void GuildCtrl::OnGuildDetailedInfo(const SCGuildDetailedInfo& message) {
  // Stored before the flushes, so that the pages redraw from the new data; the handlers below keep
  // the same order.
  data_->SetGuildInfo(message);
  for (const int page : {TabIndex::guild_info, TabIndex::guild_build, TabIndex::guild_storage,
                         TabIndex::guild_join_req_list}) {
    FlushPage(page);
  }
}

void GuildCtrl::OnGuildMemberList(const SCGuildMemberList& message) {
  data_->SetGuildMemberList(message.list);
  FlushPage(TabIndex::guild_member);
}

void GuildCtrl::OnCurServerGuildList(const SCCurServerGuildList& message) {
  // The apply_cd that came with the list is stored together with it, and both pages showing guilds
  // are redrawn.
  data_->SetGuildList(message.apply_cd, message.list);
  FlushPage(TabIndex::guild_join_list);
  FlushPage(TabIndex::guild_list);
}

void GuildCtrl::OnJoinGuildInvite(const SCJoinGuildInvite& message) {
  // With the refusal ticked in the settings the invitation is dropped here: it is not queued, no
  // icon appears and no answer is sent.
  if (SettingPort::Get().GetCheckBoxState(CHECK_BOX_TYPE::REFUSE_GUILD_INVITE)) return;
  data_->AddGuildInvite({.guild_id = message.guild_id,
                         .obj_id = message.obj_id,
                         .guild_name = message.guild_name,
                         .role_name = message.role_name,
                         .cur_member_num = message.cur_member_num,
                         .guild_total_num = message.guild_total_num});
  CheckGuildInviteTip();
}

void GuildCtrl::OnJoinGuildReqList(const SCJoinGuildReqList& message) {
  data_->SetJoinReqList(message.join_req_list);
  FlushPage(TabIndex::guild_join_req_list);
  // Runs after the list is stored, because the icon's count is the size of that list.
  CheckGuildApplyTip();
}

void GuildCtrl::OnFireSomeMemberResult(const SCFireSomeMemberResult& message) {
  // No redraw when RemoveGuildMember returns false.
  if (data_->RemoveGuildMember(message.role_id)) FlushPage(TabIndex::guild_member);
}

void GuildCtrl::OnGuildPositionChange(const SCGuildPositionChange& message) {
  data_->FlushGuildMemberPosition(message.role_id, message.position);
  FlushPage(TabIndex::guild_member);
}

void GuildCtrl::OnOnWarGuildList(const SCOnWarGuildList& message) {
  data_->UpdateGuildList(message.on_war_list);
  // Only this page is redrawn; a full list from OnCurServerGuildList also redraws the join list.
  FlushPage(TabIndex::guild_list);
}

void GuildCtrl::OnGuildLeagueReq(const SCGuildLeagueReq& message) {
  data_->AddGuildLeague({.guild_id = message.guild_id,
                         .role_id = message.role_id,
                         .guild_name = message.guild_name,
                         .role_name = message.role_name,
                         .cur_member_num = message.cur_member_num,
                         .max_member_num = message.max_member_num});
  CheckGuildLeagueTip();
}

void GuildCtrl::OnGuildStorageItem(const SCGuildStorageItem& message) {
  data_->SetGuildStorageList(message.item_list);
  FlushPage(TabIndex::guild_storage);
}

void GuildCtrl::OnGuildEventList(const SCGuildEventList& message) {
  data_->SetEventsList(message.record_list, message.page_index);
  FlushPage(TabIndex::guild_events);
}

void GuildCtrl::OnJoinHandleResult(const SCJoinHandleResult& message) {
  data_->SetRecruit(message.result, message.need_power);
  FlushPage(TabIndex::guild_join_req_list);
}

void GuildCtrl::OnEditGuildMemberInfo(const SCEditGuildMemberInfo& message) {
  data_->ChangeGuildMemberList(message.opt_type, message.data);
  // Both pages are redrawn whatever opt_type says.
  FlushPage(TabIndex::guild_member);
  FlushPage(TabIndex::guild_join_req_list);
}

void GuildCtrl::OnOpenCallGuildMember(const SCOpenCallGuildMember& message) {
  data_->AddCallGuildMember({.call_type = message.call_type,
                             .role_name = message.role_name,
                             .scene_id = message.scene_id,
                             .scene_name = message.scene_name,
                             .x = message.x,
                             .y = message.y});
  CheckCallGuildMemberTip();
}

void GuildCtrl::OnRobGuildEnvelopeResult(const SCRobGuildEnvelopeResult& message) {
  // Only result 1 counts as success; with another value neither the pages nor the envelope count
  // change.
  if (message.result != 1) return;
  // The key is a plain string, so the receiving page has to compare against exactly this spelling.
  FlushPage(0, "red_envolope_suc");
  // The number left is not lowered here; it comes with the answer to this request.
  GetGuildRedEnvelopeInfo();
}

void GuildCtrl::OnQualifiedInvitePlayer(const SCQualifiedInvitePlayer& message) {
  data_->SetSearchMemberList(message.player_list);
  FlushPage(TabIndex::guild_add_member);
}

void GuildCtrl::OnGuildMemberInfoChange(const SCGuildMemberInfoChange& message) {
  data_->FlushGuildMemberInfo(message);
  FlushPage(TabIndex::guild_member);
}

void GuildCtrl::OnGuildRedEnvelopeInfo(const SCGuildRedEnvelopeInfo& message) {
  data_->SetRedEnvelopeInfo({.id = message.id,
                             .left_num = message.left_num,
                             .over_time = message.over_time,
                             .sender_name = message.sender_name});
  FlushPage(TabIndex::guild_rob_red_envelope);
  // Must come after SetRedEnvelopeInfo, because the registered check reads left_num from data_
  // through GetRedRemindNum.
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::GuildRed);
}

void GuildCtrl::OnGuildRedLogSingle(const SCSentRedSingleLog& message) {
  // Adds the one entry this message carries; OnGuildRedLogAll sets the full list.
  data_->AddRedLog(static_cast<const RedEnvelopeLogEntry&>(message));
  FlushPage(TabIndex::guild_rob_red_envelope);
}

void GuildCtrl::OnGuildRedLogAll(const SCSentRedAllLog& message) {
  data_->SetEnvelopeRecordList(message.red_log_list);
  FlushPage(TabIndex::guild_rob_red_envelope);
}

void GuildCtrl::OnGuildBossTeamInfo(const SCGuildBossTeamInfo& message) {
  data_->SetGuildBossTeamInfoList(message.team_info_list);
  data_->SetGuildBossFuBenCount(message.boss_fuben_count);
  // The teams and the count are stored before this test, so they are current in both cases. A
  // value of 1 closes the guild window; another redraws the activity page and passes this
  // handler's name as the reason.
  if (message.is_succ == 1) {
    OnGuildClose();
  } else {
    FlushPage(TabIndex::guild_activity, "all", {BOSS_REASON("OnGuildBossTeamInfo")});
  }
}

void GuildCtrl::OnGuildBossCount(const SCGuildBossCount& message) {
  // Updates the count alone and leaves the stored teams as they were.
  data_->SetGuildBossFuBenCount(message.boss_count);
  FlushPage(TabIndex::guild_activity, "all", {BOSS_REASON("OnGuildBossCount")});
}

void GuildCtrl::OnGuildClose() {
  if (view_) view_->Close();
}

void GuildCtrl::FlushPage(int page, std::string_view key, const FlushValues& values) {
  // The handlers reach the pages through this method, so the null test for view_ is needed only
  // once.
  if (view_) view_->Flush(page, key, values);
}

}  // namespace ostrel
