#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Canvas.h"
#include "native/desktop/Pixels.h"

namespace ostrel {

// Draws polygons whose vertices are in pixels, y down, in the way that suits the renderer: a graphics card
// gets one batch of triangles for each run of the same texture, the software renderer gets blits, which it
// does many times faster than triangles. Upright rectangles are snapped to whole pixels to keep them sharp.
class Painter {
 public:
  explicit Painter(SDL_Renderer& renderer);

  // Whether the fan's four corners go along x, along y, and back, in their positions and their texels.
  static bool IsUpright(std::span<const Vertex> fan);

  // A fan cut out of `image`, or of plain colour without one. The image must live until the next Flush.
  void Draw(const Upload* image, std::span<const Vertex> fan, Color4B color);
  // The same for a fan known to be upright, as most are: it saves asking again.
  void DrawUpright(const Upload* image, std::span<const Vertex> fan, Color4B color);
  // Sends the waiting batch; due before the renderer's state changes or its pixels are read.
  void Flush();
  // Makes the area black before anything else is drawn, less what the opaque blits that come first cover: on
  // the software renderer a clear costs as much as an opaque picture the size of the window.
  void ClearLater(const SDL_Rect& area);
  // Where the next draw calls show. Unlike Flush, it lets a clear wait for them.
  void SetClip(const SDL_Rect& clip);

  // Whether an upright fan should rather be cut out of a mirrored copy of its image, since a blit cannot flip.
  bool WantsMirrored(std::span<const Vertex> fan) const {
    return is_software_ && (fan[2].position.x - fan[0].position.x) * (fan[2].texel.x - fan[0].texel.x) < 0;
  }

  // The box around what has been drawn since the last call.
  SDL_Rect TakeBounds();
  // Takes in what was drawn before the bounds were taken, so that one box can be gathered around another.
  void AddBounds(const SDL_Rect& box);
  // The number of draw calls since the last call.
  int TakeCallCount();

 private:
  bool Shows(const Upload* image, std::span<const Vertex> fan, Color4B color);
  void DrawBox(const Upload* image, const Vertex& first, const Vertex& opposite, Color4B color);
  void Blit(const Upload* image, const SDL_Rect& source, const SDL_Rect& target, Color4B color);
  void SendClear();
  void SendBlits();
  void AddToBatch(const Upload* image, std::span<const Vertex> fan, Color4B color);
  bool TrackBounds(std::span<const Vertex> fan);

  SDL_Renderer& renderer_;
  bool is_software_;
  // Blits wait as triangles do, so that a clear can leave out what they cover. Each holds all that sending it
  // reads, the texture's settings already worked out: the blits are sent after the walk over the scene, and
  // what each blit goes through pushes the next one's data out of the processor's caches.
  struct PendingBlit {
    enum Changes : uint8_t { MODE = 1, COLOR = 2, ALPHA = 4 };  // Of the texture's settings.

    SDL_Texture* texture;  // None for a plain rectangle.
    SDL_Rect source;
    SDL_Rect target;
    Upload::Blending blending;
    uint8_t changes;
    bool covers;  // Each pixel of the target, whatever was there.
  };
  std::vector<PendingBlit> blits_;
  std::optional<SDL_Rect> clear_;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Rect> covered_;  // Scratch.
  std::vector<SDL_Rect> uncovered_;
  const Upload* batch_image_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Rect bounds_{};
  int call_count_ = 0;
};

}  // namespace ostrel
