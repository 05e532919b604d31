#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/chat/record/VoiceRecordIndicator.h"
#include "client/game/chat/record/VoiceRecorder.h"

namespace ostrel {

class ChatData;
class EditBox;
class XButton;
class XLayout;

// The chat input box: what the player typed, the channel it goes to, the private addressee; checks the text
// and sends it through the chat controller. In voice mode a hold-to-record button takes the text box's place,
// and its indicator shows while a recording runs.
class ChatMsgInput {
 public:
  // The most bytes a typed text may have, and the most the text may have once its links are put in.
  static constexpr size_t MAX_CHAT_MSG_LEN = 240;

  static constexpr double RECORD_BUTTON_HEIGHT = 53;

  explicit ChatMsgInput(std::function<void()> send_callback = {});
  ~ChatMsgInput();

  EditBox& GetInputEdit() const { return *edit_; }
  // Made by CreateRecordBtn and CreateRecordState; the window places them.
  XButton* GetRecordBtn() const { return record_btn_.get(); }
  XLayout* GetRecordState() const { return record_state_.get(); }
  void CreateRecordBtn();
  void CreateRecordState();
  VoiceRecorder& GetRecorder() { return recorder_; }
  // Text mode shows the text box and hides the record button, voice mode the reverse; switching empties the
  // input.
  bool IsInputText() const { return is_input_text_; }
  void SetIsInputText(bool is_text);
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

  // A line sent waits for the server: its own line coming back forgets it, and a refusal told in the tip
  // window puts it back into the box, when the player has typed nothing since, so that it is not lost.
  void ForgetSentLine() { sent_line_.clear(); }
  void PutBackRefusedLine();

  // The text as it goes out, links put in; nothing, after reminding the player, for an empty text, one too
  // long as typed or once its links are put in, or one with too many links.
  static std::optional<std::string> MessageToSend(ChatData& data, const std::string& text);

 private:
  void SetCdTime();
  bool MayStartRecord();
  void SendSoundMsg(const std::string& file_name);
  void ShowRecordState(const VoiceRecorder::Panel& panel);

  std::shared_ptr<EditBox> edit_;
  std::function<void()> send_callback_;
  int curr_send_channel_ = -1;
  std::string private_role_name_;
  uint32_t private_role_id_ = 0;
  bool is_input_text_ = true;
  std::string sent_line_;  // As typed, until the server has taken or refused it.
  std::shared_ptr<XButton> record_btn_;
  std::shared_ptr<XLayout> record_state_;
  VoiceRecordIndicator record_indicator_;
  VoiceRecorder recorder_;
};

}  // namespace ostrel
