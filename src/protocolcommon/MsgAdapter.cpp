#include "protocolcommon/MsgAdapter.h"

#include <algorithm>

#include "engine/base/MsgHandler.h"

namespace ostrel {

void MsgAdapter::Fail() {
  failed_ = true;
  input_ = {};
}

void MsgAdapter::StrN(std::string& text, size_t size) {
  if (!IsReading()) {
    const size_t end = output_->size() + size;
    output_->append(text, 0, size).resize(end);
    return;
  }
  if (size > BytesLeft()) Fail();
  const std::string_view bytes = input_.substr(0, size);
  text = bytes.substr(0, bytes.find('\0'));
  input_.remove_prefix(bytes.size());
}

size_t MsgAdapter::CheckedCount(int64_t count) {
  if (count <= 0) return 0;
  if (static_cast<size_t>(count) <= (IsReading() ? BytesLeft() : MsgHandler::MAX_FRAME_SIZE)) return count;
  Fail();
  return 0;
}

void MsgAdapter::Field(std::string& text) {
  const size_t size = Count<uint16_t>(*this, text);
  if (!IsReading()) {
    output_->append(text);
    return;
  }
  if (size > BytesLeft()) Fail();
  const std::string_view bytes = input_.substr(0, size);
  // Into the text's own room where it fits: a text decoded over one as long, as a pooled message's mostly is,
  // costs one copy of its bytes.
  if (bytes.size() <= text.capacity()) {
    text.resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), text.begin());
  } else {
    text.assign(bytes);
  }
  input_.remove_prefix(bytes.size());
}

void MsgAdapter::WriteOrFail(void* number, size_t size) {
  if (IsReading()) {
    std::memset(number, 0, size);
    Fail();
  } else {
    output_->append(static_cast<const char*>(number), size);
  }
}

}  // namespace ostrel
