/*
 * Paints shapes, text and pictures in floating-point colour and saves the result through SDL. Fill
 * goes through Stroke, and Stroke and Glow through Paint, which asks for a colour for each pixel;
 * Write and Paste place their pixels themselves. All of them end in Blend, which clips at the
 * edges. Labels share one font, so UseFont has to succeed before the first Write, and each text
 * sets the font's size anew.
 */
#include "Bitmap.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace ostrel::artgen {
namespace {

constexpr float CHANNEL_MAX = 255;
constexpr int JPEG_QUALITY = 90;
constexpr int SMALLEST_FONT = 6;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

TTF_Font* font = nullptr;

float Unit(float value) {
  return std::clamp(value, 0.F, 1.F);
}

// How far a point lies inside a rounded box; negative outside.
float Depth(Box box, float radius, float x, float y) {
  radius = std::min(radius, box.ShorterSide() / 2);
  const float dx = std::abs(x - box.x - box.width / 2) - box.width / 2 + radius;
  const float dy = std::abs(y - box.y - box.height / 2) - box.height / 2 + radius;
  // For a 10 by 10 box with radius 2, the middle has dx = dy = -3 and gives 2 - 0 + 3 = 5. A
  // corner point has dx = dy = 2 and gives 2 - 2.83, about -0.83: the rounding leaves it outside.
  return radius - std::hypot(std::max(dx, 0.F), std::max(dy, 0.F)) - std::min(std::max(dx, dy), 0.F);
}

Surface RenderToFit(const std::string& text, Box box) {
  int width = 0;
  const int size = std::max(SMALLEST_FONT, static_cast<int>(box.height));
  TTF_SetFontSize(font, size);
  TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
  // Text that measures 200 at size 20 gets size 10 in a box 100 wide. SMALLEST_FONT wins over the
  // fit, so a long text can still stick out of a small box.
  if (width > box.width)
    TTF_SetFontSize(font, std::max(SMALLEST_FONT, static_cast<int>(size * box.width / width)));
  return {TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}), SDL_FreeSurface};
}

}  // namespace

Color Color::Mixed(Color other, float share) const {
  return {std::lerp(r, other.r, share), std::lerp(g, other.g, share), std::lerp(b, other.b, share),
          std::lerp(a, other.a, share)};
}

void Bitmap::UseFont(const std::string& file) {
  if (TTF_Init() == 0) font = TTF_OpenFont(file.c_str(), SMALLEST_FONT);
  if (font == nullptr) throw std::runtime_error(TTF_GetError());
}

void Bitmap::Paint(Box box, const std::function<Color(float, float)>& color_at) {
  for (int y = static_cast<int>(std::floor(box.y)); y < box.y + box.height; ++y) {
    for (int x = static_cast<int>(std::floor(box.x)); x < box.x + box.width; ++x) {
      Blend(x, y, color_at(x + 0.5F, y + 0.5F));
    }
  }
}

void Bitmap::Fill(Box box, float radius, Color top, Color bottom) {
  // No point lies deeper than half the shorter side, so a stroke this thick leaves no hole.
  Stroke(box, radius, box.ShorterSide(), top, bottom);
}

void Bitmap::Stroke(Box box, float radius, float thickness, Color top, Color bottom) {
  Paint(box, [&](float x, float y) {
    const float depth = Depth(box, radius, x, y);
    // Two ramps one pixel wide smooth the outer and the inner edge: at thickness 2, depths 0 and 2
    // are half covered and depth 1 fully.
    const float cover = Unit(depth + 0.5F) * Unit(thickness - depth + 0.5F);
    return top.Mixed(bottom, Unit((y - box.y) / box.height)).Faded(cover);
  });
}

void Bitmap::Glow(Box box, Color color) {
  Paint(box, [&](float x, float y) {
    const float nearness =
        Unit(1 - std::hypot(2 * (x - box.x) / box.width - 1, 2 * (y - box.y) / box.height - 1));
    return color.Faded(nearness * nearness * (3 - 2 * nearness));
  });
}

void Bitmap::Write(const std::string& text, Box box, Color color) {
  const Surface glyphs = RenderToFit(text, box);
  if (!glyphs) return;
  const int left = static_cast<int>(box.x + (box.width - glyphs->w) / 2);
  const int top = static_cast<int>(box.y + (box.height - glyphs->h) / 2);
  const auto stamp = [&](int dx, int dy, Color upper, Color lower) {
    for (int y = 0; y < glyphs->h; ++y) {
      // The pitch counts bytes and the pointer four-byte pixels, hence the division. The text was
      // rendered in white, so only the alpha in the top byte matters.
      const auto* row = static_cast<const Uint32*>(glyphs->pixels) + y * glyphs->pitch / sizeof(Uint32);
      const Color ink = upper.Mixed(lower, static_cast<float>(y) / glyphs->h);
      for (int x = 0; x < glyphs->w; ++x)
        Blend(left + x + dx, top + y + dy, ink.Faded((row[x] >> 24) / CHANNEL_MAX));
    }
  };
  const Color outline{0.05F, 0.03F, 0.02F, 0.8F};
  for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}})
    stamp(dx, dy, outline, outline);
  stamp(0, 0, color.Mixed({1, 1, 1, 1}, 0.5F), color);
}

void Bitmap::Paste(const Bitmap& picture, int left, int top) {
  for (int y = 0; y < picture.height_; ++y) {
    for (int x = 0; x < picture.width_; ++x)
      Blend(left + x, top + y, picture.pixels_[y * picture.width_ + x]);
  }
}

void Bitmap::Save(const std::string& path) const {
  const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
  if (!surface) throw std::runtime_error(SDL_GetError());
  auto* out = static_cast<Uint8*>(surface->pixels);
  // One pointer runs through all the rows, which relies on four-byte pixels needing no padding
  // between rows.
  for (const Color& pixel : pixels_) {
    for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a}) {
      *out++ = static_cast<Uint8>(Unit(channel) * CHANNEL_MAX + 0.5F);
    }
  }
  const int failed = path.ends_with(".jpg") ? IMG_SaveJPG(surface.get(), path.c_str(), JPEG_QUALITY)
                                            : IMG_SavePNG(surface.get(), path.c_str());
  if (failed != 0) throw std::runtime_error(IMG_GetError());
}

void Bitmap::Blend(int x, int y, Color color) {
  // Written so that a NaN alpha is refused too; an alpha above 0 also keeps the division below
  // from dividing by zero.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !(color.a > 0)) return;
  Color& pixel = pixels_[y * width_ + x];
  const float alpha = color.a + pixel.a * (1 - color.a);
  // Half-transparent ink over an empty pixel gives alpha 0.5 and share 1, so it keeps its colour
  // instead of mixing with the pixel's black; over an opaque one it gives alpha 1 and share 0.5.
  // Mixed changes the alpha as well, so that is set afterwards.
  pixel = pixel.Mixed(color, color.a / alpha);
  pixel.a = alpha;
}

}  // namespace ostrel::artgen
