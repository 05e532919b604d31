#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "native/desktop/Sdl.h"

namespace ostrel {

// The colour of the same brightness that has no hue.
Color4B GreyOf(Color4B color);

// A picture in memory, row by row from the top, with straight alpha.
struct Pixels {
  static Pixels Transparent(int width, int height);
  // Decodes an image file by its content. A failure is logged.
  static std::optional<Pixels> Load(const std::string& path);
  // Reads back a part of the renderer's current target.
  static Pixels Read(SDL_Renderer& renderer, const SDL_Rect& area);

  Color4B& at(int x, int y) { return colors[static_cast<size_t>(y) * width + x]; }
  Color4B at(int x, int y) const { return colors[static_cast<size_t>(y) * width + x]; }
  bool IsOpaque() const;

  // The pixels in an area, cut to the picture.
  Pixels Part(const SDL_Rect& area) const;
  void MakeGrey();
  void Mirror();  // Left for right.

  // A failure is logged.
  bool SavePng(const std::string& path) const;

  int width = 0;
  int height = 0;
  std::vector<Color4B> colors;
};

// Pixels that a renderer can draw. It must go before its renderer does.
struct Upload {
  // Without a texture when the pixels are empty or the renderer refuses them.
  static Upload Of(SDL_Renderer& renderer, const Pixels& pixels);

  size_t ByteSize() const { return sizeof(Color4B) * width * height; }

  // How the texture is drawn: a blit sets only what differs from the last one, as the texture keeps it.
  struct Blending {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Color4B color;  // That multiplies each texel.
  };

  SdlTexture texture;
  int width = 0;
  int height = 0;
  bool is_opaque = false;
  mutable Blending blending;  // As last set; nothing but the painter changes it.
};

}  // namespace ostrel
