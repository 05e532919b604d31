/*
 * Looks up a line of text by its content, font and look, and on a miss rasterises it and uploads
 * the result. The look is a tuple of plain values, so that styles can be compared and ordered.
 */
#include "native/desktop/TextCache.h"

#include <bit>
#include <cmath>

#include "native/desktop/TextRaster.h"

namespace ostrel {

const TextCache::Line& TextCache::Get(std::string_view text, const TextStyle& style, const Paint& paint,
                                      double scale) {
  static const Line NOTHING;
  const Vec2 drop = style.shadow ? style.shadow->offset : Vec2{};
  // One sum checks them all: a NaN or an infinity in any term makes the whole not finite.
  if (!std::isfinite(scale + style.font_size + drop.x + drop.y)) return NOTHING;  // It would break the order.

  return lines_.Get(std::tuple(text, std::string_view(style.font), LookOf(style, paint, scale)), [&] {
    TextRaster raster = TextRaster::Draw(fonts_, text, style, paint.color.rgb(), scale);
    if (paint.grey) raster.pixels.MakeGrey();
    return Line{Upload::Of(renderer_, raster.pixels), raster.origin};
  });
}

TextCache::Look TextCache::LookOf(const TextStyle& style, const Paint& paint, double scale) {
  constexpr Color4B NONE{0, 0, 0, 0};
  const auto packed = [](Color4B color) { return std::bit_cast<uint32_t>(color); };
  // An absent outline gets the same key as a transparent one of size 0, and an absent shadow that
  // of a transparent one without offset.
  const TextOutline outline = style.outline.value_or(TextOutline{NONE, 0});
  const TextShadow shadow = style.shadow.value_or(TextShadow{NONE, {}});
  return {scale,
          style.font_size,
          packed(paint.color.rgb()),
          paint.grey,
          outline.size,
          packed(outline.color),
          shadow.offset.x,
          shadow.offset.y,
          packed(shadow.color),
          packed(style.glow.value_or(NONE))};
}

}  // namespace ostrel
