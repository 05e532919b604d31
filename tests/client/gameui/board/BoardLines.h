#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/game/common/Colors.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"

namespace ostrel::test {

// What a board line holds, element by element: a text with its colour ("Aldo ffffff"), a picture by its file
// ("image vip_sign"), an animation by its name ("effect effect_ui_913").
inline std::vector<std::string> LineContent(const XRichText& line) {
  std::vector<std::string> content;
  for (const XRichElement& element : line.getElements()) {
    if (const auto* text = std::get_if<XRichElementText>(&element)) {
      content.push_back(text->text + " " + C3b2Str(text->color));
      continue;
    }
    const NodePtr& node = std::get<XRichElementCustom>(element).node;
    if (const auto image = std::dynamic_pointer_cast<XImage>(node)) {
      const std::string path = image->getTexturePath();
      const std::string file = path.substr(path.rfind('/') + 1);
      content.push_back("image " + file.substr(0, file.rfind('.')));
    } else if (node && node->getChildrenCount() == 1) {
      const auto sprite = std::dynamic_pointer_cast<AnimateSprite>(node->getChildren().front());
      content.push_back("effect " + (sprite ? sprite->getAnimateName() : std::string("?")));
    } else {
      content.push_back("node");
    }
  }
  return content;
}

}  // namespace ostrel::test
