/*
 * Looks up players by a typed name and invites one from the list of results. The page's
 * constructor hooks its steps into the view: init builds the list and the name field, flush fills
 * the list from GuildData, and release drops both. A search click only hands the typed name to
 * GuildCtrl; the rows change when a flush reads GuildData again. A row's button sends the
 * invitation for the player that row holds.
 */
#include "client/game/guild/pages/GuildAddMemberPage.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_INTERVAL = 1;
constexpr double LIST_MARGIN = 1;
constexpr double NAME_FONT_SIZE = 22;
// Above the layout's own nodes, which lie at their index: the name field's picture may be one of them.
constexpr int NAME_ZORDER = 100;

}  // namespace

void GuildSearchMemberItem::CreateChild() {
  BaseRender::CreateChild();
  ui.OnClick("btn_add", [this] { OnClickAdd(); });
}

void GuildSearchMemberItem::OnFlush() {
  if (Node* grey = ui.Find("img_search_bg_grey")) grey->setVisible(GetIndex() % 2 != 0);
  const InvitablePlayer* player = Data();
  // A row may have no player, or one with an empty name. Both cases blank the texts and hide the
  // button, so nothing of an earlier player stays on the row.
  const bool has_player = player != nullptr && !player->role_name.empty();
  ui.Text("lbl_search_name").setString(has_player ? player->role_name : "");
  ui.Text("lbl_search_level").setString(has_player ? std::to_string(player->level) : "");
  ui.Text("lbl_search_prof")
      .setString(has_player ? Language::Find("Common", "ProfName", player->prof).value_or("") : "");
  ui.Button("btn_add").setVisible(has_player);
}

void GuildSearchMemberItem::OnClickAdd() {
  const InvitablePlayer* player = Data();
  if (player != nullptr && !player->role_name.empty() && GuildCtrl::Instance != nullptr) {
    GuildCtrl::Instance->InviteJoinGuildReq(player->role_name);
  }
}

// The hooks capture this, so the page must stay alive and at the same address for as long as the
// view can run them.
GuildAddMemberPage::GuildAddMemberPage(GuildView& view) : view_(view) {
  view_.AddPageHooks(TabIndex::guild_add_member,
                     {.init = {[this] { InitAddMemberView(); }},
                      .flush = {[this](const FlushParams&) { OnFlushAddMemberView(); }},
                      .release = [this] { DeleteAddMemberView(); }});
}

void GuildAddMemberPage::InitAddMemberView() {
  CreateSearchMemberList();
  // An existing field is kept, which makes a repeated init harmless; the styling further down is
  // simply applied again.
  if (const UiConfig area = view_.ui.FindPh("edit_search_role_name");
      area && !name_edit_ && view_.ui.Has("layout_guild_add_member")) {
    name_edit_ = EditBox::create({area->w, area->h}, "");
    if (name_edit_) {
      name_edit_->setPosition({area->x, area->y});
      view_.ui.Layout("layout_guild_add_member").addChild(name_edit_, NAME_ZORDER);
    }
  }
  if (name_edit_) {
    name_edit_->setPlaceHolder(Language::Text("Society", "EditBoxDefContent"));
    name_edit_->setFontSize(NAME_FONT_SIZE);
    name_edit_->setFontColor(COLOR3B::WHITE);
  }
  view_.ui.OnClick("btn_search_member", [this] { OnClickSearchMember(); });
}

void GuildAddMemberPage::CreateSearchMemberList() {
  // The list is built once and kept until DeleteAddMemberView empties it.
  if (search_list_ || !view_.ui.Has("layout_guild_add_member")) return;
  search_list_.emplace();
  auto list_view =
      search_list_->CreateView(view_.ui.Ph("ph_search_list"), {.ui_config = view_.ui.Ph("ph_search_item")});
  if (list_view) view_.ui.Layout("layout_guild_add_member").addChild(list_view);
  search_list_->SetItemsInterval(ROW_INTERVAL);
  search_list_->SetMargin(LIST_MARGIN);
  search_list_->SetAutoSupply(true);
  search_list_->SetJumpDirection(ListView::Top);
}

// Empties both members because InitAddMemberView and CreateSearchMemberList build only what is
// absent; a stale one would keep the next init from creating its nodes.
void GuildAddMemberPage::DeleteAddMemberView() {
  search_list_.reset();
  name_edit_.reset();
}

// Does nothing before init or after release, when there is no list to fill.
void GuildAddMemberPage::ShowSearchList() {
  if (search_list_ && GuildData::Instance != nullptr) {
    search_list_->SetDataList(GuildData::Instance->GetSearchMemberList());
  }
}

void GuildAddMemberPage::OnClickSearchMember() {
  if (name_edit_ && !name_edit_->getText().empty()) {
    GuildCtrl::SearchGuildQualifiedPlayer(name_edit_->getText());
  }
}

}  // namespace ostrel
