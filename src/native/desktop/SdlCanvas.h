#pragma once

#include <vector>

#include "engine/render/Canvas.h"
#include "native/desktop/ImageCache.h"
#include "native/desktop/Painter.h"
#include "native/desktop/TextCache.h"
#include "native/desktop/Viewport.h"

namespace ostrel {

// Draws the node tree with an SDL renderer, which like the fonts must outlive it.
class SdlCanvas : public Canvas {
 public:
  struct Stats {
    int draw_calls = 0;        // In the last frame.
    int64_t text_rasters = 0;  // Ever.
    size_t text_bytes = 0;
    size_t image_bytes = 0;
  };

  SdlCanvas(SDL_Renderer& renderer, const Fonts& fonts);

  // Clears the renderer's output and fits a screen of so many points into it.
  void BeginFrame(Size screen);
  void EndFrame();
  // The output's pixels, after EndFrame and before the renderer presents them.
  Pixels ReadFrame() const { return Pixels::Read(renderer_, output_); }

  Stats GetStats() const;

  void DrawImage(const Texture& texture, std::span<const Vertex> fan, const Paint& paint) override;
  void DrawShape(std::span<const Vec2> fan, const Paint& paint) override;
  void DrawText(std::string_view line, const TextStyle& style, const Affine& transform,
                const Paint& paint) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  void BeginStencil() override;
  void BeginMasked(bool inverted, double alpha_threshold) override;
  void EndMasked() override;

 private:
  // SDL has no stencil buffer. Masked nodes are therefore drawn as any other, and then the pixels that they
  // should have left alone are put back. Only the box around the stencil is ever read back for that.
  struct Mask {
    SDL_Texture* outer_target = nullptr;
    SDL_Rect area{};
    SDL_Rect outer_bounds{};  // What had been drawn before the stencil, which the bounds take in again.
    Upload cover;             // What was in the area, transparent where the masked nodes show.
    // Within another stencil, whose alpha a cover would make opaque: what was in the area, with alpha, and
    // where the masked nodes show, to be put together after them.
    Pixels before;
    std::vector<bool> shows;
  };

  void PutBackWithAlpha(const Mask& mask);
  void PushPixelClip(SDL_Rect rect);
  void ApplyClip();
  SDL_Texture* GetStencilTarget();

  SDL_Renderer& renderer_;
  Painter painter_;
  ImageCache images_;
  TextCache texts_;
  SDL_Rect output_{};
  Viewport viewport_;
  std::vector<SDL_Rect> clips_;
  std::vector<Mask> masks_;
  std::vector<SdlTexture> stencil_targets_;  // One for each depth of masks, as large as the output.
  std::vector<Vertex> fan_;                  // Scratch.
  int draw_calls_ = 0;
};

}  // namespace ostrel
