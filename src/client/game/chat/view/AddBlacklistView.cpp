/*
 * Takes a typed player name, refuses it locally where the client already knows the answer, and
 * otherwise asks the server to blacklist it. The OK button leads to OnClickOk, which empties the
 * box and passes the text to AddByName. That method is static and reads only shared role and
 * society data, so it works without an open window.
 */
#include "client/game/chat/view/AddBlacklistView.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/chat/view/BlacklistView.h"
#include "client/game/society/SocietyData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/ports/RolePort.h"
#include "client/ports/SocietyPort.h"
#include "engine/widgets/EditBox.h"

namespace ostrel {
namespace {

// Shows a chat text, when the language tables have it.
void Remind(std::string_view key) {
  if (const auto text = Language::Find("Chat", std::string(key))) SysMsgCtrl::ErrorRemind(*text);
}

bool InBlacklist(const std::string& name) {
  // Without society data the name counts as not listed, so the request still goes out.
  if (SocietyData::Instance == nullptr) return false;
  const auto& rows = SocietyData::Instance->GetRelationshipList(SOCIETY_RELATION_TYPE::BLACKLIST);
  return std::ranges::any_of(rows, [&](const RelationEntry& row) { return row.name == name; });
}

}  // namespace

AddBlacklistView::AddBlacklistView() {
  texture_path_list = {"res/xui/chat.png"};
  config_tab = {{"chat_ui_cfg", "layout_add_black_root"}};
  is_modal = true;
}

void AddBlacklistView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  BlacklistView::BindClick(ui, "btn_add_black_ok", [this] { OnClickOk(); });
}

void AddBlacklistView::OnClickOk() {
  if (!ui.Has("edit_black_name")) return;
  EditBox& edit = ui.Edit("edit_black_name");
  // The name is copied before the box is cleared, and the box ends up empty even when the name is
  // then refused.
  const std::string name = edit.getText();
  edit.setText("");
  AddByName(name);
}

void AddBlacklistView::AddByName(const std::string& name) {
  if (name.empty()) return;
  if (InBlacklist(name)) return Remind("AlreadyYouFriend");
  if (name == RolePort::Get().GetRoleName()) return Remind("NotAddSelf");
  // A role id of 0 has the server find the role by its name.
  SocietyPort::Get().AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE::ADD, SOCIETY_RELATION_TYPE::BLACKLIST, 0,
                                            name);
}

}  // namespace ostrel
