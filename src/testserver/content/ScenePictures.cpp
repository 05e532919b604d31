/*
 * Answers keys of JPEG files below data/res/scene/ with a square tile of plain ground. The number
 * in the key's first folder picks one of the colours in GROUNDS, PaintGround encodes a tile of it,
 * and by_colour_ keeps the result, so that later keys of that colour get the same bytes without
 * painting. Find changes that map and takes no lock, so its callers must take turns;
 * ContentNetwork holds files_mutex_ around it.
 */
#include "testserver/content/ScenePictures.h"

#include <turbojpeg.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Text.h"

namespace ostrel::testserver {
namespace {

constexpr int TILE_SIDE = 512;
constexpr int QUALITY = 80;
constexpr int PATCH_SIDE = 32;
constexpr uint32_t SHADES = 12;
constexpr size_t CHANNELS = 3;
constexpr std::array<uint8_t, CHANNELS> GROUNDS[] = {
    {70, 104, 58}, {128, 110, 72}, {78, 82, 92}, {56, 92, 88}, {104, 76, 62}};

// The cast keeps the low 32 bits of the product and the shift their upper half, so results lie in
// 0 to 65535: 1 gives 2654435761 >> 16 = 40503.
uint32_t Scramble(uint32_t value) {
  constexpr uint64_t GOLDEN_RATIO = 2654435761;
  constexpr int LOW_BITS = 16;
  return static_cast<uint32_t>(value * GOLDEN_RATIO) >> LOW_BITS;
}

// A square JPEG picture of mottled ground.
std::string PaintGround(int side, const std::array<uint8_t, CHANNELS>& ground) {
  const size_t pitch = static_cast<size_t>(side) * CHANNELS;
  std::vector<uint8_t> pixels(pitch * static_cast<size_t>(side));
  for (int y = 0; y < side; ++y) {
    uint8_t* row = &pixels[pitch * static_cast<size_t>(y)];
    // Only the first row of each 32 is painted and the rest copy the row above, which makes the
    // patches square. Row 0 is always painted, so the copy never reaches before the buffer.
    if (y % PATCH_SIDE != 0) {
      std::memcpy(row, row - pitch, pitch);
      continue;
    }
    for (int x = 0; x < side; ++x) {
      // Every pixel of a patch gets the same number: at y = 32, x = 40 it is 32 * 512 + 1 = 16385.
      // A shade is at most 11 and the brightest channel 128, so the sum fits a byte.
      const uint32_t shade = Scramble(Scramble(static_cast<uint32_t>(y * side + x / PATCH_SIDE))) % SHADES;
      for (const uint8_t channel : ground) *row++ = static_cast<uint8_t>(channel + shade);
    }
  }

  const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
  unsigned long size = tjBufSize(side, side, TJSAMP_420);
  std::string jpeg(size, '\0');
  auto* output = reinterpret_cast<uint8_t*>(jpeg.data());
  // TJFLAG_NOREALLOC makes the encoder write into the string itself, which tjBufSize made large
  // enough for the worst case; `size` comes back as the length used. A failure gives an empty
  // string, which Find takes as not yet painted and tries again at the next request.
  const int status = tjCompress2(encoder.get(), pixels.data(), side, 0, side, TJPF_RGB, &output, &size,
                                 TJSAMP_420, QUALITY, TJFLAG_NOREALLOC);
  return jpeg.substr(0, status == 0 ? size : 0);
}

}  // namespace

std::optional<std::string> ScenePictures::Find(const std::string& key) {
  constexpr std::string_view PREFIX = "data/res/scene/";
  if (!key.starts_with(PREFIX) || !key.ends_with(".jpg")) return std::nullopt;
  const auto set = ParseInteger(SplitText(std::string_view(key).substr(PREFIX.size()), "/").front());
  if (!set) return std::nullopt;
  // Set 12 takes colour 12 % 5 = 2. The cast to unsigned comes before the remainder, so a negative
  // number still gives an index within GROUNDS.
  const auto colour = static_cast<uint32_t>(static_cast<uint64_t>(*set) % std::size(GROUNDS));
  std::string& picture = by_colour_[colour];
  if (picture.empty()) picture = PaintGround(TILE_SIDE, GROUNDS[colour]);
  return picture;
}

}  // namespace ostrel::testserver
