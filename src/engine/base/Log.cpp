/*
 * Gives each message its tag and hands the line to the installed sink, or else to the default
 * output, which splits it between an open log file and standard output. Untagged lines may wait in
 * the thread's batch, while the file pointer is atomic and shared by all threads.
 */
#include "engine/base/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/base/LogFile.h"

namespace ostrel {
namespace {

constexpr int MAX_TRACE_FRAMES = 24;

// Built on first use, so that code logging during static initialisation finds a constructed sink.
LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

std::string FrameName(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) return fmt::format("{}", address);
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, nullptr), &std::free);
  // Demangling answers null for a plain C name such as main, which is then shown as it stands.
  return name ? name.get() : info.dli_sname;
}

thread_local LogBatch* current_batch = nullptr;
std::atomic<std::FILE*> log_file = nullptr;

void Print(std::string_view text, std::FILE* to = stdout) {
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

// The whole form of a line: a tagged one comes after the stack trace.
std::string Traced(LogLevel level, std::string_view line) {
  return level == LogLevel::INFO ? fmt::format("{}\n", line) : fmt::format("{}\n\t{}\n", StackTrace(), line);
}

void PrintLine(LogLevel level, std::string_view line) {
  std::FILE* const file = log_file.load();
  if (file != nullptr) Print(Traced(level, line), file);
  // With a file open, a debug line ends here; without one it goes on to standard output with its
  // trace.
  if (file != nullptr && level == LogLevel::DEBUG) return;
  if (level == LogLevel::INFO && current_batch != nullptr) {
    current_batch->Keep(line);
    current_batch->Keep("\n");
    return;
  }
  // Kept lines go out first, so that the output stays in the order of logging.
  if (current_batch != nullptr) current_batch->Write();
  Print(file != nullptr ? fmt::format("{}\n", line) : Traced(level, line));
}

}  // namespace

LogBatch::LogBatch() : is_outermost_(current_batch == nullptr) {
  if (is_outermost_) current_batch = this;
}

LogBatch::~LogBatch() {
  if (!is_outermost_) return;
  Write();
  current_batch = nullptr;
}

// An inner batch keeps nothing itself and passes the call to the outermost one.
void LogBatch::Write() {
  if (!is_outermost_) return current_batch->Write();
  if (kept_.empty()) return;
  Print(kept_);
  kept_.clear();
}

std::unique_ptr<LogFile> LogFile::Open(const std::string& path) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  std::FILE* const file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    ErrorLog("cannot write the log file", path, std::strerror(errno));
    return nullptr;
  }
  // The new object remembers the file it displaces and its destructor puts that back, so nested
  // files must close in reverse order.
  return std::unique_ptr<LogFile>(new LogFile(file, log_file.exchange(file)));
}

LogFile::~LogFile() {
  // Restored before closing, so that later lines do not pick up a closed file.
  log_file.store(previous_);
  std::fclose(file_);
}

LogSink SetLogSink(LogSink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

std::string StackTrace() {
  void* frames[MAX_TRACE_FRAMES];
  const int count = backtrace(frames, MAX_TRACE_FRAMES);
  std::string trace = "stack traceback:";
  // Frame 0 is StackTrace itself.
  for (int i = 1; i < count; ++i) trace += "\n\t" + FrameName(frames[i]);
  return trace;
}

void WriteLog(LogLevel level, std::string_view text) {
  std::string line = level == LogLevel::ERROR ? "[Error]\t" : level == LogLevel::DEBUG ? "[Debug]\t" : "";
  line += text;
  if (const LogSink& sink = CurrentSink()) {
    sink(level, line);
  } else {
    PrintLine(level, line);
  }
}

}  // namespace ostrel
