/*
 * Fills the rows of the team window's lists and turns taps on them into role menus or team
 * requests. CreateChild builds a row's parts and binds its button once, while OnFlush rewrites
 * what it shows from the current TeamViewRow. That row can be null: a team card then hides, and
 * the other two kinds blank their texts and hide their button. Button handlers ask for Data() at
 * the moment of the click, so they act on the row shown then.
 */
#include "client/game/team/TeamRenders.h"

#include "client/config/Language.h"
#include "client/game/team/TeamCtrl.h"
#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr std::string_view NO_GUILD = "无";

// Keeps the player's own row from opening a role menu on a tap.
bool IsOwn(const TeamViewRow& row) {
  return row.role_id == static_cast<uint32_t>(RolePort::Get().GetAttr(OBJ_ATTR::ENTITY_ID));
}

// The menu cell gets its role only here, on the tap, because the flushes of the two row kinds that
// use it never fill it.
void OpenMenu(RoleHeadCell& menu, const TeamViewRow& row) {
  menu.SetRoleInfo(row.role_id, row.name, row.prof, row.is_online, row.sex);
  menu.OpenMenu();
}

}  // namespace

void ShowRowTexts(const UiNodes& ui, const TeamViewRow* row) {
  ui.Text("txt_name").setString(row != nullptr ? row->name : "");
  ui.Text("txt_level")
      .setString(row != nullptr ? std::to_string(row->level) + Language::Text("Common", "Ji") : "");
  ui.Text("txt_prof")
      .setString(row != nullptr && row->has_prof ? Language::Text("Common", "ProfName", row->prof) : "");
  // A null row gives an empty text, while a real row without a guild gives NO_GUILD.
  ui.Text("txt_guild")
      .setString(row == nullptr            ? ""
                 : row->guild_name.empty() ? std::string(NO_GUILD)
                                           : row->guild_name);
}

void TeamItemRender::CreateChild() {
  RenderOf::CreateChild();
  head_ = std::make_shared<RoleHeadCell>();
  // The card's placeholder gives the lower-left corner of the head's box; the head is centred on its point.
  if (const UiConfig place = ui.FindPh("ph_head"))
    head_->SetPosition(place->x + place->w / 2, place->y + place->h / 2);
  GetView()->addChild(head_->GetView());
}

void TeamItemRender::OnFlush() {
  const TeamViewRow* row = Data();
  SetVisible(row != nullptr);
  if (row == nullptr) return;
  // One flag carries both states, so a member who is online but dead is passed as false.
  head_->SetRoleInfo(row->role_id, row->name, row->prof, row->is_online && row->is_alive, row->sex);
  ShowRowTexts(ui, row);
  ui.Image("img_leader").setVisible(row->is_teammate && row->is_leader);
}

void TeamItemRender::OnClick() {
  BaseRender::OnClick();
  const TeamViewRow* row = Data();
  if (row != nullptr && !IsOwn(*row)) head_->OpenMenu();
}

void TeamPlayerItemRender::CreateChild() {
  RenderOf::CreateChild();
  if (ui.Has("btn_invite")) {
    ui.OnClick("btn_invite", [this] {
      if (const TeamViewRow* row = Data()) TeamPort::Get().SendInviteJoinTeam(row->name);
    });
  }
}

void TeamPlayerItemRender::OnFlush() {
  const TeamViewRow* row = Data();
  // Set even for a null row, so the striping runs on through blank rows.
  ui.Image("img_stripe").setVisible(GetIndex() % 2 == 0);
  ShowRowTexts(ui, row);
  ui.Button("btn_invite").setVisible(row != nullptr);
}

void TeamPlayerItemRender::OnClick() {
  BaseRender::OnClick();
  if (const TeamViewRow* row = Data(); row != nullptr && !IsOwn(*row)) OpenMenu(menu_, *row);
}

void TeamApplyItemRender::CreateChild() {
  RenderOf::CreateChild();
  if (ui.Has("btn_agree")) {
    ui.OnClick("btn_agree", [this] {
      const TeamViewRow* row = Data();
      if (row == nullptr || TeamCtrl::Instance == nullptr) return;
      // The row does not say whether it is an application or an invitation. The player's place
      // decides, as in TeamView::RowsFor, which lists applications for a leader and invitations
      // for a player without a team. An application is answered by role id, an invitation by name.
      if (TeamCtrl::Instance->Data().IsLeader()) {
        TeamCtrl::Instance->SendJoinTeamApplyReply(row->role_id, 1);
      } else {
        TeamCtrl::Instance->SendJoinTeamInviteReply(row->name, 1, 0);
      }
    });
  }
}

void TeamApplyItemRender::OnFlush() {
  const TeamViewRow* row = Data();
  ui.Image("img_stripe").setVisible(GetIndex() % 2 == 0);
  ShowRowTexts(ui, row);
  ui.Button("btn_agree").setVisible(row != nullptr);
}

void TeamApplyItemRender::OnClick() {
  BaseRender::OnClick();
  if (const TeamViewRow* row = Data(); row != nullptr && !IsOwn(*row)) OpenMenu(menu_, *row);
}

}  // namespace ostrel
