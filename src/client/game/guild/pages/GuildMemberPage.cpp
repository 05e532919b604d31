/*
 * Shows the guild's members and opens a role menu for the one tapped. Flushing copies the members
 * that pass the online filter out of GuildData and hands them to the list, whose rows turn each
 * record into text. A tap on a row builds the menu from the player's own guild position, read from
 * the social mask attribute. The list exists between init and release, and a flush outside that
 * span does nothing.
 */
#include "client/game/guild/pages/GuildMemberPage.h"

#include <algorithm>
#include <vector>

#include "client/config/Language.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_INTERVAL = 1;
constexpr double LIST_MARGIN = 1;
constexpr double STATE_FONT_SIZE = 18;
constexpr int64_t DAY = 86400;
constexpr int64_t HOUR = 3600;
constexpr int64_t MAX_OFFLINE_DAYS = 7;

// Without a time controller this is 0, which makes the offline time negative; OfflineText then
// treats it as 0.
double ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
}

// The mask holds one bit per position, with the position as the bit number: position 3 is held
// when the mask contains 8. The position must lie between 0 and 63 for the shift to be defined.
bool HasPosition(int position) {
  const auto mask = static_cast<uint64_t>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SOCIAL_MASK));
  return ((mask >> position) & 1U) != 0;
}

}  // namespace

// Only the largest unit is shown and the rest is dropped: 90000 seconds reads as 1 day, 7200 as 2
// hours, and 3599 falls through to the text for less than an hour. Days stop at 7, so ten days
// away also reads as 7.
std::string MemberListItem::OfflineText(double offline_seconds) {
  // A login time ahead of the server clock would give a negative span; it is raised to 0.
  const auto seconds = std::max<int64_t>(static_cast<int64_t>(offline_seconds), 0);
  const int64_t days = seconds / DAY;
  const int64_t hours = seconds % DAY / HOUR;
  if (days > 0) {
    return Language::Format("Guild", "OffLineTime", std::min(days, MAX_OFFLINE_DAYS)) +
           Language::Text("Guild", "Day");
  }
  if (hours > 0) return Language::Format("Guild", "OffLineTime", hours) + Language::Text("Guild", "Hour");
  return Language::Text("Guild", "MinOffLineTime");
}

void MemberListItem::CreateChild() {
  BaseRender::CreateChild();
  // The cast holds because each MemberListItem registers this handler on itself, so the row passed
  // in is of that type.
  AddClickEventListener([](BaseRender& row) { static_cast<MemberListItem&>(row).OnClickRoleName(); });
}

void MemberListItem::OnFlush() {
  if (XImage* second = ui.Find<XImage>("img_member_bg_2")) second->setVisible(GetIndex() % 2 == 0);
  const GuildMember* member = Data();
  XRichText& state = ui.Rich("rich_member_state");
  // Rows can be flushed without a record; clearing the texts keeps them from showing the member
  // they held before.
  if (member == nullptr) {
    RichTextUtil::ParseRichText(state, "", STATE_FONT_SIZE);
    for (const char* name : {"lbl_member_name", "lbl_member_level", "lbl_member_prof", "lbl_member_donate",
                             "lbl_member_position"}) {
      ui.Text(name).setString("");
    }
    return;
  }
  if (member->is_online == 1) {
    RichTextUtil::ParseRichText(state, Language::Text("Guild", "Online"), STATE_FONT_SIZE, COLOR3B::GREEN);
  } else {
    // login_time is counted from MINI_TIME_BASE, so the base is added back before it is subtracted
    // from the server time.
    const double offline =
        ServerNow() - (static_cast<double>(member->login_time) + static_cast<double>(MINI_TIME_BASE));
    RichTextUtil::ParseRichText(state, OfflineText(offline), STATE_FONT_SIZE, COLOR3B::G_W);
  }
  ui.Text("lbl_member_name").setString(member->name);
  ui.Text("lbl_member_level").setString(std::to_string(member->level));
  // A profession without a name in the language table leaves the column blank.
  ui.Text("lbl_member_prof").setString(Language::Find("Common", "ProfName", member->prof).value_or(""));
  ui.Text("lbl_member_donate").setString(std::to_string(member->donate_degree));
  ui.Text("lbl_member_position").setString(GuildData::GetGuildPosition(member->position));
}

// The menu opens only for another member with a non-zero object id and a name. The player's own
// row is recognised by comparing the role id with the ENTITY_ID attribute.
void MemberListItem::OnClickRoleName() {
  const GuildMember* member = Data();
  if (member == nullptr || UiInstanceMgr::Instance == nullptr) return;
  if (static_cast<double>(member->role_id) == RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID)) return;
  if (member->obj_id == 0 || member->name.empty()) return;
  using enum MenuAction;
  std::vector<MenuEntry> entries{{BROWSE}, {PRIVATE_CHAT}, {ADD_FRIEND}, {INVITE_TO_TEAM}, {APPLY_TO_TEAM}};
  // Leader and assistant leader may expel; appointments are added for the leader alone. The check
  // uses the player's positions, not those of the tapped member.
  if (HasPosition(SOCIAL_MASK_DEF::GUILD_LEADER) || HasPosition(SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER)) {
    entries.push_back({EXPEL_FROM_GUILD});
  }
  if (HasPosition(SOCIAL_MASK_DEF::GUILD_LEADER)) entries.push_back({GUILD_APPOINTMENTS});
  UiInstanceMgr::Instance->OpenCustomMenu(
      std::move(entries), MenuRole{.name = member->name, .role_id = static_cast<int32_t>(member->role_id)});
}

// The hooks hold a plain pointer to this page, so it must outlive their use by the view.
GuildMemberPage::GuildMemberPage(GuildView& view) : view_(view) {
  view_.AddPageHooks(TabIndex::guild_member, {.init = {[this] { InitMemberView(); }},
                                              .flush = {[this](const FlushParams&) { OnFlushMemberView(); }},
                                              .release = [this] { DeleteMemberView(); }});
}

void GuildMemberPage::InitMemberView() {
  // The check box is created only where the layout has a place for it; the list and the chat
  // button do not depend on it.
  if (XLayout* box = view_.ui.Find<XLayout>("layout_show_online_member")) {
    view_.CreateCheckBox("show_online_member", *box);
  }
  CreateMemberList();
  view_.ui.OnClick("btn_guild_chat", [] { OnClickOpenChat(); });
}

void GuildMemberPage::CreateMemberList() {
  // Keeps an existing list on a repeated call and creates none when the window has no member
  // layout.
  if (member_list_ || !view_.ui.Has("layout_guild_member")) return;
  member_list_.emplace();
  auto list_view =
      member_list_->CreateView(view_.ui.Ph("ph_member_list"), {.ui_config = view_.ui.Ph("ph_member_item")});
  if (list_view) view_.ui.Layout("layout_guild_member").addChild(list_view);
  member_list_->SetItemsInterval(ROW_INTERVAL);
  member_list_->SetMargin(LIST_MARGIN);
  member_list_->SetJumpDirection(ListView::Top);
}

void GuildMemberPage::OnFlushMemberView() {
  if (!member_list_ || GuildData::Instance == nullptr) return;
  const bool only_online = view_.GetCheckBoxStatus("show_online_member");
  // The filter works on copies, so the full member list in GuildData stays untouched and clearing
  // the check box brings everyone back at the next flush.
  std::vector<GuildMember> shown;
  for (const GuildMember& member : GuildData::Instance->GetGuildMemberList()) {
    if (!only_online || member.is_online == 1) shown.push_back(member);
  }
  member_list_->SetDataList(shown);
}

void GuildMemberPage::OnClickOpenChat() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Chat, ChatViewIndex::Guild);
}

}  // namespace ostrel
