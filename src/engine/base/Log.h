#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace ostrel {

enum class LogLevel { INFO, DEBUG, ERROR };

// Receives each log line. DEBUG and ERROR lines start with their tag ("[Error]") and a tab.
using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Replaces the sink and answers the previous one. An empty sink stands for the default, which prints to
// standard output and puts the stack trace before a tagged line.
LogSink SetLogSink(LogSink sink);

// The caller's stack, one frame per line.
std::string StackTrace();

void WriteLog(LogLevel level, std::string_view text);

// While one lives, the lines that this thread prints to standard output are kept and written together, in
// one write, when `Write` is called or it ends: a server's turn of a hundred requests costs one system call
// rather than a hundred. A tagged line goes out at once, after those kept before it. Lines that go to a sink
// set by SetLogSink are not kept. One made while another lives on the thread is that one.
class LogBatch {
 public:
  LogBatch();
  LogBatch(const LogBatch&) = delete;
  LogBatch& operator=(const LogBatch&) = delete;
  ~LogBatch();

  void Write();
  void Keep(std::string_view text) { kept_ += text; }

 private:
  std::string kept_;
  bool is_outermost_;
};

template <class First, class... Rest>
std::string JoinWithTabs(const First& first, const Rest&... rest) {
  std::string text = fmt::format("{}", first);
  ((text += fmt::format("\t{}", rest)), ...);
  return text;
}

// An ordinary event. Like the functions below, it writes its arguments separated by tabs.
template <class... Args>
void Log(const Args&... args) {
  WriteLog(LogLevel::INFO, JoinWithTabs(args...));
}

// A trace that is switched off.
template <class... Args>
void LogT(const Args&...) {}

// A developer's trace.
template <class... Args>
void DebugLog(const Args&... args) {
  WriteLog(LogLevel::DEBUG, JoinWithTabs(args...));
}

// A fault of the program or of its data.
template <class... Args>
void ErrorLog(const Args&... args) {
  WriteLog(LogLevel::ERROR, JoinWithTabs(args...));
}

}  // namespace ostrel
