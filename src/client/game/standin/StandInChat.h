#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "client/config/ChatFilter.h"
#include "client/game/common/BaseController.h"
#include "client/ports/ChatPort.h"

namespace ostrel {

struct SCChannelChatAck;

// Holds the place of the chat controller with the little that the main screen needs: it keeps the lines of
// each channel (at most MAX_CHANNEL_MSG_NUM, oldest dropped; the combined channel takes all but the horn's),
// hands every new line to the main screen's chat strip and every horn line to its banner, and says the
// strip's voice messages. The word filter belongs to the chat too, and role creation needs it.
class StandInChat : public BaseController, public ChatPort {
 public:
  static constexpr size_t MAX_CHANNEL_MSG_NUM = 100;

  StandInChat();
  ~StandInChat() override;

  const std::deque<ChatLine>& GetChannelLines(int channel_type) const override;
  // Sends CSChatReq with the file name as a voice line.
  void SendVoiceChat(int channel_type, const std::string& file_name) override;
  // The marriage links' confirmations belong to the marriage.
  void OnOpenAlert(int link_type) override;
  // Keeps the line and tells the main screen.
  void AddChannelLine(ChatLine line);

 private:
  void OnChannelChat(const SCChannelChatAck& message);
  void Keep(int channel_type, const ChatLine& line);

  ChatFilter filter_;
  std::map<int, std::deque<ChatLine>> channels_;
  uint64_t next_id_ = 1;
  ChatPort::Binding binding_{*this};
};

}  // namespace ostrel
