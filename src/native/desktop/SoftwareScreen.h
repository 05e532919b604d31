#pragma once

#include "native/desktop/Fonts.h"
#include "native/desktop/SdlCanvas.h"

namespace ostrel {

class Director;

// The desktop's renderer on a picture in memory. It needs no display.
class SoftwareScreen {
 public:
  SoftwareScreen(int width, int height);

  // Draws one frame of the director's scene.
  void Draw(const Director& director);

  SdlCanvas& GetCanvas() { return canvas_; }
  SDL_Renderer& GetRenderer() { return *renderer_; }

 private:
  SdlSurface surface_;
  SdlRenderer renderer_;
  Fonts fonts_;
  SdlCanvas canvas_;
};

}  // namespace ostrel
