/*
 * Writes frames and stores incoming bytes for Next to cut up.
 */
#include "engine/base/MsgHandler.h"

#include <cstring>

#include "engine/base/Log.h"

namespace ostrel {

bool MsgHandler::WriteFrame(std::string& stream, uint16_t msg_type, std::string_view body) {
  // The limit counts the type but not the length field, so a body may have at most 1048576 - 2 =
  // 1048574 bytes.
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
  // Consumed bytes go only now, because the bodies that Next answered point into this buffer.
  stream_.erase(0, position_);
  position_ = 0;
  stream_.append(bytes);
}

void MsgHandler::Break(uint32_t length) {
  ErrorLog(fmt::format("impossible frame length {} on a game connection", length));
  broken_ = true;
}

}  // namespace ostrel
