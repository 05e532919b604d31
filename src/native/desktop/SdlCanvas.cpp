/*
 * Turns the drawing calls of a node tree, given in points, into fans of pixels for the painter.
 * BeginFrame fits the viewport and sets the lowest clips, the draw calls come next, and EndFrame
 * sends what waits before the caches end their frame. Clips form a stack whose top is the one in
 * force. A mask goes through BeginStencil, BeginMasked and EndMasked in that order, and each of
 * them flushes or changes the painter's state, so the calls must nest properly.
 */
#include "native/desktop/SdlCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/resources/SpriteFrame.h"

namespace ostrel {
namespace {

// Text is rasterised at its node's scale, rounded to these steps so that a zoom needs few rasters.
constexpr double TEXT_SCALE_STEPS = 20;
constexpr double MAX_TEXT_SCALE = 4;

// The whole of an upload, with each corner where `place` puts that texel.
std::array<Vertex, 4> QuadOf(const Upload& upload, const auto& place) {
  const auto corner = [&](int x, int y) { return Vertex{place(Vec2{x, y}), {x, y}}; };
  return {corner(0, 0), corner(upload.width, 0), corner(upload.width, upload.height),
          corner(0, upload.height)};
}

// The whole texels under a fan, at least one. It starts inside the picture, so that only its far sides may be
// cut to the picture.
SDL_Rect PartUnder(std::span<const Vertex> fan) {
  Vec2 low = fan[0].texel;
  Vec2 high = low;
  for (const auto& [position, texel] : fan) {
    low = {std::min(low.x, texel.x), std::min(low.y, texel.y)};
    high = {std::max(high.x, texel.x), std::max(high.y, texel.y)};
  }
  // Clamped before the cast, because converting a double that does not fit an int is undefined.
  const auto whole = [](double texel) { return static_cast<int>(std::clamp(texel, 0.0, MAX_COORDINATE)); };
  const int x = whole(std::floor(low.x));
  const int y = whole(std::floor(low.y));
  // Texels from 2.3 to 5.1 give a start of 2 and a width of 6 - 2 = 4; a fan with no width still
  // gets 1.
  return {x, y, std::max(whole(std::ceil(high.x)) - x, 1), std::max(whole(std::ceil(high.y)) - y, 1)};
}

Color4B ColorOf(const Paint& paint) {
  return paint.grey ? GreyOf(paint.color) : paint.color;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer& renderer, const Fonts& fonts)
    : renderer_(renderer), painter_(renderer), images_(renderer), texts_(renderer, fonts) {}

void SdlCanvas::BeginFrame(Size screen) {
  SDL_SetRenderTarget(&renderer_, nullptr);
  SDL_Rect output{};
  SDL_GetRendererOutputSize(&renderer_, &output.w, &output.h);
  // The stencil targets are as large as the output, so a new size makes them useless.
  if (!SDL_RectEquals(&output, &output_)) stencil_targets_.clear();
  output_ = output;
  viewport_ = Viewport::Fit(screen, {output.w, output.h});

  painter_.ClearLater(output_);
  masks_.clear();
  // The output is the lowest clip, which PushPixelClip needs to cut the screen's clip to; EndFrame
  // pops only the latter.
  clips_ = {output_};
  PushClip({{}, screen});
}

void SdlCanvas::EndFrame() {
  PopClip();
  // Waiting draws may refer to cached lines of text, which are valid only until the cache's
  // EndFrame.
  painter_.Flush();
  SDL_RenderFlush(&renderer_);
  draw_calls_ = painter_.TakeCallCount();
  images_.EndFrame();
  texts_.EndFrame();
}

SdlCanvas::Stats SdlCanvas::GetStats() const {
  return {draw_calls_, texts_.GetRasterCount(), texts_.GetByteSize(), images_.GetByteSize()};
}

void SdlCanvas::DrawImage(const Texture& texture, std::span<const Vertex> fan, const Paint& paint) {
  fan_.resize(fan.size());
  for (size_t i = 0; i < fan.size(); ++i) fan_[i] = {viewport_.ToPixel(fan[i].position), fan[i].texel};
  if (!Painter::IsUpright(fan_))
    return painter_.Draw(&images_.Get(texture, paint.grey), fan_, ColorOf(paint));
  if (!painter_.WantsMirrored(fan_))
    return painter_.DrawUpright(&images_.Get(texture, paint.grey), fan_, ColorOf(paint));

  const SDL_Rect part = PartUnder(fan_);
  const Upload& upload = images_.Get(texture, paint.grey, part);
  // Counts the texel from the other side of the mirrored part: with the part at 10 and 20 wide,
  // texel 12 becomes 10 + 20 - 12 = 18. The upload's own width is used, as the part may have been
  // cut to the picture.
  for (Vertex& vertex : fan_)
    vertex.texel = {part.x + upload.width - vertex.texel.x, vertex.texel.y - part.y};
  painter_.DrawUpright(&upload, fan_, ColorOf(paint));
}

void SdlCanvas::DrawShape(std::span<const Vec2> fan, const Paint& paint) {
  fan_.clear();
  for (const Vec2 point : fan) fan_.push_back({viewport_.ToPixel(point), {}});
  painter_.Draw(nullptr, fan_, ColorOf(paint));
}

void SdlCanvas::DrawText(std::string_view line, const TextStyle& style, const Affine& transform,
                         const Paint& paint) {
  const double node_scale =
      std::max(std::hypot(transform.a, transform.b), std::hypot(transform.c, transform.d));
  // A node scale of 1.23 gives 24.6, rounded to 25 steps, thus 1.25; the transform below makes up
  // for the difference.
  const double steps = std::round(std::min(node_scale, MAX_TEXT_SCALE) * TEXT_SCALE_STEPS);
  const double scale = viewport_.scale * steps / TEXT_SCALE_STEPS;
  const TextCache::Line& text = texts_.Get(line, style, paint, scale);
  // Also keeps a scale of 0 out of the division below: node scales under 0.025 round to no steps,
  // and such a line has no raster.
  if (!text.upload.texture) return;
  const auto place = [&](Vec2 texel) {
    return viewport_.ToPixel(transform.apply(Vec2{texel.x - text.origin.x, text.origin.y - texel.y} / scale));
  };
  painter_.Draw(&text.upload, QuadOf(text.upload, place), {Color3B{}, paint.color.a});
}

void SdlCanvas::PushClip(const Rect& rect) {
  PushPixelClip(viewport_.ToPixels(rect));
}

void SdlCanvas::PopClip() {
  clips_.pop_back();
  ApplyClip();
}

void SdlCanvas::BeginStencil() {
  painter_.Flush();
  // Taking the bounds also resets them, so that they come to hold the stencil alone. The push must
  // precede GetStencilTarget, which goes by the number of masks.
  masks_.push_back({.outer_target = SDL_GetRenderTarget(&renderer_), .outer_bounds = painter_.TakeBounds()});
  SDL_SetRenderTarget(&renderer_, GetStencilTarget());
  // Without blending the fill really writes zero alpha; blended, a transparent colour would leave
  // an earlier stencil in place.
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(&renderer_, &clips_.back());
  ApplyClip();
}

void SdlCanvas::BeginMasked(bool inverted, double alpha_threshold) {
  painter_.Flush();
  Mask& mask = masks_.back();
  const SDL_Rect drawn = painter_.TakeBounds();
  // Outside the clip the target was not cleared and may hold an older stencil, so the area must
  // stay within it.
  if (!SDL_IntersectRect(&drawn, &clips_.back(), &mask.area)) mask.area = {};
  const Pixels stencil = Pixels::Read(renderer_, mask.area);

  SDL_SetRenderTarget(&renderer_, mask.outer_target);
  Pixels cover = Pixels::Read(renderer_, mask.area);
  // With a threshold of 0, any pixel whose alpha is above 0 shows, or is hidden if inverted.
  const auto shows = [&](size_t i) { return (stencil.colors[i].a > alpha_threshold * OPAQUE) != inverted; };
  if (mask.outer_target != nullptr) {
    mask.shows.resize(cover.colors.size());
    for (size_t i = 0; i < cover.colors.size(); ++i) mask.shows[i] = shows(i);
    mask.before = std::move(cover);
  } else {
    // The old picture, with holes where the masked nodes may show: drawn over them in EndMasked,
    // it hides the rest.
    for (size_t i = 0; i < cover.colors.size(); ++i) cover.colors[i].a = shows(i) ? 0 : OPAQUE;
    mask.cover = Upload::Of(renderer_, cover);
  }
  // Outside the area the stencil is empty. Nothing shows there normally, but everything does when
  // inverted, so then the clip must not shrink.
  PushPixelClip(inverted ? clips_.back() : mask.area);
}

void SdlCanvas::EndMasked() {
  const Mask& mask = masks_.back();
  if (mask.outer_target != nullptr) {
    PutBackWithAlpha(mask);
  } else {
    // One texel to one pixel, so that the old picture comes back unchanged.
    const auto place = [&](Vec2 texel) { return texel + Vec2{mask.area.x, mask.area.y}; };
    painter_.Draw(&mask.cover, QuadOf(mask.cover, place), {});
  }
  PopClip();
  // A mask may be part of the stencil of another one, whose box must hold all of it.
  painter_.AddBounds(mask.outer_bounds);
  masks_.pop_back();
}

void SdlCanvas::PutBackWithAlpha(const Mask& mask) {
  painter_.Flush();
  Pixels after = Pixels::Read(renderer_, mask.area);
  for (size_t i = 0; i < after.colors.size(); ++i) {
    if (!mask.shows[i]) after.colors[i] = mask.before.colors[i];
  }
  const Upload upload = Upload::Of(renderer_, after);
  if (!upload.texture) return;
  // Blending could not lower an alpha that the masked nodes raised.
  SDL_SetTextureBlendMode(upload.texture.get(), SDL_BLENDMODE_NONE);
  upload.blending.mode = SDL_BLENDMODE_NONE;
  SDL_RenderCopy(&renderer_, upload.texture.get(), nullptr, &mask.area);
  SDL_RenderFlush(&renderer_);  // Before the texture goes.
}

void SdlCanvas::PushPixelClip(SDL_Rect rect) {
  // To SDL an empty clip may mean none, so a pixel off the output stands for it.
  constexpr SDL_Rect NOWHERE{-2, -2, 1, 1};
  SDL_Rect shown;
  // Cutting to the clip on top means that an inner clip can only narrow the outer one.
  clips_.push_back(SDL_IntersectRect(&rect, &clips_.back(), &shown) ? shown : NOWHERE);
  ApplyClip();
}

void SdlCanvas::ApplyClip() {
  painter_.SetClip(clips_.back());
}

SDL_Texture* SdlCanvas::GetStencilTarget() {
  // Targets are kept for later masks of the same depth; the outermost mask uses index 0.
  while (stencil_targets_.size() < masks_.size()) {
    stencil_targets_.emplace_back(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, output_.w, output_.h));
  }
  return stencil_targets_[masks_.size() - 1].get();
}

}  // namespace ostrel
