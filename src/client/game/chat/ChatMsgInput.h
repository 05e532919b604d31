#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ostrel {

class ChatData;
class EditBox;

// The chat input box: what the player typed, the channel it goes to, the private addressee; checks the text
// and sends it through the chat controller.
class ChatMsgInput {
 public:
  // The most bytes a typed text may have, and the most the text may have once its links are put in.
  static constexpr size_t MAX_CHAT_MSG_LEN = 240;

  explicit ChatMsgInput(std::function<void()> send_callback = {});
  ~ChatMsgInput();

  EditBox& GetInputEdit() const { return *edit_; }
  void SetChannel(int value);
  int GetChannel() const { return curr_send_channel_; }
  void SetPrivateRoleName(const std::string& private_role_name, uint32_t private_role_id = 0);
  const std::string& GetPrivateRoleName() const { return private_role_name_; }
  bool IsPrivate() const;
  // Whole seconds left of the send channel's cooldown; negative when none runs.
  int GetCdTime() const;
  // The placeholder for the channel or addressee.
  std::string PlaceHolder() const;

  // The command prefixes first, then the channel's rules, the length and link limits, then the send.
  void SendTextMsg();
  void CleanInput();

  // The text as it goes out, links put in; nothing, after reminding the player, for an empty text, one too
  // long as typed or once its links are put in, or one with too many links.
  static std::optional<std::string> MessageToSend(ChatData& data, const std::string& text);

 private:
  void SetCdTime();

  std::shared_ptr<EditBox> edit_;
  std::function<void()> send_callback_;
  int curr_send_channel_ = -1;
  std::string private_role_name_;
  uint32_t private_role_id_ = 0;
};

}  // namespace ostrel
