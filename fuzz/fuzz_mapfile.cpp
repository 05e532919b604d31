// Feeds arbitrary text to the reader of map definition files, and looks for a path on what it accepts.

#include <string_view>

#include "FuzzCheck.h"
#include "engine/base/Log.h"
#include "mapfile/MapFile.h"
#include "mapfile/MapZones.h"
#include "native/map/PathFinder.h"

namespace ostrel {
namespace {

using fuzz::Require;

void Fuzz(std::string_view text) {
  const std::optional<MapFile> map = ParseMapFile(text, "fuzz");
  // Text that the parser rejects ends the input here without a failure; the checks below apply
  // only to accepted maps.
  if (!map) return;
  Require(map->logic_width >= 1 && map->logic_height >= 1, "a map without tiles was let through");
  Require(map->logic_width <= MapFile::MAX_SIDE && map->logic_height <= MapFile::MAX_SIDE, "a huge side");
  // There must be one zone per tile, so a 3 by 2 map needs 6. The cast makes the product a size_t,
  // like size().
  Require(map->zones.size() == static_cast<size_t>(map->logic_width) * map->logic_height, "zones missing");
  Require(map->pixel_width >= 1 && map->pixel_width <= MapFile::MAX_SIDE * MAP_TILE_WIDTH &&
              map->pixel_height >= 1 && map->pixel_height <= MapFile::MAX_SIDE * MAP_TILE_HEIGHT,
          "a world size that the pictures cannot walk");
  for (const int zone : map->zones) Require(zone >= 0 && zone <= ZONE_VALUE_MAX, "a zone out of range");
  // The limit is on the tile count, 65536: a 300 by 200 map (60000) is still searched, a 300 by
  // 300 one (90000) is not.
  if (map->zones.size() > 256 * 256) return;
  PathFinder finder;
  const TilePoint far{map->logic_width - 1, map->logic_height - 1};
  finder.SetMap(map->logic_width, map->logic_height, map->zones);
  const auto points = finder.Find({0, 0}, far, 0);
  // An empty result passes, and must be tested first because front() and back() need an element.
  if (!points.empty())
    Require(points.front() == TilePoint{} && points.back() == far, "a path that misses its ends");
}

}  // namespace
}  // namespace ostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression silences the log once, when the first input initialises the static.
  static const bool quiet = (ostrel::fuzz::SilenceLog(), true);
  (void)quiet;
  ostrel::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
