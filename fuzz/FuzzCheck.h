#pragma once

// What the fuzz targets share: a broken invariant stops the run with its reason, and the log stays quiet,
// since the readers log every bad input they meet.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"

namespace ostrel::fuzz {

// Aborts, which libFuzzer reports with the input that did it, unless the invariant holds.
inline void Require(bool holds, std::string_view fault) {
  if (holds) return;
  std::fprintf(stderr, "%.*s\n", static_cast<int>(fault.size()), fault.data());
  std::abort();
}

inline void SilenceLog() {
  SetLogSink([](LogLevel, std::string_view) {});
}

}  // namespace ostrel::fuzz
