#pragma once

#include <cstddef>
#include <cstdint>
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

  // The next message that has arrived whole.
  std::optional<Message> Next();

  // True once a frame gave an impossible length: nothing after it can be read, so the connection must close.
  bool IsBroken() const { return broken_; }

  // The bytes that have arrived and belong to no message answered so far.
  size_t PendingSize() const { return stream_.size() - position_; }

 private:
  std::string stream_;
  size_t position_ = 0;
  bool broken_ = false;
};

}  // namespace ostrel
