/*
 * Opens a window with its renderer and draws the frames on one canvas. Open creates the SDL
 * objects and hands them to the constructor; after that Draw fills a frame and Present shows and
 * counts it. Draw also renews the viewport, so ToScreen and ToWindow go by the window size of the
 * last frame drawn.
 */
#include "native/desktop/DesktopWindow.h"

#include "engine/Director.h"
#include "engine/base/Log.h"
#include "native/desktop/AlertDrawing.h"

namespace ostrel {
namespace {

constexpr int MIN_SIZE_DIVISOR = 4;
constexpr double MS_PER_SECOND = 1000;
constexpr double STATS_FONT_SIZE = 12;
constexpr Vec2 STATS_POSITION{4, 2};
constexpr int STATS_OPACITY = 160;

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, Size size) {
  const int width = SnapToPixel(size.width);
  const int height = SnapToPixel(size.height);
  SdlWindow window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  SdlRenderer renderer;
  // The software renderer is tried only when the first choice gave none. Without a window neither
  // is tried, so the error logged is the window's own.
  for (const Uint32 flags : {SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_SOFTWARE}) {
    if (window && !renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, flags));
  }
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer.get(), &info) != 0) {
    Log("cannot open the window:", SDL_GetError());
    return nullptr;
  }
  Log(fmt::format("window {} x {} on {}, drawn by {}", width, height, SDL_GetCurrentVideoDriver(),
                  info.name));
  SDL_SetWindowMinimumSize(window.get(), width / MIN_SIZE_DIVISOR, height / MIN_SIZE_DIVISOR);
  return std::make_unique<DesktopWindow>(std::move(window), std::move(renderer));
}

// Members are built in the order of their declaration and destroyed in reverse, so the renderer
// and the fonts exist before the canvas made from them and go after it.
DesktopWindow::DesktopWindow(SdlWindow window, SdlRenderer renderer)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      canvas_(std::in_place, *renderer_, fonts_) {}

void DesktopWindow::Draw(const Director& director, const AlertPanel& alerts) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  viewport_ = Viewport::Fit(director.getWinSize(), {width, height});

  canvas_->BeginFrame(director.getWinSize());
  director.Draw(*canvas_);
  if (director.isDisplayStats()) DrawStats();
  if (alerts.HasDialog()) DrawAlert(alerts.Lay(director.getWinSize()), *canvas_);
  canvas_->EndFrame();
}

void DesktopWindow::Present() {
  SDL_RenderPresent(renderer_.get());
  ++stats_frames_;
}

void DesktopWindow::DrawStats() {
  const Uint64 now_ms = SDL_GetTicks64();
  // Divides by the time that really passed: 90 frames in 1500 ms make 60 fps. The text then stays
  // until another second is over, and is empty during the first.
  if (const double seconds = (now_ms - stats_since_ms_) / MS_PER_SECOND; seconds >= 1) {
    stats_ = fmt::format("{:.0f} fps, {} draws", stats_frames_ / seconds, canvas_->GetStats().draw_calls);
    stats_since_ms_ = now_ms;
    stats_frames_ = 0;
  }
  canvas_->DrawText(stats_, {.font_size = STATS_FONT_SIZE, .outline = TextOutline{}},
                    Affine::Translation(STATS_POSITION), {{Color3B{}, STATS_OPACITY}});
}

}  // namespace ostrel
