#pragma once

#include <array>
#include <memory>
#include <optional>
#include <tuple>

#include "native/desktop/FrameCache.h"
#include "native/desktop/Pixels.h"

namespace ostrel {

struct Texture;

// The uploads of the engine's textures. One goes when its texture does, or when room is short; either way it
// never outlives the renderer, as a texture may.
class ImageCache {
 public:
  explicit ImageCache(SDL_Renderer& renderer) : renderer_(renderer) {}

  // Decodes the file when the variant is first drawn; a damaged one is logged once. Valid until EndFrame.
  // With `mirrored`, the upload holds only that part of the picture, left for right: a blit cannot flip, and
  // a copy of just the part that is drawn costs less to make, to keep and to draw from than one of the whole.
  const Upload& Get(const Texture& texture, bool is_grey, const std::optional<SDL_Rect>& mirrored = {});
  void EndFrame();

  size_t GetByteSize() const { return images_.GetByteSize() + pictures_.GetByteSize(); }

  static constexpr size_t BUDGET = 256 << 20;
  static constexpr size_t PICTURE_BUDGET = 32 << 20;

 private:
  struct Entry {
    size_t ByteSize() const { return upload.ByteSize(); }

    Upload upload;
    std::weak_ptr<void> mark;  // Left on the texture. Holding it also keeps its address from being reused.
  };

  // A decoded file that mirrored parts are cut from, so that the next part of it is not decoded again.
  struct Picture {
    size_t ByteSize() const { return sizeof(Color4B) * pixels.colors.size(); }

    Pixels pixels;
    std::weak_ptr<void> mark;
  };

  const Pixels& GetPicture(const Texture& texture);

  SDL_Renderer& renderer_;
  // By mark, grey and mirrored part (x, y, width and height, or none).
  FrameCache<std::tuple<const void*, bool, std::array<int, 4>>, Entry> images_{BUDGET};
  FrameCache<const void*, Picture> pictures_{PICTURE_BUDGET};  // By mark.
};

}  // namespace ostrel
