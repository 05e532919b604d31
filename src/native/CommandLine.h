#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "native/Host.h"

namespace ostrel {

// The options of the `ostrel` program.
struct CommandLine {
  static constexpr std::string_view USAGE =
      "usage: ostrel [--headless] [--frames N] [--platform windows|mac|android|iphone|ipad]\n"
      "              [--data-path DIR] [--settings FILE] [--screenshot FILE] [--log FILE] [--help]\n"
      "The whole log, with the debug lines and the stack traces, goes to the --log file, by default\n"
      "ostrel.log in the data folder; the terminal shows the events and each error on one line.";

  // Nothing, and a log line that says why, for arguments that cannot be followed.
  static std::optional<CommandLine> Parse(const std::vector<std::string_view>& args);

  bool help = false;  // Asked for the usage, and nothing else is read.
  bool headless = false;
  std::optional<int64_t> frames;  // Stop after so many.
  std::string screenshot;         // A PNG file for the window's last frame.
  std::string log_file;
  HostOptions host;
};

}  // namespace ostrel
