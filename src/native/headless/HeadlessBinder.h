#pragma once

#include <map>
#include <string>
#include <vector>

#include "native/LocalChannelBinder.h"

namespace ostrel {

// A device bridge that keeps the calls it gets and gives the answers it was told to give; a call without one
// is the local machine's.
class HeadlessBinder : public LocalChannelBinder {
 public:
  struct Call {
    std::string name;
    std::string first;
    std::string second;

    bool operator==(const Call&) const = default;
  };

  using LocalChannelBinder::LocalChannelBinder;

  std::vector<Call> calls;
  std::map<std::string, std::string> answers;  // By call name.

 protected:
  std::string CallDevice(const std::string& name, const std::string& first,
                         const std::string& second) override {
    calls.push_back({name, first, second});
    std::string local = LocalChannelBinder::CallDevice(name, first, second);
    const auto answer = answers.find(name);
    return answer == answers.end() ? local : answer->second;
  }
};

}  // namespace ostrel
