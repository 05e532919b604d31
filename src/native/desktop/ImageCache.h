#pragma once

#include <memory>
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
  const Upload& Get(const Texture& texture, bool is_grey, bool is_mirrored);
  void EndFrame();

  size_t GetByteSize() const { return images_.GetByteSize(); }

  static constexpr size_t BUDGET = 256 << 20;

 private:
  struct Entry {
    size_t ByteSize() const { return upload.ByteSize(); }

    Upload upload;
    std::weak_ptr<void> mark;  // Left on the texture. Holding it also keeps its address from being reused.
  };

  SDL_Renderer& renderer_;
  FrameCache<std::tuple<const void*, bool, bool>, Entry> images_{BUDGET};  // By mark, grey and mirrored.
};

}  // namespace ostrel
