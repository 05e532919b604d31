/*
 * Ties SDL's objects and subsystems to the lifetime of C++ objects: the release function is part
 * of the pointer's type, so a handle stores nothing but the pointer.
 */
#pragma once

#include <SDL.h>

#include <memory>

// Owning handles for SDL's objects.
namespace ostrel {

template <auto Release>
struct SdlDeleter {
  void operator()(auto* object) const { Release(object); }
};

template <class Object, auto Release>
using SdlPtr = std::unique_ptr<Object, SdlDeleter<Release>>;

using SdlRenderer = SdlPtr<SDL_Renderer, SDL_DestroyRenderer>;
using SdlSurface = SdlPtr<SDL_Surface, SDL_FreeSurface>;
using SdlTexture = SdlPtr<SDL_Texture, SDL_DestroyTexture>;
using SdlWindow = SdlPtr<SDL_Window, SDL_DestroyWindow>;

// Keeps one of SDL's subsystems (SDL_INIT_VIDEO, SDL_INIT_AUDIO) started.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flag);
  // SDL counts the starts of a subsystem, and a copy would quit once more than was started.
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  ~SdlSubsystem();

  bool IsStarted() const { return flag_ != 0; }

 private:
  Uint32 flag_;
};

}  // namespace ostrel
