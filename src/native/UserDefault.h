#pragma once

#include <string>
#include <string_view>

#include "engine/base/Singleton.h"
#include "native/KeyValueFile.h"

namespace ostrel {

// The device's store of small preferences (volumes, the last account); it outlives the process.
class UserDefault : public Singleton<UserDefault> {
 public:
  explicit UserDefault(const std::string& data_path)
      : Singleton(this, "UserDefault"), file_(data_path + "user_default.json") {}

  int getIntegerForKey(std::string_view key, int fallback = 0) const {
    return file_.Get(key).AsInt(fallback);
  }
  void setIntegerForKey(std::string_view key, int value) { file_.Set(key, value); }

  std::string getStringForKey(std::string_view key) const { return file_.Get(key).AsString(); }
  void setStringForKey(std::string_view key, std::string_view value) { file_.Set(key, value); }

 private:
  KeyValueFile file_;
};

}  // namespace ostrel
