#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace ostrel {

// An image file. The engine knows only its size; a backend decodes it when it is first drawn.
struct Texture {
  std::string path;       // As the client names it.
  std::string full_path;  // On the disk.
  Size size;
  // The backend's upload of the pixels, which goes when the texture does.
  mutable std::shared_ptr<void> backend_data;
};
using TexturePtr = std::shared_ptr<const Texture>;

// A picture: a rectangle of a texture. Both rectangles count pixels from a top-left corner.
struct SpriteFrame {
  std::string name;
  TexturePtr texture;
  Rect rect;
  Rect caps;    // The part of the frame that stretches in a nine-slice; empty for the middle third.
  Vec2 offset;  // How far an animation draws the frame off its sprite's place, y up.
};
using SpriteFramePtr = std::shared_ptr<const SpriteFrame>;

// A texture with the frames and animations that its index names.
struct Atlas {
  TexturePtr texture;
  std::map<std::string, SpriteFramePtr, std::less<>> frames;
  std::map<std::string, std::vector<SpriteFramePtr>, std::less<>> animations;
};
using AtlasPtr = std::shared_ptr<const Atlas>;

}  // namespace ostrel
