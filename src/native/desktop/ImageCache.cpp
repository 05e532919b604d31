#include "native/desktop/ImageCache.h"

#include "engine/resources/SpriteFrame.h"

namespace ostrel {

const Upload& ImageCache::Get(const Texture& texture, bool is_grey, bool is_mirrored) {
  if (!texture.backend_data) texture.backend_data = std::make_shared<char>();
  const auto decode = [&] {
    Pixels pixels = Pixels::Load(texture.full_path).value_or(Pixels{});
    if (is_grey) pixels.MakeGrey();
    if (is_mirrored) pixels.Mirror();
    return Entry{Upload::Of(renderer_, pixels), texture.backend_data};
  };
  const void* mark = texture.backend_data.get();
  return images_.Get(std::tuple(mark, is_grey, is_mirrored), decode).upload;
}

void ImageCache::EndFrame() {
  images_.EraseIf([](const Entry& entry) { return entry.mark.expired(); });
  images_.EndFrame();
}

}  // namespace ostrel
