#include "engine/base/MsgHandler.h"

#include <cstring>

#include "engine/base/Log.h"

namespace ostrel {

bool MsgHandler::WriteFrame(std::string& stream, uint16_t msg_type, std::string_view body) {
  if (sizeof msg_type + body.size() > MAX_FRAME_SIZE) {
    ErrorLog(fmt::format("message {} is too large to send: {} bytes", msg_type, body.size()));
    return false;
  }
  const auto length = static_cast<uint32_t>(sizeof msg_type + body.size());
  stream.append(reinterpret_cast<const char*>(&length), sizeof length);
  stream.append(reinterpret_cast<const char*>(&msg_type), sizeof msg_type);
  stream.append(body);
  return true;
}

void MsgHandler::Feed(std::string_view bytes) {
  if (broken_) return;
  stream_.erase(0, position_);
  position_ = 0;
  stream_.append(bytes);
}

std::optional<MsgHandler::Message> MsgHandler::Next() {
  uint32_t length = 0;
  if (broken_ || PendingSize() < sizeof length) return std::nullopt;
  const char* frame = stream_.data() + position_;
  std::memcpy(&length, frame, sizeof length);

  Message message;
  if (length < sizeof message.msg_type || length > MAX_FRAME_SIZE) {
    ErrorLog(fmt::format("impossible frame length {} on a game connection", length));
    broken_ = true;
    return std::nullopt;
  }
  if (PendingSize() < sizeof length + length) return std::nullopt;

  std::memcpy(&message.msg_type, frame + sizeof length, sizeof message.msg_type);
  message.body = std::string_view(frame + sizeof length, length).substr(sizeof message.msg_type);
  position_ += sizeof length + length;
  return message;
}

}  // namespace ostrel
