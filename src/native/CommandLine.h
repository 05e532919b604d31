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
      "usage: ostrel [--headless] [--frames N] [--platform windows|mac|android|iphone|ipad] "
      "[--data-path DIR] [--settings FILE] [--screenshot FILE]";

  // Nothing, and a log line that says why, for arguments that cannot be followed.
  static std::optional<CommandLine> Parse(const std::vector<std::string_view>& args);

  bool headless = false;
  std::optional<int64_t> frames;  // Stop after so many.
  std::string screenshot;         // A PNG file for the window's last frame.
  HostOptions host;
};

}  // namespace ostrel
