#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace ostrel::testserver {

// Stand-ins for the map pictures of every scene, painted when they are first asked for.
class ScenePictures {
 public:
  // Nothing for a key that is not a JPEG file of a picture set.
  std::optional<std::string> Find(const std::string& key);

 private:
  std::map<uint32_t, std::string> by_colour_;  // All pictures of a set look alike.
};

}  // namespace ostrel::testserver
