#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// The framing of a game connection, the same at both ends: a 4-byte length of what follows, the 2-byte
// message type, then the fields, all little-endian. One object cuts one incoming stream into messages.
class MsgHandler {
 public:
  static constexpr size_t MAX_FRAME_SIZE = 1 << 20;

  struct Message {
    uint16_t msg_type = 0;
    std::string_view body;
  };

  // Appends one frame to `stream`. False, and nothing appended, when the message is too large for a frame.
  static bool WriteFrame(std::string& stream, uint16_t msg_type, std::string_view body);

  // Takes the next bytes of the stream. The bodies answered so far end their life here.
  void Feed(std::string_view bytes);

  // The next message that has arrived whole. Inline, as it runs once a message.
  std::optional<Message> Next() {
    uint32_t length = 0;
    if (broken_ || PendingSize() < sizeof length) return std::nullopt;
    const char* frame = stream_.data() + position_;
    std::memcpy(&length, frame, sizeof length);
    uint16_t msg_type = 0;
    if (length < sizeof msg_type || length > MAX_FRAME_SIZE) {
      Break(length);
      return std::nullopt;
    }
    if (PendingSize() < sizeof length + length) return std::nullopt;
    std::memcpy(&msg_type, frame + sizeof length, sizeof msg_type);
    position_ += sizeof length + length;
    return Message{msg_type,
                   std::string_view(frame + sizeof length + sizeof msg_type, length - sizeof msg_type)};
  }

  // True once a frame gave an impossible length: nothing after it can be read, so the connection must close.
  bool IsBroken() const { return broken_; }

  // The bytes that have arrived and belong to no message answered so far.
  size_t PendingSize() const { return stream_.size() - position_; }

 private:
  // Logs the impossible length and refuses the rest of the stream.
  void Break(uint32_t length);

  std::string stream_;
  size_t position_ = 0;
  bool broken_ = false;
};

}  // namespace ostrel
