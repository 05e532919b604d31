#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/game/chat/ChatData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/displays/RoleHeadCell.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class ChatListView;
class ChatView;
class XRichText;

// What a contact row shows of one private conversation.
struct PrivateContact {
  uint32_t role_id = 0;
  std::string username;
  int sex = 0;
  int prof = 0;
  int level = 0;
  int unread_num = 0;
};

// A contact row: the partner's head (its menu without private chat), name in the colour of the sex, level,
// and an unread badge while there are unread lines.
class ChatPrivateObjItem : public RenderOf<PrivateContact> {
 public:
  static constexpr double HEIGHT = 100;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::shared_ptr<RoleHeadCell> head_;
};

// The per-partner conversation panel of the chat window: a name box to start a conversation, a header naming
// the partner, the contact rows and one message list per conversation, of which only the current one shows.
// The window's private tab does without it: nothing but a test sets it up.
class ChatPrivatePanel {
 public:
  static constexpr size_t NAME_CHARS_MAX = 12;  // Characters of the name box.
  static constexpr double HEADER_FONT_SIZE = 25;

  // Builds over the window's layout_private; `cur_index` (from 1, 0 for none) is the current conversation.
  ChatPrivatePanel(ChatView& view, int cur_index);
  ~ChatPrivatePanel();
  ChatPrivatePanel(const ChatPrivatePanel&) = delete;
  ChatPrivatePanel& operator=(const ChatPrivatePanel&) = delete;

  // The name box's OK.
  void OnAdd();
  // The name box's text at the end of editing: at most NAME_CHARS_MAX characters.
  void OnNameEditEnded();
  // A contact row chosen.
  void Select(int index);
  // Shows the current conversation (the first when none is current), rebuilding the contacts when asked.
  void ShowCurrent(bool rebuild_contacts);
  void CloseCurrent();

  int GetCurIndex() const { return cur_index_; }
  ListOf<ChatPrivateObjItem>& GetContacts() { return contacts_; }
  // The message list of a conversation; null for one without.
  ChatListView* GetChatList(const ChatData::PrivateObj* obj) const;
  XRichText* GetHeader() const { return header_.get(); }

 private:
  ChatData::PrivateObj* Current() const;
  std::vector<PrivateContact> Contacts() const;
  void ShowHeader(const ChatData::PrivateObj* obj);

  ChatView& view_;
  int cur_index_;
  ListOf<ChatPrivateObjItem> contacts_;
  std::map<const ChatData::PrivateObj*, std::unique_ptr<ChatListView>> chat_lists_;
  std::shared_ptr<XRichText> header_;
};

}  // namespace ostrel
