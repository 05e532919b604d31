/*
 * Runs the team window by turning the shown page into rows, two button codes and a selection.
 * ShowIndexCallBack sets the starting selection and flushes; OnFlush then rebuilds the rows from
 * TeamData, the scene, the friends or the guild, hands them to the page's list and sets the
 * buttons. A click on a command button runs the code stored at that rebuild, through TeamCtrl. The
 * list widgets and tabs exist only between LoadCallBack and ReleaseCallBack, which is why they are
 * optionals. Row positions count from 1, and 0 means no selection.
 */
#include "client/game/team/TeamView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "client/game/society/SocietyData.h"
#include "client/game/team/TeamCtrl.h"
#include "client/game/vo/BaseVo.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"

namespace ostrel {
namespace {

using namespace TEAM_BTN_TYPE;

// The window's own pictures, its title among them.
constexpr ResPath::Folder TEAM_PICTURES{"team"};
constexpr int LIST_ZORDER = 10;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

bool IsPlayerListPage(int page) {
  return page == TabIndex::team_near_r || page == TabIndex::team_friend || page == TabIndex::team_guild;
}

// `leader_id` is passed in because a member entry does not tell who leads; the flag comes from
// comparing ids.
TeamViewRow RowOf(const TeamMemberInfo& member, uint32_t leader_id) {
  return {.role_id = member.role_id,
          .name = member.name,
          .level = member.level,
          .prof = member.prof,
          .sex = member.sex,
          .guild_name = member.guild_name,
          .is_online = member.is_online != 0,
          .is_alive = member.is_alive != 0,
          .is_teammate = member.is_teammate,
          .is_leader = member.role_id == leader_id,
          .capacity = member.capacity,
          .zhuan = member.zhuan};
}

// The other players of the scene who are not members.
std::vector<TeamViewRow> NearPlayers(const TeamData& data) {
  std::vector<TeamViewRow> rows;
  if (Scene::Instance == nullptr) return rows;
  for (const auto& [obj_id, obj] : Scene::Instance->GetRoleList()) {
    if (obj == nullptr) continue;
    const BaseVo& vo = obj->GetVo();
    const auto& members = data.GetMemberList();
    // Members are matched by name, as in RemoveMemberRows, so both ways of filtering this page
    // agree.
    if (std::ranges::any_of(members, [&](const TeamMemberInfo& member) { return member.name == vo.name; }))
      continue;
    // Only a RoleVo has a guild name; for another kind of value object the cast gives null and the
    // guild stays empty.
    const auto* role = dynamic_cast<const RoleVo*>(&vo);
    // An attribute that has not been set counts as 0.
    const auto slot = [&](int index) { return static_cast<int>(vo.GetAttr(index).value_or(0)); };
    // The profession is the last decimal digit of its attribute: 23 gives 3. `is_online` keeps its
    // default of true, since these roles come from the scene.
    rows.push_back({.role_id = static_cast<uint32_t>(obj_id),
                    .name = vo.name,
                    .level = slot(OBJ_ATTR::CREATURE_LEVEL),
                    .prof = slot(OBJ_ATTR::ACTOR_PROF) % 10,
                    .sex = slot(OBJ_ATTR::ACTOR_SEX),
                    .guild_name = role != nullptr ? role->guild_name : "",
                    .capacity = slot(OBJ_ATTR::ACTOR_BATTLE_POWER),
                    .zhuan = slot(OBJ_ATTR::ACTOR_CIRCLE)});
  }
  return rows;
}

std::vector<TeamViewRow> FriendRows() {
  std::vector<TeamViewRow> rows;
  if (SocietyData::Instance == nullptr) return rows;
  for (const RelationEntry& entry : SocietyData::Instance->GetFriendList()) {
    rows.push_back({.role_id = static_cast<uint32_t>(entry.role_id),
                    .name = entry.name,
                    .level = entry.level,
                    .prof = entry.prof,
                    .sex = entry.sex,
                    .guild_name = entry.guild_name,
                    .is_online = entry.is_online != 0,
                    .avatar_id = entry.avatar_id});
  }
  return rows;
}

// The guild's members but the player; a member record carries no guild name.
std::vector<TeamViewRow> GuildRows() {
  std::vector<TeamViewRow> rows;
  if (GuildData::Instance == nullptr) return rows;
  for (const GuildMember& member : GuildData::Instance->GetGuildMemberListWithoutMe()) {
    rows.push_back({.role_id = member.role_id,
                    .name = member.name,
                    .level = member.level,
                    .prof = member.prof,
                    .sex = member.sex,
                    .is_online = member.is_online != 0,
                    .avatar_id = member.avatar_id,
                    .capacity = member.capacity});
  }
  return rows;
}

}  // namespace

// The guild subscription is made once here and ReleaseCallBack leaves it alone, so it outlasts a
// release of the window's widgets. The event asks for a flush of the guild page, which OnFlush
// ignores while another page is shown.
TeamView::TeamView() : XuiBaseView(ViewName::Team) {
  texture_path_list = {"res/xui/team.png"};
  titlePath = TEAM_PICTURES("team_title");
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"},
                {"team_ui_cfg", "layout_team_boxes"},
                {"team_ui_cfg", "layout_team_buttons"},
                {"team_ui_cfg", "layout_team_list", {TabIndex::team_info, TabIndex::team_near_t}},
                {"team_ui_cfg",
                 "layout_player_list",
                 {TabIndex::team_near_r, TabIndex::team_friend, TabIndex::team_guild}},
                {"team_ui_cfg", "layout_apply_list", {TabIndex::team_apply}}};
  is_modal = true;
  is_any_click_close = true;
  def_index = TabIndex::team_info;
  if (GlobalEventSystem != nullptr) {
    guild_member_change_ =
        GlobalEventSystem->Bind(OtherEventType::GUILDMEMBER_CHANGE, [this] { Flush(TabIndex::team_guild); });
  }
}

// Depends on its arguments alone. On the nearby teams page, for example, a player without a team
// gets {SQ, CJ}, a member {NONE, TC} and the leader {NONE, JS}. A page without a branch, such as
// nearby players, ends at {NONE, NONE}; there the rows have their own invite button.
std::pair<int, int> TeamView::ButtonsFor(int page, TeamRole role, bool has_rows) {
  const bool leader = role == TeamRole::LEADER;
  const bool member = role == TeamRole::MEMBER;
  if (page == TabIndex::team_info) return leader ? std::pair{YC, JS} : std::pair{NONE, member ? TC : CJ};
  if (page == TabIndex::team_near_t) {
    if (leader) return {NONE, JS};
    return member ? std::pair{NONE, TC} : std::pair{SQ, CJ};
  }
  if (page == TabIndex::team_friend || page == TabIndex::team_guild) {
    if (leader) return {YQ, JS};
    return {NONE, member ? TC : CJ};
  }
  // With no requests there is nothing to answer, so both buttons hide. A member who does not lead
  // falls through to {NONE, NONE} as well.
  if (page == TabIndex::team_apply && has_rows) {
    if (leader) return {QBTY, QBJJ};
    if (role == TeamRole::NO_TEAM) return {NONE, QBJJ};
  }
  return {NONE, NONE};
}

// Builds fresh copies on every call, so the rows stay valid when the data behind them changes. A
// missing singleton gives an empty page.
std::vector<TeamViewRow> TeamView::RowsFor(int page) {
  std::vector<TeamViewRow> rows;
  const TeamData* data = TeamData::Instance;
  if (data == nullptr) return rows;
  if (page == TabIndex::team_info) {
    for (const TeamMemberInfo& member : data->GetMemberList())
      rows.push_back(RowOf(member, data->GetLeaderId()));
  } else if (page == TabIndex::team_near_t) {
    for (const TeamInfo& team : data->GetNearTeamList()) {
      rows.push_back({.role_id = team.role_id,
                      .name = team.name,
                      .level = team.level,
                      .prof = team.prof,
                      .sex = team.sex,
                      .guild_name = team.guild_name});
    }
  } else if (page == TabIndex::team_near_r) {
    rows = NearPlayers(*data);
  } else if (page == TabIndex::team_friend) {
    rows = FriendRows();
  } else if (page == TabIndex::team_guild) {
    rows = GuildRows();
  } else if (page == TabIndex::team_apply) {
    // A leader sees applications and a player without a team sees invitations; a member who does
    // not lead gets no rows. TeamApplyItemRender relies on this split when it picks the reply to
    // send.
    if (data->HasTeam() && data->IsLeader()) {
      for (const TeamApplyInfo& apply : data->GetTeamApplyList()) {
        rows.push_back(
            {.role_id = apply.role_id, .name = apply.name, .level = apply.level, .prof = apply.prof});
      }
    } else if (!data->HasTeam()) {
      for (const TeamInviteInfo& invite : data->GetTeamInivteList()) {
        rows.push_back(
            {.role_id = invite.role_id, .name = invite.name, .level = invite.level, .has_prof = false});
      }
    }
  }
  return rows;
}

// Box numbers equal the first two TeamOrganizeType values: AUTO_ACCEPT ticks box 0, AUTO_REFUSE
// box 1, and KEEP, being 2, ticks neither.
bool TeamView::IsBoxTicked(int box) const {
  return static_cast<int>(TeamData::GetOrganizeType()) == box;
}

// Runs for different pages, so it has two parts: the list that this page needs, then the tabs,
// boxes and buttons that all pages share and that are made once per load.
void TeamView::LoadCallBack(int index, int) {
  const auto make_list = [&](auto& list, std::string_view layout, std::string_view area_name,
                             std::string_view item, ScrollDir direction) {
    // Several pages share one list, such as the three player pages, so a list made for one of them
    // is kept for the others.
    if (list) return;
    list.emplace();
    const UiConfig area = ui.Ph(area_name);
    if (const auto view = list->CreateView(area, {.direction = direction, .ui_config = ui.Ph(item)})) {
      view->setAnchorPoint(0, 0);
      if (area) view->setPosition(area->x, area->y);
      ui.Layout(layout).addChild(view, LIST_ZORDER);
    }
    list->SetItemsInterval(0);
    // The callback's row number goes to SelectRow unchanged, so it has to count from 1.
    list->SetSelectCallBack([this](auto*, int row) { SelectRow(row); });
  };
  if (index == TabIndex::team_info || index == TabIndex::team_near_t) {
    make_list(team_list_, "layout_team_list", "ph_team_list", "ph_team_item", ScrollDir::Horizontal);
  } else if (IsPlayerListPage(index)) {
    make_list(player_list_, "layout_player_list", "ph_player_list", "ph_player_item", ScrollDir::Vertical);
  } else if (index == TabIndex::team_apply) {
    make_list(apply_list_, "layout_apply_list", "ph_apply_list", "ph_apply_item", ScrollDir::Vertical);
  }
  // Without this guard each newly loaded page would add another tab bar. ReleaseCallBack clears
  // the flag so that the next load builds everything again.
  if (boxes_made_) return;
  boxes_made_ = true;
  if (XLayout* root = GetRootNode()) {
    tabs_.emplace().CreateWithNameList(
        *root, 30, 520, [this](int tab) { ChangeToIndex(tab); }, Language::List("Team", "TabGroup"), true,
        ResPath::GetCommon("085"));
    tabs_->ChangeToIndex(index);
    // The base class's pointer and the one registered with ViewManager both point into `tabs_`, so
    // neither may be used after `tabs_` is reset.
    tabbar = &*tabs_;
    if (ViewManager::Instance != nullptr) ViewManager::Instance->RegsiterTabFunUi(ViewName::Team, &*tabs_);
  }
  for (const int box : {0, 1})
    ui.OnClick("layout_box_" + std::to_string(box), [this, box] { OnClickBox(box); });
  // The position is captured, not the code, because the code behind a button changes with the page
  // and the player's role.
  for (const int position : {1, 2}) {
    ui.OnClick("btn_handle_" + std::to_string(position), [this, position] { OnClickButton(position); });
  }
  ShowTicks();
}

void TeamView::OpenCallBack() {
  PlayOpenCloseSound();
}

void TeamView::CloseCallBack() {
  PlayOpenCloseSound();
}

void TeamView::ShowIndexCallBack(int index) {
  // The flush below does not wait for the answer; it shows the nearby teams that TeamData holds at
  // that time.
  if (index == TabIndex::team_near_t) TeamCtrl::SendGetNearTeamReq();
  // The two team pages start with no selection; the others start on their first row. On the nearby
  // teams page SQ therefore sends nothing until a row has been tapped.
  select_index_ = index == TabIndex::team_info || index == TabIndex::team_near_t ? 0 : 1;
  if (tabs_) tabs_->ChangeToIndex(index);
  Flush(index);
}

void TeamView::OnFlush(const FlushParams& param_list, int index) {
  const int page = GetShowIndex();
  // Index 0 stands for whichever page is shown. A flush for a hidden page can be dropped, because
  // ShowIndexCallBack flushes a page when it is shown.
  if (index != page && index != 0) return;
  if (page == NO_INDEX || page == 0) return;
  // A full flush wins over "near", as a rebuild already leaves the members out.
  if (param_list.Covers(FLUSH_ALL)) {
    RebuildRows(page);
  } else if (param_list.Has("near") && page == TabIndex::team_near_r) {
    RemoveMemberRows();
  }
}

void TeamView::ReleaseCallBack() {
  // Has to come before the reset of `tabs_`, both because the test needs it and because
  // ViewManager was given its address.
  if (ViewManager::Instance != nullptr && tabs_) ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Team);
  tabbar = nullptr;
  tabs_.reset();
  team_list_.reset();
  player_list_.reset();
  apply_list_.reset();
  team_info_.clear();
  select_index_ = 0;
  select_data_.reset();
  btn_type_t_ = {};
  boxes_made_ = false;
}

// Null when the page's list has not been created yet or the page is unknown.
ListView* TeamView::ListOfPage(int page) {
  if (page == TabIndex::team_info || page == TabIndex::team_near_t)
    return team_list_ ? &*team_list_ : nullptr;
  if (IsPlayerListPage(page)) return player_list_ ? &*player_list_ : nullptr;
  if (page == TabIndex::team_apply) return apply_list_ ? &*apply_list_ : nullptr;
  return nullptr;
}

// The order matters: UpdateHandleBtn looks at whether `team_info_` is empty, and SelectRow copies
// from it, so the rows have to be replaced first.
void TeamView::RebuildRows(int page) {
  team_info_ = RowsFor(page);
  // Only the list of this page takes the rows; the comparison keeps them out of lists that belong
  // to other pages.
  if (team_list_ && ListOfPage(page) == &*team_list_) team_list_->SetDataList(team_info_);
  if (player_list_ && ListOfPage(page) == &*player_list_) player_list_->SetDataList(team_info_);
  if (apply_list_ && ListOfPage(page) == &*apply_list_) apply_list_->SetDataList(team_info_);
  select_data_.reset();
  UpdateHandleBtn(page);
  // The selection is restored by position, not by role. With `select_index_` 4 and only 3 rows
  // left, SelectRow returns early and `select_data_` stays empty, so commands that need a
  // selection do nothing.
  if (select_index_ > 0) SelectRow(select_index_);
}

// Filters the rows already shown without reading the scene again, so it can drop players who
// joined the team but adds nobody. The remaining rows keep their order.
void TeamView::RemoveMemberRows() {
  const TeamData* data = TeamData::Instance;
  if (data == nullptr) return;
  std::erase_if(team_info_, [&](const TeamViewRow& row) {
    return std::ranges::any_of(data->GetMemberList(),
                               [&](const TeamMemberInfo& member) { return member.name == row.name; });
  });
  if (player_list_) player_list_->SetDataList(team_info_);
}

void TeamView::SelectRow(int index) {
  // Positions run from 1 to the number of rows; anything else leaves the selection as it was.
  // Testing for less than 1 first keeps a negative index from turning into a huge size_t.
  if (index < 1 || static_cast<size_t>(index) > team_info_.size()) return;
  select_index_ = index;
  // A copy, so it survives the replacement of `team_info_`.
  select_data_ = team_info_[static_cast<size_t>(index) - 1];
}

void TeamView::UpdateHandleBtn(int page) {
  const TeamData* data = TeamData::Instance;
  TeamRole role = TeamRole::NO_TEAM;
  if (data != nullptr && data->HasTeam()) role = data->IsLeader() ? TeamRole::LEADER : TeamRole::MEMBER;
  // Button 1 takes the first code and button 2 the second, hence the `position - 1` below.
  const auto [first, second] = ButtonsFor(page, role, !team_info_.empty());
  // Stored so that a click runs the command that the caption announced, even if the team has
  // changed since the last flush.
  btn_type_t_ = {first, second};
  for (int position = 1; position <= 2; ++position) {
    const int code = btn_type_t_[position - 1];
    XButton& button = ui.Button("btn_handle_" + std::to_string(position));
    button.setVisible(code != NONE);
    if (code != NONE) button.setTitleText(Language::Text("Team", "TeamBtnList", code));
  }
}

void TeamView::ShowTicks() {
  for (const int box : {0, 1}) ui.Image("img_tick_" + std::to_string(box)).setVisible(IsBoxTicked(box));
}

void TeamView::OnClickBox(int box) {
  // Passes the opposite of the present state, which makes a click a toggle. Both ticks are redrawn
  // afterwards because they derive from one shared setting.
  TeamData::SetOrganizeType(box, !IsBoxTicked(box));
  ShowTicks();
}

void TeamView::OnClickButton(int position) {
  // Keeps the index into the two-element array in range, as this method is public.
  if (position < 1 || position > 2) return;
  RunButton(btn_type_t_[position - 1]);
}

// Commands aimed at a row do nothing without a selection. NONE lands in the default branch.
void TeamView::RunButton(int code) {
  TeamCtrl* ctrl = TeamCtrl::Instance;
  if (ctrl == nullptr) return;
  const bool leader = ctrl->Data().IsLeader();
  switch (code) {
    case CJ:
      ctrl->SendCreateTeamReq();
      break;
    case JS:
      TeamCtrl::SendDismissTeam();
      break;
    case SQ:
      if (select_data_) ctrl->SendApplyJoinTeam(select_data_->name);
      break;
    case YQ:
      if (select_data_) ctrl->SendInviteJoinTeam(select_data_->name);
      break;
    case TYRD:
    case JJRD:
      // Applications are answered by role id, while invitations further down go by name.
      if (select_data_) ctrl->SendJoinTeamApplyReply(select_data_->role_id, code == TYRD ? 1 : 0);
      break;
    case YC:
      // The leader leaves by removing their own role id from the team, where a member uses
      // SendQuitTeamReq.
      ctrl->SendRemoveTeammate(static_cast<int32_t>(RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID)));
      break;
    case TC:
      TeamCtrl::SendQuitTeamReq();
      break;
    case JSYQ:
    case JJYQ:
      if (select_data_) ctrl->SendJoinTeamInviteReply(select_data_->name, code == JSYQ ? 1 : 0, 0);
      break;
    case QBTY:
    case QBJJ:
      // The same two codes serve both kinds of request, so leadership at the time of the click
      // picks which list is answered.
      if (leader) {
        ctrl->AllJoinTeamApplyReply(code == QBTY ? 1 : 0);
      } else {
        ctrl->AllJoinTeamInviteReply(code == QBTY ? 1 : 0);
      }
      break;
    default:
      break;
  }
}

}  // namespace ostrel
