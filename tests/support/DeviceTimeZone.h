#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace ostrel::test {

// The device's own time zone, for as long as it lives; a rule needs no zone files.
class DeviceTimeZone {
 public:
  explicit DeviceTimeZone(const char* rule) : saved_(std::getenv("TZ") != nullptr ? std::getenv("TZ") : "") {
    setenv("TZ", rule, 1);
    tzset();
  }
  ~DeviceTimeZone() {
    saved_.empty() ? unsetenv("TZ") : setenv("TZ", saved_.c_str(), 1);
    tzset();
  }

 private:
  std::string saved_;
};

}  // namespace ostrel::test
