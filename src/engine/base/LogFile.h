#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace ostrel {

// While one is open, the default log output gives its file every line, a tagged one after the stack trace,
// and standard output only what a person at a terminal reads: the untagged lines, and each error on one line
// without its trace. Debug lines and traces are in the file alone. A program opens it before its threads
// start and lets it go after they have ended; one opened while another is open takes over until it closes.
// A sink set by SetLogSink still gets every line instead.
class LogFile {
 public:
  // Starts the file empty, making its folders. Null, and an error line, when it cannot be written.
  static std::unique_ptr<LogFile> Open(const std::string& path);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

 private:
  LogFile(std::FILE* file, std::FILE* previous) : file_(file), previous_(previous) {}

  std::FILE* file_;
  std::FILE* previous_;
};

}  // namespace ostrel
