#pragma once

#include "native/desktop/AlertPanel.h"

namespace ostrel {

class Canvas;

// Draws a laid-out dialog over whatever the canvas holds: the screen dimmed, the panel with its frame, the
// title, the message and the buttons.
void DrawAlert(const AlertPanel::Layout& layout, Canvas& canvas);

}  // namespace ostrel
