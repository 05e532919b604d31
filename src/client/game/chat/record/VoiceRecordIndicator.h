#pragma once

#include <memory>
#include <vector>

#include "client/game/chat/record/VoiceRecorder.h"
#include "engine/Geometry.h"

namespace ostrel {

class Node;
class XImage;
class XText;

// What a recording panel shows while the record button is held: its background, four level bars of growing
// width, the release-or-slide tips and the seconds left in parentheses. Its owner places the panel and shows
// or hides it.
class VoiceRecordIndicator {
 public:
  static constexpr Size SIZE{200, 120};

  // Adds the pictures to `pictures` and the texts to `texts`: one node, or a text layer above the pictures'.
  void Build(Node& pictures, Node& texts);
  // The bars lit and the seconds left of the recorder's panel.
  void Show(const VoiceRecorder::Panel& panel);

  XText* GetCountdown() const { return countdown_.get(); }

 private:
  std::vector<std::shared_ptr<XImage>> bars_;
  std::shared_ptr<XText> countdown_;
};

}  // namespace ostrel
