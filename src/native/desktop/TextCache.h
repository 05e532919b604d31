#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Canvas.h"
#include "native/desktop/FrameCache.h"
#include "native/desktop/Pixels.h"

namespace ostrel {

class Fonts;

// The lines of text that were drawn lately, each as one texture.
class TextCache {
 public:
  struct Line {
    size_t ByteSize() const { return upload.ByteSize(); }

    Upload upload;
    Vec2 origin;  // As in TextRaster.
  };

  TextCache(SDL_Renderer& renderer, const Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

  // The line in the paint's colour, but opaque, so that a fade needs no new one. Valid until EndFrame.
  const Line& Get(std::string_view text, const TextStyle& style, const Paint& paint, double scale);
  void EndFrame() { lines_.EndFrame(); }

  size_t GetByteSize() const { return lines_.GetByteSize(); }
  int64_t GetRasterCount() const { return lines_.GetMadeCount(); }

  static constexpr size_t BUDGET = 16 << 20;

 private:
  // Pixels per point, font size, colour, greyness, outline size and colour, shadow offset and colour, glow.
  using Look = std::tuple<double, double, uint32_t, bool, int, uint32_t, double, double, uint32_t, uint32_t>;

  static Look LookOf(const TextStyle& style, const Paint& paint, double scale);

  SDL_Renderer& renderer_;
  const Fonts& fonts_;
  FrameCache<std::tuple<std::string, std::string, Look>, Line> lines_{BUDGET};  // By text, font and look.
};

}  // namespace ostrel
