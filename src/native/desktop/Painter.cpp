/*
 * Draws polygons through SDL in the order they are asked for, gathering them to save calls. A
 * visible polygon first widens the bounds; then an upright box becomes a blit on a software
 * renderer, unless it is mirrored, and anything else joins a batch of triangles that share one
 * image. Blits and triangles never wait together, since each kind sends the other before it is
 * added. A clear waits too, so that it can spare the pixels that opaque blits will cover. What
 * waits reaches SDL only through Flush, so one must follow the last draw.
 */
#include "native/desktop/Painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "native/desktop/Viewport.h"

namespace ostrel {
namespace {

constexpr double TOLERANCE = 1e-3;
constexpr size_t MAX_COVERS = 64;  // That a clear leaves out, to keep its sums short.

bool IsSoftware(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Whether four corners go along x, along y, and back.
bool IsBox(std::span<const Vertex> fan, Vec2 Vertex::*member) {
  // Corners at (0,0), (10,0), (10,5), (0,5) pass. The same box turned by 90 degrees starts along
  // y, fails, and is drawn as triangles.
  const auto same = [](double a, double b) { return std::abs(a - b) < TOLERANCE; };
  return same((fan[0].*member).y, (fan[1].*member).y) && same((fan[1].*member).x, (fan[2].*member).x) &&
         same((fan[2].*member).y, (fan[3].*member).y) && same((fan[3].*member).x, (fan[0].*member).x);
}

// One axis of an upright rectangle: whole pixels in rising order, and the texels at these two edges.
struct Extent {
  // Both edges are snapped before the length is taken, so boxes that share an edge meet without a
  // gap or an overlap. A mirrored box keeps its mirroring in the texels: from 30 to 10 with texels
  // 0 to 8 becomes start 10, length 20, and texels 8 to 0.
  Extent(double from, double to, double from_texel, double to_texel)
      : start(SnapToPixel(std::min(from, to))),
        length(SnapToPixel(std::max(from, to)) - start),
        first_texel(from < to ? from_texel : to_texel),
        last_texel(from < to ? to_texel : from_texel) {}

  bool IsFlipped() const { return last_texel < first_texel; }

  // A stretched picture is filtered, and would at its edges take in its neighbours in the atlas.
  void KeepFilterInside() {
    const double span = last_texel - first_texel;
    // Drawn at its own size, a picture has one texel for each pixel and needs no inset.
    if (std::abs(std::abs(span) - length) < TOLERANCE) return;
    // The inset has the sign of the span, so it points inwards for a flipped extent too: 0 to 10
    // becomes 0.5 to 9.5, and 10 to 0 becomes 9.5 to 0.5. A span below one texel shrinks to its
    // middle instead of turning over.
    const double inset = std::clamp(span / 2, -0.5, 0.5);
    first_texel += inset;
    last_texel -= inset;
  }

  int SourceStart() const { return SnapToPixel(first_texel); }
  // At least one texel, so that a very thin source still gives the blit something to stretch.
  int SourceLength() const { return std::max(SnapToPixel(last_texel) - SourceStart(), 1); }

  int start;
  int length;
  double first_texel;
  double last_texel;
};

// The parts of the area that none of the rectangles covers, band by band from the top.
void AddUncovered(const SDL_Rect& area, std::span<const SDL_Rect> covers, std::vector<SDL_Rect>& parts) {
  const int top = area.y;
  const int bottom = area.y + area.h;
  // Every upper and lower edge of a cover starts a new band, so within a band a cover spans the
  // full height or is absent. An area of 100 by 100 whose top 40 rows are covered has edges 0, 40
  // and 100, and yields the single part at y 40 with height 60.
  std::vector<int> edges{top, bottom};
  for (const SDL_Rect& cover : covers) {
    edges.push_back(std::clamp(cover.y, top, bottom));
    edges.push_back(std::clamp(cover.y + cover.h, top, bottom));
  }
  std::ranges::sort(edges);
  edges.erase(std::ranges::unique(edges).begin(), edges.end());

  std::vector<std::pair<int, int>> spans;
  for (size_t band = 0; band + 1 < edges.size(); ++band) {
    const int band_top = edges[band];
    const int band_bottom = edges[band + 1];
    spans.clear();
    for (const SDL_Rect& cover : covers) {
      if (cover.y <= band_top && cover.y + cover.h >= band_bottom)
        spans.emplace_back(cover.x, cover.x + cover.w);
    }
    std::ranges::sort(spans);
    int x = area.x;
    const auto add_up_to = [&](int end) {
      if (end > x) parts.push_back({x, band_top, end - x, band_bottom - band_top});
    };
    for (const auto& [left, right] : spans) {
      add_up_to(std::min(left, area.x + area.w));
      // The spans are sorted by their left edge but may overlap: after 0 to 50, a span of 10 to 30
      // must not take x back to 30.
      x = std::max(x, right);
    }
    add_up_to(area.x + area.w);
  }
}

}  // namespace

Painter::Painter(SDL_Renderer& renderer) : renderer_(renderer), is_software_(IsSoftware(renderer)) {}

// The size is tested first because IsBox reads four corners.
bool Painter::IsUpright(std::span<const Vertex> fan) {
  return fan.size() == 4 && IsBox(fan, &Vertex::position) && IsBox(fan, &Vertex::texel);
}

void Painter::Draw(const Upload* image, std::span<const Vertex> fan, Color4B color) {
  if (IsUpright(fan)) return DrawUpright(image, fan, color);
  if (fan.size() >= 3 && Shows(image, fan, color)) AddToBatch(image, fan, color);
}

// Takes the word of the caller that the fan is upright: only two opposite corners are used from
// here on.
void Painter::DrawUpright(const Upload* image, std::span<const Vertex> fan, Color4B color) {
  if (Shows(image, fan, color)) DrawBox(image, fan[0], fan[2], color);
}

// The clear goes first, as it lies beneath the draws and has to look at the blits while they still
// wait. Blits were counted when they were added, so only the batch counts here.
void Painter::Flush() {
  SendClear();
  SendBlits();
  if (indices_.empty()) return;
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  SDL_Texture* texture = nullptr;
  if (batch_image_ != nullptr) {
    texture = batch_image_->texture.get();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Noted so that the next blit of this image knows which mode the texture has. The colour needs
    // no note, because SDL_RenderGeometry takes it from the vertices.
    batch_image_->blending.mode = SDL_BLENDMODE_BLEND;
  }
  SDL_RenderGeometry(&renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
  ++call_count_;
}

void Painter::ClearLater(const SDL_Rect& area) {
  // What waits already was drawn before this clear, so it must not end up on top of it.
  Flush();
  clear_ = area;
}

void Painter::SetClip(const SDL_Rect& clip) {
  // Waiting draws belong to the old clip and leave under it. A clear that waits alone stays, so
  // that blits under the new clip can still spare it work.
  if (!blits_.empty() || !indices_.empty()) Flush();
  clip_ = clip;
  SDL_RenderSetClipRect(&renderer_, &clip);
}

SDL_Rect Painter::TakeBounds() {
  return std::exchange(bounds_, {});
}

void Painter::AddBounds(const SDL_Rect& box) {
  SDL_UnionRect(&bounds_, &box, &bounds_);
}

int Painter::TakeCallCount() {
  return std::exchange(call_count_, 0);
}

bool Painter::Shows(const Upload* image, std::span<const Vertex> fan, Color4B color) {
  // The bounds come last, so that a draw which shows nothing does not widen them.
  return color.a != 0 && (image == nullptr || image->texture) && TrackBounds(fan);
}

void Painter::DrawBox(const Upload* image, const Vertex& first, const Vertex& opposite, Color4B color) {
  Extent x(first.position.x, opposite.position.x, first.texel.x, opposite.texel.x);
  Extent y(first.position.y, opposite.position.y, first.texel.y, opposite.texel.y);
  // A box thinner than a pixel may snap to nothing.
  if (x.length == 0 || y.length == 0) return;
  // A blit cannot flip, so a mirrored box goes on to the triangles even in software.
  if (is_software_ && !x.IsFlipped() && !y.IsFlipped()) {
    return Blit(image, {x.SourceStart(), y.SourceStart(), x.SourceLength(), y.SourceLength()},
                {x.start, y.start, x.length, y.length}, color);
  }
  if (!is_software_) {
    x.KeepFilterInside();
    y.KeepFilterInside();
  }
  const Vertex corners[] = {{{x.start, y.start}, {x.first_texel, y.first_texel}},
                            {{x.start + x.length, y.start}, {x.last_texel, y.first_texel}},
                            {{x.start + x.length, y.start + y.length}, {x.last_texel, y.last_texel}},
                            {{x.start, y.start + y.length}, {x.first_texel, y.last_texel}}};
  AddToBatch(image, corners, color);
}

void Painter::Blit(const Upload* image, const SDL_Rect& source, const SDL_Rect& target, Color4B color) {
  // Triangles that wait were asked for earlier and must lie below this blit.
  if (!indices_.empty()) Flush();
  ++call_count_;
  const bool is_opaque = color.a == OPAQUE && (image == nullptr || image->is_opaque);
  // A source that reaches out of the picture is drawn smaller, or not at all.
  const bool is_whole =
      source.w > 0 && source.h > 0 &&
      (image == nullptr || (source.x >= 0 && source.y >= 0 && source.x + source.w <= image->width &&
                            source.y + source.h <= image->height));
  const Upload::Blending blending{is_opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, color};
  if (image == nullptr) {
    blits_.push_back({nullptr, source, target, blending, 0, is_opaque && is_whole});
    return;
  }
  // The blits go out in this order, so the texture's settings can be followed now.
  Upload::Blending& set = image->blending;
  // Holds just the settings that differ from those the texture will have by then. A second blit of
  // an image with the same tint and mode has no changes, and SendBlits then only copies.
  const uint8_t changes = (set.mode != blending.mode ? PendingBlit::MODE : 0) |
                          (set.color.rgb() != color.rgb() ? PendingBlit::COLOR : 0) |
                          (set.color.a != color.a ? PendingBlit::ALPHA : 0);
  set = blending;
  blits_.push_back({image->texture.get(), source, target, blending, changes, is_opaque && is_whole});
}

// Counts as covers only the unbroken run of opaque, whole blits at the front. Stopping early is
// harmless: more is cleared than needed, never less.
void Painter::SendClear() {
  if (!clear_) return;
  const SDL_Rect area = *std::exchange(clear_, std::nullopt);
  covered_.clear();
  for (const PendingBlit& blit : blits_) {
    SDL_Rect shown;
    if (!blit.covers || covered_.size() == MAX_COVERS) break;
    // Only the part inside the clip will be painted; a blit entirely outside it covers nothing.
    if (!clip_ || SDL_IntersectRect(&blit.target, &*clip_, &shown))
      covered_.push_back(clip_ ? shown : blit.target);
  }
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, OPAQUE);
  if (covered_.empty()) {
    SDL_RenderClear(&renderer_);
    return;
  }
  uncovered_.clear();
  AddUncovered(area, covered_, uncovered_);
  // The clear reaches beyond the clip, which is therefore lifted and put back for the blits that
  // follow.
  SDL_RenderSetClipRect(&renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRects(&renderer_, uncovered_.data(), static_cast<int>(uncovered_.size()));
  SDL_RenderSetClipRect(&renderer_, clip_ ? &*clip_ : nullptr);
}

void Painter::SendBlits() {
  // A blit's data is fetched from memory while the one before it is drawn.
  constexpr size_t AHEAD = 2;
  for (size_t i = 0; i < blits_.size(); ++i) {
    if (i + AHEAD < blits_.size()) __builtin_prefetch(&blits_[i + AHEAD]);
    if (i + 1 < blits_.size()) __builtin_prefetch(blits_[i + 1].texture);
    const auto& [texture, source, target, blending, changes, covers] = blits_[i];
    const auto [mode, color] = blending;
    // A plain rectangle sets its mode and colour each time, since they belong to the renderer and
    // not to a texture.
    if (texture == nullptr) {
      SDL_SetRenderDrawBlendMode(&renderer_, mode);
      SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(&renderer_, &target);
      continue;
    }
    if ((changes & PendingBlit::MODE) != 0) SDL_SetTextureBlendMode(texture, mode);
    if ((changes & PendingBlit::COLOR) != 0) SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    if ((changes & PendingBlit::ALPHA) != 0) SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(&renderer_, texture, &source, &target);
  }
  blits_.clear();
}

void Painter::AddToBatch(const Upload* image, std::span<const Vertex> fan, Color4B color) {
  // This must come before batch_image_ changes, because Flush still draws the old batch with the
  // old image.
  if (image != batch_image_ || !blits_.empty()) Flush();
  batch_image_ = image;

  // SDL takes texture coordinates as shares of the picture: texel 32 of 128 is 0.25.
  const auto share = [](double texel, int size) {
    return static_cast<float>(std::clamp(texel / size, 0.0, 1.0));
  };
  const int first = static_cast<int>(vertices_.size());
  for (const auto& [position, texel] : fan) {
    vertices_.push_back({{static_cast<float>(position.x), static_cast<float>(position.y)},
                         {color.r, color.g, color.b, color.a},
                         image != nullptr
                             ? SDL_FPoint{share(texel.x, image->width), share(texel.y, image->height)}
                             : SDL_FPoint{}});
  }
  // Cuts the fan into triangles around its first vertex: five vertices from index 10 on give 10 11
  // 12, 10 12 13 and 10 13 14.
  for (int last = first + 2; last < std::ssize(vertices_); ++last) {
    indices_.insert(indices_.end(), {first, last - 1, last});
  }
}

// False for a polygon with a vertex that is no place at all.
bool Painter::TrackBounds(std::span<const Vertex> fan) {
  Vec2 low = fan[0].position;
  Vec2 high = low;
  for (const auto& [position, texel] : fan) {
    // Written as a negation so that NaN, for which every such comparison is false, is refused as
    // well.
    if (!(std::abs(position.x) + std::abs(position.y) < MAX_COORDINATE)) return false;
    low = {std::min(low.x, position.x), std::min(low.y, position.y)};
    high = {std::max(high.x, position.x), std::max(high.y, position.y)};
  }
  const Vec2 size = high - low;
  // One unit wider on each side: from 10 to 20 the box spans 9 to 21 before it is snapped.
  const SDL_Rect box = SnapToPixels({low.x - 1, low.y - 1, size.x + 2, size.y + 2});
  // The union, as SDL_UnionRect would make it, without a call into the library for each draw.
  if (SDL_RectEmpty(&bounds_)) {
    bounds_ = box;
    return true;
  }
  const int left = std::min(bounds_.x, box.x);
  const int top = std::min(bounds_.y, box.y);
  const int right = std::max(bounds_.x + bounds_.w, box.x + box.w);
  const int bottom = std::max(bounds_.y + bounds_.h, box.y + box.h);
  bounds_ = {left, top, right - left, bottom - top};
  return true;
}

}  // namespace ostrel
