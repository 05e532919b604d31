#include "native/desktop/Sdl.h"

// Read by LeakSanitizer. SDL leaves D-Bus running on purpose, since other libraries may still use it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace ostrel {

SdlSubsystem::SdlSubsystem(Uint32 flag) : flag_(SDL_InitSubSystem(flag) == 0 ? flag : 0) {}

SdlSubsystem::~SdlSubsystem() {
  SDL_QuitSubSystem(flag_);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace ostrel
