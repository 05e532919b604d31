/*
 * Rasterises one line of text with its shadow, glow and outline. The glyphs are first gathered as
 * a mask of coverage, from which grown or moved masks give the effects. Each mask is then laid
 * over the picture in its own colour, from the lowest layer to the glyphs on top. All masks of a
 * line have the same size, with a margin that leaves room for the effects, and so share their
 * pixel indices.
 */
#include "native/desktop/TextRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "native/desktop/Fonts.h"

namespace ostrel {
namespace {

constexpr double MAX_PIXEL_SIZE = 1024;
constexpr double MAX_WIDTH = 8000;
// Bounds the work of Grown, which stamps the shape for each offset within reach: at 16 that is up
// to 33 * 33 = 1089 stamps.
constexpr double MAX_EFFECT_PIXELS = 16;
constexpr double GLOW_POINTS = 3;
constexpr int OVERHANG = 2;  // Room for glyphs that reach out of the line's box.
constexpr int ALPHA_SHIFT = 24;

int Round(double value) {
  return static_cast<int>(std::lround(value));
}

// How much of each pixel a shape covers.
struct Coverage {
  Coverage(int width, int height)
      : width(width), height(height), alphas(static_cast<size_t>(width) * height) {}

  // Adds `source`, moved and weakened; what falls outside is lost.
  void Stamp(const Coverage& source, SDL_Point offset, int strength = OPAQUE) {
    // The first source column that lands inside: with an offset of -3 and both 10 wide, columns 3
    // to 9 are stamped, so the count is 13 cut to 10, less 3.
    const int first_x = std::max(0, -offset.x);
    const int count = std::min(source.width, width - offset.x) - first_x;
    for (int y = std::max(0, -offset.y); count > 0 && y < std::min(source.height, height - offset.y); ++y) {
      const uint8_t* from = &source.alphas[y * source.width + first_x];
      uint8_t* to = &alphas[(y + offset.y) * width + first_x + offset.x];
      // The larger value wins instead of the sum, so overlapping stamps do not thicken soft edges.
      for (int x = 0; x < count; ++x) to[x] = std::max<int>(to[x], from[x] * strength / OPAQUE);
    }
  }

  // The shape grown by `radius` pixels, the last `softness` of which fade out.
  Coverage Grown(double radius, double softness) const {
    Coverage grown(width, height);
    const int reach = Round(std::ceil(radius));
    for (int y = -reach; y <= reach; ++y) {
      for (int x = -reach; x <= reach; ++x) {
        // With radius 2 and softness 1, an offset of (2, 0) has full strength and (2, 2) has 3 -
        // 2.83 = 0.17. Radius 0 leaves just the shape itself.
        const double strength = std::min((radius + 1 - std::hypot(x, y)) / softness, 1.0);
        if (strength > 0) grown.Stamp(*this, {x, y}, Round(strength * OPAQUE));
      }
    }
    return grown;
  }

  int width;
  int height;
  std::vector<uint8_t> alphas;
};

Coverage CoverageOf(const SDL_Surface& glyph) {
  Coverage coverage(glyph.w, glyph.h);
  auto alpha = coverage.alphas.begin();
  for (int y = 0; y < glyph.h; ++y) {
    // The pitch is in bytes, while the row is stepped in pixels of 32 bits, whose top byte is the
    // alpha.
    const auto* row = static_cast<const Uint32*>(glyph.pixels) + y * glyph.pitch / sizeof(Uint32);
    alpha = std::transform(row, row + glyph.w, alpha, [](Uint32 pixel) { return pixel >> ALPHA_SHIFT; });
  }
  return coverage;
}

// Lays `color` over the pixels. Those that stay transparent take the colour of the lowest layer, so that
// filtering brings no dark fringe.
void PaintOver(Pixels& pixels, const Coverage& coverage, Color4B color) {
  if (pixels.colors.empty()) {
    pixels = {coverage.width, coverage.height, std::vector(coverage.alphas.size(), Color4B{color.rgb(), 0})};
  }
  for (size_t i = 0; i < coverage.alphas.size(); ++i) {
    const int over = coverage.alphas[i] * color.a / OPAQUE;
    // Past this line `over` is at least 1, so the division in `mix` is never by zero.
    if (over == 0) continue;
    Color4B& pixel = pixels.colors[i];
    const int under = pixel.a * (OPAQUE - over) / OPAQUE;
    // Straight alpha needs an average weighted by both alphas: red 200 at 128 over an opaque 100
    // gives (200 * 128 + 100 * 127) / 255 = 150.
    const auto mix = [&](int top, int bottom) { return (top * over + bottom * under) / (over + under); };
    pixel = {mix(color.r, pixel.r), mix(color.g, pixel.g), mix(color.b, pixel.b), over + under};
  }
}

// Each glyph goes where the layout's metrics put it, so the picture fills the line's box at every scale.
void StampGlyphs(Coverage& coverage, const Fonts& fonts, std::string_view line, const TextStyle& style,
                 double scale, int margin) {
  FontFace& face = fonts.Face(style.font);
  const int base_line = margin + Round(face.GetAscent() * style.font_size * scale);
  // The pen stays fractional and is rounded for each glyph alone, so that errors do not add up
  // along the line. It stops at the picture's edge, as the width may have been capped.
  for (double pen = margin; !line.empty() && pen < coverage.width;) {
    const char32_t code_point = PopCodePoint(line);
    if (const auto glyph = face.Render(code_point, Round(style.font_size * scale)); glyph.surface) {
      coverage.Stamp(CoverageOf(*glyph.surface), {Round(pen) - glyph.pen.x, base_line - glyph.pen.y});
    }
    pen += fonts.Advance(code_point, style) * scale;
  }
}

}  // namespace

TextRaster TextRaster::Draw(const Fonts& fonts, std::string_view line, const TextStyle& style, Color3B color,
                            double scale) {
  const double pixel_size = style.font_size * scale;
  // Written as a negation so that a NaN is turned away too.
  if (!(pixel_size >= 1 && pixel_size <= MAX_PIXEL_SIZE)) return {};

  const auto to_pixels = [scale](double points) {
    // fmin and fmax pass over a NaN, so the result is within the limits whatever comes in.
    return std::fmax(-MAX_EFFECT_PIXELS, std::fmin(points * scale, MAX_EFFECT_PIXELS));
  };
  const double outline = style.outline ? to_pixels(std::max(style.outline->size, 0)) : 0;
  const double glow = style.glow ? to_pixels(GLOW_POINTS) : 0;
  const Vec2 drop = style.shadow ? style.shadow->offset : Vec2{};
  // The offset's y points up and the picture's down, hence the sign.
  const SDL_Point shadow{Round(to_pixels(drop.x)), Round(to_pixels(-drop.y))};
  // An outline of 2, a glow of 6 and a shadow of (3, -4) give 2 + 8 + 4 = 14 pixels on each side.
  const int margin = OVERHANG + Round(outline + glow) + std::max(std::abs(shadow.x), std::abs(shadow.y));

  const int width = Round(std::min(fonts.Width(line, style) * scale, MAX_WIDTH));
  const int height = Round(fonts.LineHeight(style) * scale);
  Coverage glyphs(width + 2 * margin, height + 2 * margin);
  StampGlyphs(glyphs, fonts, line, style, scale, margin);
  // Without an outline this is a copy of the glyphs, so the shadow and glow can start from it in
  // either case.
  const Coverage outlined = glyphs.Grown(outline, 1);

  // The lower left corner of the line's box, inside the margin.
  TextRaster raster{.origin = {margin, margin + height}};
  if (style.shadow) {
    Coverage moved(glyphs.width, glyphs.height);
    moved.Stamp(outlined, shadow);
    PaintOver(raster.pixels, moved, style.shadow->color);
  }
  if (style.glow) PaintOver(raster.pixels, outlined.Grown(glow, glow + 1), *style.glow);
  if (outline > 0) PaintOver(raster.pixels, outlined, style.outline->color);
  PaintOver(raster.pixels, glyphs, color);
  return raster;
}

}  // namespace ostrel
