/*
 * Turns a stream of bytes into trimmed lines without waiting: NextLine serves whole lines from
 * pending_ and reads, at most once a call, only when none is left there.
 */
#include "native/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Text.h"
#include "native/Settings.h"

namespace ostrel {
namespace {

constexpr size_t READ_SIZE = 4096;
constexpr size_t MAX_LINE = 64 << 10;

}  // namespace

int ConsoleInput::ConfiguredDescriptor() {
  const Json setting = Settings::Get(Settings::DEV_CONSOLE);
  return setting.AsBool() || setting.AsInt() != 0 ? STDIN_FILENO : NONE;
}

std::optional<std::string> ConsoleInput::NextLine() {
  if (pending_.find('\n') == std::string::npos) ReadAvailable();
  const size_t end = pending_.find('\n');
  if (end == std::string::npos) return std::nullopt;
  std::string line(TrimText(std::string_view(pending_).substr(0, end)));
  pending_.erase(0, end + 1);
  return line;
}

void ConsoleInput::ReadAvailable() {
  pollfd input{.fd = descriptor_, .events = POLLIN, .revents = 0};
  if (descriptor_ == NONE || poll(&input, 1, 0) <= 0) return;
  // NextLine reads only when the buffer has no newline, so what is dropped here is the start of
  // one overlong line.
  if (pending_.size() > MAX_LINE) pending_.clear();
  char buffer[READ_SIZE];
  const ssize_t count = read(descriptor_, buffer, sizeof buffer);
  if (count > 0) {
    pending_.append(buffer, static_cast<size_t>(count));
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    descriptor_ = NONE;
    // The last line of an ended input may lack its newline; adding one lets NextLine hand it out.
    if (!pending_.empty()) pending_ += '\n';
  }
}

}  // namespace ostrel
