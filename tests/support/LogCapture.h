#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace ostrel::test {

// Collects the log, instead of printing it, for as long as it lives. Any thread may log into it; `Lines` is
// for reading once the threads that log are quiet.
class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string> Errors() const;

  // The number of lines that hold `text`.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }

  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace ostrel::test
