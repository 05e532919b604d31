// Linked into every benchmark program: the log goes to standard error, so that standard output holds the
// benchmark's figures alone (`--benchmark_format=json` is then one JSON document a tool can read).

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace {

const bool LOG_TO_STANDARD_ERROR = [] {
  ostrel::SetLogSink([](ostrel::LogLevel level, std::string_view line) {
    std::string text = level == ostrel::LogLevel::INFO ? std::string(line) : ostrel::StackTrace() + "\n\t";
    if (level != ostrel::LogLevel::INFO) text += line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
  });
  return true;
}();

}  // namespace
