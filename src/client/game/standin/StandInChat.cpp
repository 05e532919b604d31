/*
 * Turns chat messages from the server into numbered lines, stores them by channel and shows them
 * on the main screen. OnChannelChat builds the line, and AddChannelLine numbers it, files it
 * through Keep and passes it on. Sending a voice line stores nothing here.
 */
#include "client/game/standin/StandInChat.h"

#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/marry/MarryCtrl.h"
#include "client/protocolcommon/protocol/ChatMessages.h"

namespace ostrel {

StandInChat::StandInChat() {
  RegisterProtocol<SCChannelChatAck>(&StandInChat::OnChannelChat);
}

StandInChat::~StandInChat() = default;

const std::deque<ChatLine>& StandInChat::GetChannelLines(int channel_type) const {
  // One shared empty list lets a channel without lines return a valid reference, and the lookup
  // adds no entry.
  static const std::deque<ChatLine> none;
  const auto found = channels_.find(channel_type);
  return found != channels_.end() ? found->second : none;
}

void StandInChat::SendVoiceChat(int channel_type, const std::string& file_name) {
  CSChatReq{.channel_type = static_cast<uint8_t>(channel_type),
            .content = file_name,
            .content_type = CHAT_CONTENT_TYPE::AUDIO}
      .EncodeAndSend();
}

void StandInChat::OnChannelChat(const SCChannelChatAck& message) {
  AddChannelLine({.channel_type = message.channel_type,
                  .name = message.name,
                  .content = message.content,
                  .vip_grade = message.vip_grade,
                  .is_voice = message.content_type == CHAT_CONTENT_TYPE::AUDIO});
}

void StandInChat::AddChannelLine(ChatLine line) {
  // Numbered before it is stored, so the copies in its own channel and in ALL carry the same id.
  line.id = next_id_++;
  Keep(line.channel_type, line);
  if (line.channel_type != CHANNEL_TYPE::SPEAKER) Keep(CHANNEL_TYPE::ALL, line);
  // Without a main screen the line is still kept; only its display is skipped.
  if (MainuiCtrl::Instance == nullptr) return;
  const AnyValue message(line);
  if (line.channel_type == CHANNEL_TYPE::SPEAKER) MainuiCtrl::Instance->OpenHorn(message);
  MainuiCtrl::Instance->UpdateWorldChatContent(message);
}

void StandInChat::Keep(int channel_type, const ChatLine& line) {
  std::deque<ChatLine>& lines = channels_[channel_type];
  lines.push_back(line);
  while (lines.size() > MAX_CHANNEL_MSG_NUM) lines.pop_front();
}

void StandInChat::OnOpenAlert(int link_type) {
  if (MarryCtrl::Instance != nullptr) MarryCtrl::Instance->OnOpenAlert(link_type);
}

}  // namespace ostrel
