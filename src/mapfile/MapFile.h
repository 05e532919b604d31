#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ostrel {

// A scene's map definition file (data/README.md gives the format): its size and one zone value per tile.
struct MapFile {
  // The largest map accepted, in tiles.
  static constexpr int MAX_SIDE = 4096;
  static constexpr int MAX_TILES = 4 * 1024 * 1024;

  int ZoneAt(int x, int y) const { return zones[static_cast<size_t>(y) * logic_width + x]; }

  int id = 0;
  int res_id = 0;            // The picture set that draws it; the map's own id when the file names none.
  std::optional<int> res_x;  // Where a map drawn on another map's pictures lies in that map, in its tiles.
  std::optional<int> res_y;
  int pixel_width = 0;  // The logic size times the tile size when the file gives none.
  int pixel_height = 0;
  int logic_width = 0;
  int logic_height = 0;
  std::vector<int> zones;  // Row by row from tile (0, 0); logic_width × logic_height values.
};

// Reads the text of a map file; `name` tells it in the log. It opens no file itself, so the client, which reads
// through its search paths, and the server, which reads its content folder, give it what they have read.
// Nothing, with a logged error, for a text that is not a map file. A faulty zone entry is logged and
// skipped, and the rest of the file is kept.
std::optional<MapFile> ParseMapFile(std::string_view text, std::string_view name);

}  // namespace ostrel
