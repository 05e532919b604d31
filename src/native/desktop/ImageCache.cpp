/*
 * Finds a texture's upload by a mark that Get leaves on the texture, and makes it when it is
 * missing. A mark expires once nothing owns it any more, which is how EndFrame knows what to drop.
 */
#include "native/desktop/ImageCache.h"

#include "engine/resources/SpriteFrame.h"

namespace ostrel {

const Upload& ImageCache::Get(const Texture& texture, bool is_grey, const std::optional<SDL_Rect>& mirrored) {
  // Only the address and the lifetime of this object matter, not its content.
  if (!texture.backend_data) texture.backend_data = std::make_shared<char>();
  const auto decode = [&] {
    // A file that does not load becomes an empty upload, which is kept like any other.
    Pixels pixels =
        mirrored ? GetPicture(texture).Part(*mirrored) : Pixels::Load(texture.full_path).value_or(Pixels{});
    if (mirrored) pixels.Mirror();
    if (is_grey) pixels.MakeGrey();
    return Entry{Upload::Of(renderer_, pixels), texture.backend_data};
  };
  const void* mark = texture.backend_data.get();
  const std::array<int, 4> part =
      mirrored ? std::array{mirrored->x, mirrored->y, mirrored->w, mirrored->h} : std::array{0, 0, 0, 0};
  return images_.Get(std::tuple(mark, is_grey, part), decode).upload;
}

void ImageCache::EndFrame() {
  // The dead go first, so that the budget is then measured on the living.
  images_.EraseIf([](const Entry& entry) { return entry.mark.expired(); });
  images_.EndFrame();
  pictures_.EraseIf([](const Picture& picture) { return picture.mark.expired(); });
  pictures_.EndFrame();
}

const Pixels& ImageCache::GetPicture(const Texture& texture) {
  const auto decode = [&] {
    return Picture{Pixels::Load(texture.full_path).value_or(Pixels{}), texture.backend_data};
  };
  return pictures_.Get(texture.backend_data.get(), decode).pixels;
}

}  // namespace ostrel
