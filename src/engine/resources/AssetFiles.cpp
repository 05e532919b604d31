/*
 * Reads an image's size from its header and builds an atlas from a JSON index. ReadImageSize tells
 * the format by the first two bytes and passes the open stream on, so the JPEG reader starts just
 * after them. ReadAtlas turns the index into frames that share one texture, leaving out those that
 * ToFrame refuses.
 */
#include "engine/resources/AssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// Bytes past the end read as 0 and leave the stream failed.
uint32_t ReadBigEndian(std::istream& file, int bytes) {
  uint32_t value = 0;
  // The cast keeps a byte above 127 from spreading its sign over the bytes before it. Bytes 1 and
  // 2 give 258.
  for (char byte = 0; bytes > 0 && file.get(byte); --bytes) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

Size ReadPngSize(std::istream& file) {
  constexpr int SIZE_OFFSET = 16;
  file.seekg(SIZE_OFFSET);
  // Braces evaluate from left to right, so the width is read before the height.
  return {ReadBigEndian(file, 4), ReadBigEndian(file, 4)};
}

Size ReadJpegSize(std::istream& file) {
  constexpr uint32_t BASELINE_FRAME = 0xFFC0;
  constexpr uint32_t PROGRESSIVE_FRAME = 0xFFC2;
  while (file) {
    const uint32_t marker = ReadBigEndian(file, 2);
    const uint32_t length = ReadBigEndian(file, 2);
    // The length counts its own two bytes, so 16 leaves 14 to skip. Less than 2 would wrap round
    // in the unsigned subtraction below.
    if (length < 2) break;
    if (marker >= BASELINE_FRAME && marker <= PROGRESSIVE_FRAME) {
      file.ignore();  // The sample precision.
      const uint32_t height = ReadBigEndian(file, 2);
      return {ReadBigEndian(file, 2), height};
    }
    file.seekg(length - 2, std::ios::cur);
  }
  return {};
}

Rect ToRect(const Json& numbers) {
  return {numbers.At(0).AsInt(), numbers.At(1).AsInt(), numbers.At(2).AsInt(), numbers.At(3).AsInt()};
}

SpriteFramePtr ToFrame(const std::string& name, const Json& entry, const TexturePtr& texture) {
  const Rect rect = ToRect(entry["rect"]);
  // A rectangle lies inside when the intersection leaves it unchanged. One at x 200, 100 wide, in
  // a texture 256 wide is cut to 56 and so refused.
  if (rect.isEmpty() || rect.intersection({{}, texture->size}) != rect) {
    ErrorLog("Atlas frame lies outside its texture:", name);
    return nullptr;
  }
  const Vec2 offset{entry["offset"].At(0).AsDouble(), entry["offset"].At(1).AsDouble()};
  return std::make_shared<SpriteFrame>(name, texture, rect, ToRect(entry["caps"]), offset);
}

}  // namespace

std::optional<Size> ReadImageSize(const std::string& full_path) {
  constexpr uint32_t PNG_START = 0x8950;
  constexpr uint32_t JPEG_START = 0xFFD8;
  std::ifstream file(full_path, std::ios::binary);
  const uint32_t start = ReadBigEndian(file, 2);
  const Size size = start == PNG_START    ? ReadPngSize(file)
                    : start == JPEG_START ? ReadJpegSize(file)
                                          : Size{};
  // A header cut short leaves the stream failed and is refused like an empty size.
  if (!file || Rect{{}, size}.isEmpty()) return std::nullopt;
  return size;
}

AtlasPtr ReadAtlas(const std::string& index_full_path, TexturePtr texture) {
  std::ostringstream text;
  text << std::ifstream(index_full_path, std::ios::binary).rdbuf();
  const std::optional<Json> index = Json::Parse(text.view());
  if (!index || !index->IsObject()) return nullptr;

  auto atlas = std::make_shared<Atlas>();
  for (const auto& [name, entry] : (*index)["frames"].Members()) {
    if (auto frame = ToFrame(name, entry, texture)) atlas->frames[name] = std::move(frame);
  }
  for (const auto& [name, entries] : (*index)["animations"].Members()) {
    for (const Json& entry : entries.Items()) {
      // The list is made with the first accepted frame, so an animation with none gets no entry.
      if (auto frame = ToFrame(name, entry, texture)) atlas->animations[name].push_back(std::move(frame));
    }
  }
  // The pointer is moved last, because the frames above are built from it.
  atlas->texture = std::move(texture);
  return atlas;
}

}  // namespace ostrel
