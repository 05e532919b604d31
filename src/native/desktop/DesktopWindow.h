#pragma once

#include <optional>
#include <string>

#include "native/desktop/Fonts.h"
#include "native/desktop/SdlCanvas.h"

namespace ostrel {

class AlertPanel;
class Director;

// The resizable window, on the graphics card when there is one. SDL's video must be started.
class DesktopWindow {
 public:
  // Null, with the reason logged, when the system gives no window.
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, Size size);
  DesktopWindow(SdlWindow window, SdlRenderer renderer);

  // Draws the scene, over it the frame statistics when the director displays them, and over everything the
  // dialog that waits for an answer.
  void Draw(const Director& director, const AlertPanel& alerts);
  // Both follow Draw; what has been presented can no longer be read.
  Pixels ReadFrame() const { return canvas_->ReadFrame(); }
  void Present();
  // For when the graphics driver has lost the textures.
  void ForgetTextures() { canvas_.emplace(*renderer_, fonts_); }

  // Between the window's coordinates, in which the mouse moves, and design points.
  Vec2 ToScreen(int x, int y) const { return viewport_.ToScreen({x, y}); }
  SDL_Rect ToWindow(const Rect& rect) const { return viewport_.ToPixels(rect); }

  SDL_Window* GetHandle() const { return window_.get(); }
  bool IsMinimized() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0; }

 private:
  void DrawStats();

  SdlWindow window_;
  SdlRenderer renderer_;
  Fonts fonts_;
  std::optional<SdlCanvas> canvas_;
  Viewport viewport_;  // Not the canvas's: on a dense display one unit of the window is several pixels.
  std::string stats_;
  Uint64 stats_since_ms_ = SDL_GetTicks64();
  int stats_frames_ = 0;
};

}  // namespace ostrel
