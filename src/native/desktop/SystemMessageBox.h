#pragma once

#include "native/PlatformAdapter.h"
#include "native/desktop/Sdl.h"

namespace ostrel {

// Asks with the system's message box, which blocks until it is answered: only for when there is no game
// window to show the dialog in. A dialog that is not cancelable is asked again when the box is closed.
// Answers PlatformAdapter::POSITIVE or NEGATIVE; a box that cannot be shown is logged and counts as declined.
const char* AskInMessageBox(const AlertFormat& format, SDL_Window* parent);

}  // namespace ostrel
