/*
 * Draws a name row whose colour follows its selection, and handles a chosen name by passing it to
 * the chat input and opening a role menu.
 */
#include "client/game/chat/view/ChatNearlistRender.h"

#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/Colors.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {

ChatNearlistRender::ChatNearlistRender() {
  SetContentSize(WIDTH, HEIGHT);
}

void ChatNearlistRender::CreateChild() {
  RenderOf::CreateChild();
  label_ = XUI::CreateText(WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT);
  label_->setColor(Str2C3b(NORMAL_COLOR));
  GetView()->addChild(label_);
}

void ChatNearlistRender::OnFlush() {
  const std::string* name = Data();
  label_->setString(name != nullptr ? *name : "");
}

void ChatNearlistRender::OnSelectChange(bool is_select) {
  // The label exists only after CreateChild; a selection made earlier changes no colour.
  if (label_) label_->setColor(Str2C3b(is_select ? SELECTED_COLOR : NORMAL_COLOR));
}

void SelectNearChatRoleCallBack(ChatView& view, const std::string& name) {
  if (name.empty()) return;
  // Without an input box the target is skipped and the menu still opens.
  if (ChatMsgInput* input = view.GetInput()) input->SetPrivateRoleName(name);
  RoleHeadCell menu{false};
  menu.SetRoleInfo(std::nullopt, name);
  menu.OpenMenu();
}

}  // namespace ostrel
