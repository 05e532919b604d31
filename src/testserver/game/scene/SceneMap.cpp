/*
 * Builds a scene's map from the scene list, the scene's own JSON table and its XML map file, then
 * answers questions about its tiles. Load parses the sources and passes the rows on to the
 * constructor, which keeps only the doors and NPCs that fit the map. Zone lookups come after a
 * bounds check, so a tile off the map may be asked about and is neither walkable nor safe.
 */
#include "testserver/game/scene/SceneMap.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "mapfile/MapZones.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// A map file larger than this is no map of ours.
constexpr size_t MAX_MAP_FILE_BYTES = 16 << 20;

// The fallback of -1 lies off every map, so the constructor drops a door or NPC placed there.
Tile TileOf(const Json& row, const char* x_key, const char* y_key) {
  return {row[x_key].AsInt(-1), row[y_key].AsInt(-1)};
}

}  // namespace

std::optional<SceneMap> SceneMap::Load(World& world, int scene_id) {
  const std::string id = std::to_string(scene_id);
  const Json listed = world.Table("config_map.json")[id];
  if (listed.IsNull()) {
    ErrorLog("no such scene in the scene list:", scene_id);
    return std::nullopt;
  }
  const Json config = world.Table("scenes/scene_" + id + ".json");
  const auto text = ReadFile(FindPackageRoot() + "data/config/map/" + id + ".xml", MAX_MAP_FILE_BYTES);
  // A file that could not be read leaves this empty just as a failed parse does, so one test
  // covers both.
  std::optional<MapFile> file = text ? ParseMapFile(*text, "map " + id) : std::nullopt;
  if (config.IsNull() || !file) {
    ErrorLog("the scene or its map cannot be read:", scene_id);
    return std::nullopt;
  }
  std::vector<Door> doors;
  for (const Json& row : config["doors"]["door_list"].Items()) {
    doors.push_back({.tile = TileOf(row, "x", "y"),
                     .to_scene_id = row["to_scene_id"].AsInt(),
                     .to_tile = TileOf(row, "to_x", "to_y")});
  }
  std::vector<NpcPlace> npcs;
  for (const Json& row : config["npcs"].Items()) {
    npcs.push_back(
        {.npc_id = row["npc_id"].AsInt(),
         .name = row["name"].AsString(),
         .tile = TileOf(row, "x", "y"),
         .model_id = row["model_id"].AsInt()});
  }
  // The scene file names the scene as the client shows it; the scene list's name is shown nowhere.
  return SceneMap(scene_id, config["name"].AsString(listed["name"].AsString()), std::move(*file),
                  std::move(doors), std::move(npcs));
}

SceneMap::SceneMap(int id, std::string name, MapFile file, std::vector<Door> doors,
                   std::vector<NpcPlace> npcs)
    : id_(id), name_(std::move(name)), file_(std::move(file)) {
  for (Door& door : doors) {
    // The door's target tile is not checked, as it lies on another scene's map.
    if (IsOnMap(door.tile) && door.to_scene_id > 0) {
      doors_.push_back(door);
    } else {
      ErrorLog("scene", id_, "has a door off its map or to nowhere:", door.tile.x, door.tile.y);
    }
  }
  for (NpcPlace& npc : npcs) {
    // Stricter than for a door, which only has to be on the map.
    if (IsWalkable(npc.tile) && npc.npc_id > 0) {
      npcs_.push_back(std::move(npc));
    } else {
      ErrorLog("scene", id_, "has an NPC off its walkable tiles:", npc.npc_id);
    }
  }
}

bool SceneMap::IsOnMap(Tile tile) const {
  return tile.x >= 0 && tile.y >= 0 && tile.x < file_.logic_width && tile.y < file_.logic_height;
}

bool SceneMap::IsWalkable(Tile tile) const {
  return IsOnMap(tile) && !IsBlockZone(file_.ZoneAt(tile.x, tile.y));
}

bool SceneMap::IsSafe(Tile tile) const {
  // Zones that differ by a multiple of ShadowDelta count alike here, so a safe zone raised by it
  // is still safe.
  return IsOnMap(tile) && file_.ZoneAt(tile.x, tile.y) % ZoneType::ShadowDelta == ZONE_TYPE_SAFE;
}

// The first door listed for a tile wins. The pointer leads into `doors_`, so it must not outlive
// this map.
const Door* SceneMap::DoorAt(Tile tile) const {
  for (const Door& door : doors_) {
    if (door.tile == tile) return &door;
  }
  return nullptr;
}

}  // namespace ostrel::testserver
