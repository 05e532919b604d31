/*
 * Moves pictures between image files, memory, render targets and textures. In memory the rows lie
 * one after another in the byte order of Color4B, and SDL converts wherever the other side is laid
 * out differently. A picture reaches the screen by way of Upload::Of, which turns it into a
 * texture and notes whether it is opaque. An empty area or picture gives an empty result and no
 * error.
 */
#include "native/desktop/Pixels.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr Uint32 MEMORY_FORMAT = SDL_PIXELFORMAT_RGBA32;  // The layout of Color4B.
// The one format that every renderer takes as it is, and that the software one blends fastest.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;
constexpr int BITS_PER_PIXEL = 32;

// Bytes from one row to the next. The rows have no padding, so 100 pixels of 4 bytes give 400.
int Pitch(const Pixels& pixels) {
  return pixels.width * static_cast<int>(sizeof(Color4B));
}

}  // namespace

Color4B GreyOf(Color4B color) {
  // The weights add up to 1000, so white stays 255, and pure red becomes 76245 / 1000 = 76.
  const int luma = (299 * color.r + 587 * color.g + 114 * color.b) / 1000;  // ITU-R BT.601.
  return {luma, luma, luma, color.a};
}

Pixels Pixels::Transparent(int width, int height) {
  return {width, height, std::vector(static_cast<size_t>(width) * height, Color4B{0, 0, 0, 0})};
}

std::optional<Pixels> Pixels::Load(const std::string& path) {
  const SdlSurface file(IMG_Load(path.c_str()));
  // A file that did not open is passed on as null, so the one check below catches both failures.
  const SdlSurface converted(file ? SDL_ConvertSurfaceFormat(file.get(), MEMORY_FORMAT, 0) : nullptr);
  if (!converted) {
    ErrorLog("cannot decode the image", path, SDL_GetError());
    return std::nullopt;
  }
  Pixels pixels = Transparent(converted->w, converted->h);
  // SDL may pad the rows of a surface, so they are copied with both pitches and not as one block.
  SDL_ConvertPixels(pixels.width, pixels.height, MEMORY_FORMAT, converted->pixels, converted->pitch,
                    MEMORY_FORMAT, pixels.colors.data(), Pitch(pixels));
  return pixels;
}

Pixels Pixels::Read(SDL_Renderer& renderer, const SDL_Rect& area) {
  if (SDL_RectEmpty(&area)) return {};
  Pixels pixels = Transparent(area.w, area.h);
  SDL_RenderReadPixels(&renderer, &area, MEMORY_FORMAT, pixels.colors.data(), Pitch(pixels));
  return pixels;
}

bool Pixels::IsOpaque() const {
  return std::ranges::all_of(colors, [](Color4B color) { return color.a == OPAQUE; });
}

Pixels Pixels::Part(const SDL_Rect& area) const {
  const SDL_Rect whole{0, 0, width, height};
  SDL_Rect part;
  // Of a 10 by 10 picture, an area of 4 by 4 at (8, 8) leaves 2 by 2 pixels, copied from index 88
  // on.
  if (!SDL_IntersectRect(&area, &whole, &part)) return {};
  Pixels pixels = Transparent(part.w, part.h);
  for (int y = 0; y < part.h; ++y) {
    const auto row = colors.begin() + static_cast<ptrdiff_t>(part.y + y) * width + part.x;
    std::copy(row, row + part.w, pixels.colors.begin() + static_cast<ptrdiff_t>(y) * part.w);
  }
  return pixels;
}

void Pixels::MakeGrey() {
  for (Color4B& color : colors) color = GreyOf(color);
}

void Pixels::Mirror() {
  for (auto row = colors.begin(); row != colors.end(); row += width) std::reverse(row, row + width);
}

bool Pixels::SavePng(const std::string& path) const {
  // The surface borrows the pixels and does not free them. SDL asks for a pointer to non-const
  // data, though saving only reads it.
  const SdlSurface view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4B*>(colors.data()), width, height,
                                                           BITS_PER_PIXEL, Pitch(*this), MEMORY_FORMAT));
  if (view && IMG_SavePNG(view.get(), path.c_str()) == 0) return true;
  ErrorLog("cannot write the image", path, SDL_GetError());
  return false;
}

Upload Upload::Of(SDL_Renderer& renderer, const Pixels& pixels) {
  if (pixels.colors.empty()) return {};
  SdlTexture texture(
      SDL_CreateTexture(&renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height));
  if (!texture) {
    ErrorLog("cannot make a texture", pixels.width, pixels.height, SDL_GetError());
    return {};
  }
  // Left uninitialised, since the conversion fills all of it.
  const auto converted = std::make_unique_for_overwrite<Uint32[]>(pixels.colors.size());
  SDL_ConvertPixels(pixels.width, pixels.height, MEMORY_FORMAT, pixels.colors.data(), Pitch(pixels),
                    TEXTURE_FORMAT, converted.get(), Pitch(pixels));
  SDL_UpdateTexture(texture.get(), nullptr, converted.get(), Pitch(pixels));
  // The mode that a new Blending records, so that the record agrees with the texture from the
  // start.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return {std::move(texture), pixels.width, pixels.height, pixels.IsOpaque()};
}

}  // namespace ostrel
