#pragma once

#include <string>
#include <vector>

#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"
#include "support/Touches.h"

namespace ostrel::test {

// The images and then the playing animations that show below `root`, back to front and by their bare names:
// "cell_100", "effect_ui_42".
inline std::vector<std::string> VisiblePictures(const Node& root) {
  std::vector<std::string> names;
  for (const auto& image : FindAll<XImage>(&root)) {
    const std::string path = image->getTexturePath();
    const std::string file = path.substr(path.rfind('/') + 1);
    names.push_back(file.substr(0, file.rfind('.')));
  }
  for (const auto& animation : FindAll<AnimateSprite>(&root)) {
    if (animation->isPlaying()) names.push_back(animation->getAnimateName());
  }
  return names;
}

}  // namespace ostrel::test
