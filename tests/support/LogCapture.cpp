/*
 * Swaps itself in as the log sink and keeps each line in a list, which the queries search under
 * the same lock that the sink takes when it adds one.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <iterator>

namespace ostrel::test {

LogCapture::LogCapture()
    : previous_(SetLogSink([this](LogLevel, std::string_view line) {
        const std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
      })) {}

LogCapture::~LogCapture() {
  // Each capture puts back the sink it found, so nested captures must end in reverse order.
  SetLogSink(std::move(previous_));
}

void LogCapture::Clear() {
  const std::lock_guard lock(mutex_);
  lines_.clear();
}

std::vector<std::string> LogCapture::Errors() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> errors;
  std::ranges::copy_if(lines_, std::back_inserter(errors),
                       [](const std::string& line) { return line.starts_with("[Error]"); });
  return errors;
}

int LogCapture::Count(std::string_view text) const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(std::ranges::count_if(
      lines_, [text](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace ostrel::test
