#pragma once

#include <optional>
#include <string>

#include "engine/resources/SpriteFrame.h"

// Reading of the asset files; res/README.md describes them.
namespace ostrel {

// The size that the header of a PNG or JPEG file states; nothing for any other file.
std::optional<Size> ReadImageSize(const std::string& full_path);

// The atlas that an index file lays over `texture`; null when the file is missing or malformed. A frame that
// does not lie within the texture is logged and left out.
AtlasPtr ReadAtlas(const std::string& index_full_path, TexturePtr texture);

}  // namespace ostrel
