#pragma once

#include <map>
#include <string>
#include <vector>

#include "native/LocalChannelBinder.h"

namespace ostrel {

// A device bridge that keeps the calls it gets and gives the answers it was told to give; a call without one
// is the local machine's. Its album and camera (AvatarPhotos.h) "pick" at once: they write the two packaged
// pictures `photo_big` and `photo_small` as the pair and report it in the next frame.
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
  std::string photo_big = "res/xui/painting/happyact1.jpg";
  std::string photo_small = "res/xui/painting/happyact2.jpg";

 protected:
  std::string CallDevice(const std::string& name, const std::string& first,
                         const std::string& second) override;

 private:
  std::string PickPhoto();
};

}  // namespace ostrel
