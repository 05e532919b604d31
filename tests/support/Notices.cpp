/*
 * Fires two events through the notice controller on construction, and reads notices from the node
 * tree rather than from the controller.
 */
#include "support/Notices.h"

#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "engine/widgets/XRichText.h"
#include "support/Touches.h"

namespace ostrel::test {

Notices::Notices() {
  ctrl_.Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  ctrl_.Fire(SceneEventType::SCENE_LOADING_STATE_QUIT);
}

std::vector<std::string> Notices::Shown() const {
  std::vector<std::string> texts;
  for (const auto& text : FindAll<XRichText>()) {
    // Climbs to the ancestor directly below the UI root, whose z-order names the layer; a text
    // outside that tree ends at null.
    const Node* top = text.get();
    while (top != nullptr && top->getParent() != HandleRenderUnit->GetUiRoot().get()) top = top->getParent();
    if (top != nullptr && top->getLocalZOrder() == COMMON_CONSTS::ZORDER_SYSTEM_HINT)
      texts.push_back(text->getString());
  }
  return texts;
}

}  // namespace ostrel::test
