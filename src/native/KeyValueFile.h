#pragma once

#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace ostrel {

// A few small values kept as one JSON object on disk, rewritten atomically at every change.
class KeyValueFile {
 public:
  // A damaged file is logged and set aside as `path`.bad rather than overwritten.
  explicit KeyValueFile(std::string path);

  Json Get(std::string_view key) const { return values_[key]; }

  // False when the value could not be written; it then holds for this run only.
  bool Set(std::string_view key, const Json& value);

 private:
  std::string path_;
  Json values_;
};

}  // namespace ostrel
