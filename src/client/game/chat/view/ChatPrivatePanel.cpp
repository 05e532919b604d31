/*
 * Runs the private chat page: a contact list, a header and one message list per conversation, of
 * which only the current one is visible. The conversations live in ChatData; the panel keeps a
 * 1-based index into them and a map from each conversation's address to its list. Adding a name
 * only sends a request, while selecting and closing lead to ShowCurrent, which brings lists,
 * header, input target, unread counts and contact rows into line with the data. Code that changes
 * the conversations must call ShowCurrent afterwards, or the map keeps lists of removed ones.
 */
#include "client/game/chat/view/ChatPrivatePanel.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatMsgInput.h"
#include "client/game/chat/view/ChatListView.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/Colors.h"
#include "client/game/common/GameEnum.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/base/Utf8.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double CONTACT_MARGIN = 1;
constexpr double CONTACT_GAP = 5;
constexpr Color3B LEVEL_COLOR{255, 255, 0};

// A sex without a colour takes the female one. That fallback is read on every call, so its entry
// must always be set.
SexColor SexColorOf(int sex) {
  return SEX_COLOR[sex].value_or(*SEX_COLOR[GameEnum::FEMALE]);
}

// Null while there is no ChatCtrl. The panel's methods use this function; inside
// ChatPrivateObjItem the name Data means the row's own contact.
ChatData* Data() {
  return ChatCtrl::Instance != nullptr ? &ChatCtrl::Instance->Data() : nullptr;
}

void Remind(std::string_view key) {
  if (const auto text = Language::Find("Chat", std::string(key))) SysMsgCtrl::ErrorRemind(*text);
}

}  // namespace

// Contact rows.

void ChatPrivateObjItem::CreateChild() {
  RenderOf::CreateChild();
  head_ = std::make_shared<RoleHeadCell>();
  // The row already stands for a private chat, so its head menu goes without that entry.
  head_->RemoveItems({MenuAction::PRIVATE_CHAT});
  if (const UiConfig place = ui.FindPh("ph_head")) head_->SetPosition(place->x, place->y);
  GetView()->addChild(head_->GetView());
}

void ChatPrivateObjItem::OnFlush() {
  const PrivateContact* contact = Data();
  head_->SetVisible(contact != nullptr);
  const bool has_unread = contact != nullptr && contact->unread_num > 0;
  // The unread image is optional in the layout, while the labels must be there.
  if (ui.Has("img_unread")) ui.Image("img_unread").setVisible(has_unread);
  ui.Text("lbl_unread").setVisible(has_unread);
  // A row without a contact is blanked, so a reused row doesn't keep the last name and level.
  if (contact == nullptr) {
    for (const auto node : {"lbl_name", "lbl_level", "lbl_unread"}) ui.Text(node).setString("");
    return;
  }
  head_->SetRoleInfo(contact->role_id, contact->username, contact->prof, true, contact->sex);
  ui.Text("lbl_name").setString(contact->username);
  ui.Text("lbl_name").setColor(SexColorOf(contact->sex).color);
  ui.Text("lbl_level").setString(RoleData::GetLevelString(contact->level));
  ui.Text("lbl_level").setColor(LEVEL_COLOR);
  ui.Text("lbl_unread").setString(std::to_string(contact->unread_num));
}

// Panel.

ChatPrivatePanel::ChatPrivatePanel(ChatView& view, int cur_index) : view_(view), cur_index_(cur_index) {
  const UiNodes& ui = view_.ui;
  if (ui.Has("edit_private_name")) {
    EditBox& edit = ui.Edit("edit_private_name");
    edit.setFontSize(ChatView::CHAT_FONT_SIZE);
    edit.setPlaceHolder(Language::Text("Chat", "PleaseInputName"));
    edit.addEditBoxEventListener([this](EditBoxEvent event, EditBox&) {
      if (event == EditBoxEvent::ENDED) OnNameEditEnded();
    });
  }
  XLayout& layout = ui.Layout("layout_private");
  if (const UiConfig place = ui.FindPh("ph_private_desc")) {
    header_ = XUI::CreateRichText(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h);
    XUI::RichTextSetCenter(*header_);
    layout.addChild(header_);
  }
  if (const UiConfig place = ui.FindPh("ph_private_contacts")) {
    contacts_.CreateView(place, {.ui_config = ui.FindPh("ph_private_item")});
    contacts_.SetMargin(CONTACT_MARGIN);
    contacts_.SetItemsInterval(CONTACT_GAP);
    contacts_.JumpToTop();
    contacts_.SetSelectCallBack([this](ChatPrivateObjItem*, int index) { Select(index); });
    layout.addChild(contacts_.GetView());
  }
  ui.OnClick("btn_add", [this] { OnAdd(); });
  ui.OnClick("btn_closecurrent", [this] { CloseCurrent(); });
}

// The list views are children of the window's layout, so they have to be taken out of it when the
// panel goes.
ChatPrivatePanel::~ChatPrivatePanel() {
  for (auto& [obj, list] : chat_lists_) {
    if (list->GetView()) list->GetView()->removeFromParent();
  }
}

void ChatPrivatePanel::OnNameEditEnded() {
  EditBox& edit = view_.ui.Edit("edit_private_name");
  // Length is counted in characters, not bytes, and the cut falls between characters. The reminder
  // appears only when something was cut.
  if (Utf8Length(edit.getText()) <= NAME_CHARS_MAX) return;
  edit.setText(std::string(Utf8Prefix(edit.getText(), NAME_CHARS_MAX)));
  Remind("ContentToLong");
}

void ChatPrivatePanel::OnAdd() {
  EditBox& edit = view_.ui.Edit("edit_private_name");
  const std::string name = edit.getText();
  if (name.empty()) return Remind("AddPrivate");
  edit.setText("");
  if (ChatCtrl::Instance != nullptr) ChatCtrl::Instance->AddPrivateRequset(name);
}

// Indexes start at 1: with two conversations 1 and 2 are valid, while 0 and 3 give null. The
// pointer is good only until that conversation is removed.
ChatData::PrivateObj* ChatPrivatePanel::Current() const {
  ChatData* data = Data();
  if (data == nullptr || cur_index_ < 1 || cur_index_ > static_cast<int>(data->GetPrivateObjList().size()))
    return nullptr;
  return data->GetPrivateObjList()[cur_index_ - 1].get();
}

// Null when no list was made, as happens without a placeholder for it; UpdateContentListView
// accepts that.
ChatListView* ChatPrivatePanel::GetChatList(const ChatData::PrivateObj* obj) const {
  const auto found = chat_lists_.find(obj);
  return found != chat_lists_.end() ? found->second.get() : nullptr;
}

// A copy of the data in the same order as the conversations, so row i belongs to index i + 1.
std::vector<PrivateContact> ChatPrivatePanel::Contacts() const {
  std::vector<PrivateContact> rows;
  if (ChatData* data = Data()) {
    for (const auto& obj : data->GetPrivateObjList())
      rows.push_back({obj->role_id, obj->username, obj->sex, obj->prof, obj->level, obj->unread_num});
  }
  return rows;
}

void ChatPrivatePanel::Select(int index) {
  // Stops the loop when ShowCurrent itself changes the selection: cur_index_ already has that
  // value by then.
  if (index == cur_index_) return;
  cur_index_ = index;
  ShowCurrent(false);
}

void ChatPrivatePanel::ShowHeader(const ChatData::PrivateObj* obj) {
  if (!header_) return;
  // Without a partner the header is empty: a blank colour would not parse.
  const std::string text = obj != nullptr
                               ? Language::Format("Chat", "PrivateDesc", SexColorOf(obj->sex).color_text,
                                                  RichTextUtil::Escape(obj->username))
                               : std::string();
  RichTextUtil::ParseRichText(*header_, text, HEADER_FONT_SIZE);
}

void ChatPrivatePanel::ShowCurrent(bool rebuild_contacts) {
  ChatData* data = Data();
  if (data == nullptr) return;
  const auto& objs = data->GetPrivateObjList();
  // An index that points nowhere falls back to the first conversation; with none at all it stays,
  // and Current gives null.
  if (Current() == nullptr && !objs.empty()) cur_index_ = 1;
  // A list for every conversation that has none; the lists of removed ones go.
  std::erase_if(chat_lists_, [&](const auto& entry) {
    // The key is only compared, never followed, since the conversation it points to may no longer
    // exist.
    const bool gone = std::ranges::none_of(objs, [&](const auto& obj) { return obj.get() == entry.first; });
    if (gone && entry.second->GetView()) entry.second->GetView()->removeFromParent();
    return gone;
  });
  const UiConfig area = view_.ui.FindPh("ph_private_chat_list");
  for (const auto& obj : objs) {
    if (chat_lists_.contains(obj.get()) || !area) continue;
    auto list = std::make_unique<ChatListView>();
    list->Create(area->x + area->w / 2, area->y + area->h / 2, area->w, area->h);
    view_.ui.Layout("layout_private").addChild(list->GetView());
    chat_lists_.emplace(obj.get(), std::move(list));
  }
  ChatData::PrivateObj* current = Current();
  for (auto& [obj, list] : chat_lists_) list->GetView()->setVisible(obj == current);
  view_.ui.Button("btn_closecurrent").setVisible(current != nullptr);
  ShowHeader(current);
  if (ChatMsgInput* input = view_.GetInput()) {
    // Without a conversation the name and id are cleared, so the input doesn't keep the partner of
    // a closed one.
    if (current != nullptr)
      input->SetPrivateRoleName(current->username, current->role_id);
    else
      input->SetPrivateRoleName("", 0);
  }
  if (current != nullptr) {
    // The list needs the unread number to tell which rows can keep their lines, so it is set to 0
    // only afterwards.
    ChatListView::UpdateContentListView(GetChatList(current), &current->msg_list, current->unread_num, false);
    current->unread_num = 0;
    data->RemoveUnreadPrivate(current->username);
  }
  // Taken after the count was cleared, so the current contact's row shows no unread mark.
  const std::vector<PrivateContact> rows = Contacts();
  // A rebuild is for a changed set of contacts. Otherwise only the current row is given new data,
  // and the others keep what they showed.
  if (rebuild_contacts) {
    contacts_.SetDataList(rows);
  } else if (current != nullptr && cur_index_ <= contacts_.GetCount()) {
    contacts_.GetItemAt(cur_index_)->SetData(rows[cur_index_ - 1]);
  }
  // Selects the row only when it isn't selected yet, and after the rows exist for the index to
  // refer to.
  if (contacts_.GetSelectItem() != contacts_.GetItemAt(cur_index_)) contacts_.ChangeToIndex(cur_index_);
}

void ChatPrivatePanel::CloseCurrent() {
  ChatData* data = Data();
  if (data == nullptr || Current() == nullptr) return;
  data->RemovePrivateObj(cur_index_);
  if (ChatMsgInput* input = view_.GetInput()) input->GetInputEdit().setText("");
  // Closing the third of three leaves two, so the index drops to 2. Closing the first of three
  // keeps 1, which is now the former second. Closing the only one gives 0, and ShowCurrent shows
  // an empty page.
  if (cur_index_ > static_cast<int>(data->GetPrivateObjList().size())) --cur_index_;
  // The contacts are rebuilt because every row after the closed one has moved up. This call also
  // drops the message list that still points into the removed conversation.
  ShowCurrent(true);
  Remind("CloseCurrentPrivate");
}

}  // namespace ostrel
