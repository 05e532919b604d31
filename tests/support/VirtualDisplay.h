#pragma once

#include <string>

#include "support/ChildProcess.h"
#include "support/ScopedVariable.h"

namespace ostrel::test {

// An X server on a free display, which the test itself and the programs that it starts then use, with SDL's
// drivers that need no graphics card and play no sound.
class VirtualDisplay {
 public:
  VirtualDisplay();

 private:
  // The server prints it on a line of its own once it accepts clients.
  std::string AwaitNumber() const;

  ChildProcess server_;
  ScopedVariable display_;
  ScopedVariable driver_{"SDL_VIDEODRIVER", "x11"};
  ScopedVariable audio_{"SDL_AUDIODRIVER", "dummy"};
  // Mesa's software OpenGL is slow to start, and leaks.
  ScopedVariable renderer_{"SDL_RENDER_DRIVER", "software"};
  ScopedVariable framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
};

}  // namespace ostrel::test
