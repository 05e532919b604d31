#pragma once

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

// The tutorial's progress, kept per role in the store: CSGetGuideInfo operation 0 is answered with
// SCGuideInfoMsg (the saved guide in the low 16 bits, the next-function preview above them), operation 1
// saves the guide (flag 0) or the preview (flag 1); a value outside 16 bits is logged and dropped.
//   game/guide/open {role, guide_id}  SCGuideOpenByServer starts that guide
//   game/guide/state {role}           -> {guide_id, preview_id}
void AddGuideHandlers(Game& game, ControlRegistry& control);

}  // namespace ostrel::testserver
