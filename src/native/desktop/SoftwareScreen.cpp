/*
 * Draws a director's scene through SdlCanvas into a surface in memory, one whole frame for each
 * call to Draw.
 */
#include "native/desktop/SoftwareScreen.h"

#include <stdexcept>

#include "engine/Director.h"

namespace ostrel {
namespace {

SdlRenderer RendererOn(SDL_Surface* surface) {
  SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface));
  if (!renderer) throw std::runtime_error(SDL_GetError());
  return renderer;
}

}  // namespace

// The members are built in the order of their declaration and destroyed in reverse, so the surface
// outlives its renderer, and the renderer and fonts outlive the canvas.
SoftwareScreen::SoftwareScreen(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, SDL_PIXELFORMAT_XRGB8888)),
      renderer_(RendererOn(surface_.get())),
      canvas_(*renderer_, fonts_) {}

void SoftwareScreen::Draw(const Director& director) {
  canvas_.BeginFrame(director.getWinSize());
  director.Draw(canvas_);
  canvas_.EndFrame();
}

}  // namespace ostrel
