/*
 * Runs one chat input: a text box, a record button and the recording panel, for the channel or
 * private partner set on it. SendTextMsg takes the typed line through commands, channel checks and
 * MessageToSend before it hands the result to ChatCtrl. Voice goes from the button's touches into
 * the recorder, which calls back to ask whether it may start, to show its panel and to send the
 * finished file. Both ways end by starting the cooldown and calling the send callback. Picked
 * links and cooldowns live in ChatData, not here.
 */
#include "client/game/chat/ChatMsgInput.h"

#include <cmath>

#include "client/config/Language.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/ChatData.h"
#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/common/ResPath.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/systool/FrameClock.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

void Remind(std::string_view key) {
  SysMsgCtrl::ErrorRemind(Language::Text("Chat", key));
}

// Lets a check remind the player and return its empty result in one statement.
std::nullopt_t Refuse(std::string_view key) {
  Remind(key);
  return std::nullopt;
}

}  // namespace

// The recorder's callbacks capture this, so the object must stay at its address while the recorder
// can call them.
ChatMsgInput::ChatMsgInput(std::function<void()> send_callback)
    : edit_(EditBox::create({400, 40}, "")),
      send_callback_(std::move(send_callback)),
      recorder_(VoiceRecorder::Front{
          .button_middle = RECORD_BUTTON_HEIGHT / 2,
          .may_start = [this](int) { return MayStartRecord(); },
          .send = [this](int, const std::string& file_name) { SendSoundMsg(file_name); },
          .show_panel = [this](const VoiceRecorder::Panel& panel) { ShowRecordState(panel); }}) {}

ChatMsgInput::~ChatMsgInput() = default;

void ChatMsgInput::SetChannel(int value) {
  curr_send_channel_ = value;
  edit_->setPlaceHolder(PlaceHolder());
}

void ChatMsgInput::SetPrivateRoleName(const std::string& private_role_name, uint32_t private_role_id) {
  private_role_name_ = private_role_name;
  private_role_id_ = private_role_id;
  edit_->setPlaceHolder(PlaceHolder());
}

bool ChatMsgInput::IsPrivate() const {
  return curr_send_channel_ == CHANNEL_TYPE::PRIVATE;
}

int ChatMsgInput::GetCdTime() const {
  if (ChatData::Instance == nullptr) return -1;
  // Whole seconds, rounded down: 9.4 left gives 9 and 0.5 gives 0. A cooldown that has passed
  // gives a negative number, as does the absence of ChatData.
  return static_cast<int>(
      std::floor(ChatData::Instance->GetChannelCdEndTime(curr_send_channel_) - Status.NowTime));
}

std::string ChatMsgInput::PlaceHolder() const {
  if (IsPrivate() && !private_role_name_.empty())
    return Language::Format("Chat", "InPutdefTxt2", private_role_name_);
  return Language::Format("Chat", "InPutdefTxt", Language::Text("Chat", "Channel", curr_send_channel_),
                          ChannelLv(curr_send_channel_));
}

std::optional<std::string> ChatMsgInput::MessageToSend(ChatData& data, const std::string& text) {
  if (text.empty()) return Refuse("NilContent");
  // The limit counts bytes, not characters, and a text of exactly MAX_CHAT_MSG_LEN is already
  // refused.
  if (text.size() >= MAX_CHAT_MSG_LEN) return Refuse("ContentToLong");
  if (!data.ExamineEditText(text, 0)) return std::nullopt;
  std::string message = data.FormattingMsg(text);
  // A text of blanks passes the first check and becomes empty only when it is trimmed, so
  // emptiness is tested again.
  if (message.empty()) return Refuse("NilContent");
  // Links make the text longer than the player typed it: what goes out is held to the same limit.
  if (message.size() >= MAX_CHAT_MSG_LEN) return Refuse("ContentToLong");
  return message;
}

void ChatMsgInput::SendTextMsg() {
  ChatCtrl* ctrl = ChatCtrl::Instance;
  if (ctrl == nullptr) return;
  ChatData& data = ctrl->Data();
  const std::string text = edit_->getText();
  // Commands come before the channel and cooldown checks, so they work on every tab. The box is
  // emptied even when the command is malformed, and the text does not go out as chat.
  if (text.starts_with("/gm")) {
    const size_t blank = text.find(' ');
    const size_t colon = text.find(':');
    // The command lies between the first blank and the first colon, the rest is its parameter:
    // "/gm add:5" gives "add" and "5". A colon before the blank sends nothing.
    if (blank != std::string::npos && colon != std::string::npos && colon > blank) {
      SysMsgCtrl::SendGmCommand(text.substr(blank + 1, colon - blank - 1), text.substr(colon + 1));
    }
    return CleanInput();
  }
  if (text.starts_with("/cmd")) {
    const size_t blank = text.find(' ');
    if (blank != std::string::npos && ClientCmdCtrl::Instance != nullptr) {
      ClientCmdCtrl::Instance->Cmd(text.substr(blank + 1));
    }
    return CleanInput();
  }
  if (IsPrivate()) {
    if (private_role_name_.empty()) return Remind("CorrentObj");
  } else {
    // Returns without a reminder and leaves the text in the box, so the player can send it once
    // the cooldown ends. Private lines skip this check.
    if (data.GetChannel(curr_send_channel_) == nullptr ||
        !data.GetChannelCdIsEnd(curr_send_channel_, Status.NowTime))
      return;
    // Refused here: the line stays for the player to send on another tab.
    if (curr_send_channel_ == CHANNEL_TYPE::SYSTEM || curr_send_channel_ == CHANNEL_TYPE::ALL)
      return Remind("NoChatChannel");
  }
  const std::optional<std::string> checked = MessageToSend(data, text);
  if (!checked) return;
  const std::string& message = *checked;
  if (IsPrivate()) {
    ctrl->SendPrivateChatMsg(private_role_id_, private_role_name_, message, CHAT_CONTENT_TYPE::TEXT);
  } else {
    ctrl->SendChannelChat(curr_send_channel_, message, CHAT_CONTENT_TYPE::TEXT);
  }
  // Must follow MessageToSend, which needs the picked links that this clears.
  CleanInput();
  // A channel's line comes back to its speaker; a private one does not, so it is not waited for.
  sent_line_ = IsPrivate() ? std::string() : text;
  SetCdTime();
  if (send_callback_) send_callback_();
}

void ChatMsgInput::PutBackRefusedLine() {
  if (sent_line_.empty()) return;
  // Text typed since the send is not overwritten. The remembered line is dropped either way, so it
  // is put back at most once.
  if (edit_->getText().empty()) edit_->setText(sent_line_);
  sent_line_.clear();
}

void ChatMsgInput::CleanInput() {
  edit_->setText("");
  if (ChatData::Instance != nullptr) ChatData::Instance->ClearInput();
}

void ChatMsgInput::CreateRecordBtn() {
  if (record_btn_) return;
  record_btn_ = XUI::CreateButton(0, 0, 0, RECORD_BUTTON_HEIGHT, false, ResPath::GetChat("btn_record"));
  record_btn_->setName("btn_record");
  record_btn_->addTouchEventListener([this](Widget& sender, XuiTouchEventType type, const Touch& touch) {
    // The channel is read at each touch, so a tab change applies to the same button. The height is
    // in the button's own space, like the button_middle given to the recorder.
    recorder_.OnTouch(curr_send_channel_, type, sender.convertToNodeSpace(touch.getLocation()).y);
  });
  // The mode may have been switched before the button existed, so its visibility is taken from the
  // current mode.
  record_btn_->setVisible(!is_input_text_);
}

void ChatMsgInput::CreateRecordState() {
  if (record_state_) return;
  record_state_ =
      XUI::CreateLayout(0, 0, VoiceRecordIndicator::SIZE.width, VoiceRecordIndicator::SIZE.height);
  record_indicator_.Build(*record_state_, *record_state_);
  record_state_->setVisible(false);
}

void ChatMsgInput::SetIsInputText(bool is_text) {
  // Setting the same mode again must not reach CleanInput, which would wipe a half-typed line.
  if (is_text == is_input_text_) return;
  is_input_text_ = is_text;
  edit_->setVisible(is_text);
  if (record_btn_) record_btn_->setVisible(!is_text);
  CleanInput();
}

bool ChatMsgInput::MayStartRecord() {
  ChatCtrl* ctrl = ChatCtrl::Instance;
  if (ctrl == nullptr || !ctrl->ExamineChannelRule(curr_send_channel_)) return false;
  if (IsPrivate()) {
    Remind("PrivateNotChat");
    return false;
  }
  // Quietly while the channel's cooldown runs, as a text send would be.
  return GetCdTime() <= 0;
}

void ChatMsgInput::SendSoundMsg(const std::string& file_name) {
  ChatCtrl* ctrl = ChatCtrl::Instance;
  if (ctrl == nullptr) return;
  if (IsPrivate()) {
    ctrl->SendPrivateChatMsg(private_role_id_, private_role_name_, file_name, CHAT_CONTENT_TYPE::AUDIO);
  } else {
    // The file name travels as the content, and AUDIO tells it from text. It bypasses
    // MessageToSend, so no links or length are checked here.
    ctrl->SendChannelChat(curr_send_channel_, file_name, CHAT_CONTENT_TYPE::AUDIO);
  }
  SetCdTime();
  if (send_callback_) send_callback_();
}

void ChatMsgInput::ShowRecordState(const VoiceRecorder::Panel& panel) {
  // The recorder can report before CreateRecordState has run; without a panel there is nothing to
  // show.
  if (!record_state_) return;
  record_state_->setVisible(panel.shown);
  record_indicator_.Show(panel);
}

void ChatMsgInput::SetCdTime() {
  if (ChatData::Instance == nullptr) return;
  // Only the world and camp channels get a cooldown; on the others the end time stays as it was,
  // so lines can follow one another at once.
  if (curr_send_channel_ == CHANNEL_TYPE::WORLD || curr_send_channel_ == CHANNEL_TYPE::CAMP) {
    ChatData::Instance->SetChannelCdEndTime(curr_send_channel_, Status.NowTime);
  }
}

}  // namespace ostrel
