#pragma once

#include <optional>
#include <string>

namespace ostrel {

// The lines typed into the developer console. They come from the process's own input, never from a socket,
// and reading never blocks.
class ConsoleInput {
 public:
  static constexpr int NONE = -1;

  // The standard input when the setting "dev_console" is on, else NONE.
  static int ConfiguredDescriptor();

  // The descriptor stays the caller's.
  explicit ConsoleInput(int descriptor) : descriptor_(descriptor) {}

  // The next whole line, without its ending.
  std::optional<std::string> NextLine();

 private:
  void ReadAvailable();

  int descriptor_;
  std::string pending_;
};

}  // namespace ostrel
