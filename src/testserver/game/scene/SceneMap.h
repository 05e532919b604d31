#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mapfile/MapFile.h"
#include "testserver/game/scene/Tile.h"

namespace ostrel::testserver {

class World;

// A tile that takes the walker to a tile of another scene.
struct Door {
  Tile tile;
  int to_scene_id = 0;
  Tile to_tile;
};

// An NPC of the scene list.
struct NpcPlace {
  int npc_id = 0;
  std::string name;
  Tile tile;
  int model_id = 0;  // The figure it is drawn with.
};

// What the server knows of a scene from the tables that the client reads too: its name, its tiles' zones,
// its doors and its NPCs.
class SceneMap {
 public:
  // Nothing, with the reason logged, for a scene that the scene list does not hold or whose map or scene
  // file cannot be read. Doors and NPCs off the walkable tiles are logged and left out.
  static std::optional<SceneMap> Load(World& world, int scene_id);
  // A map made by hand, for tests.
  SceneMap(int id, std::string name, MapFile file, std::vector<Door> doors, std::vector<NpcPlace> npcs);

  int Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::vector<NpcPlace>& Npcs() const { return npcs_; }

  int Width() const { return file_.logic_width; }  // In tiles.
  int Height() const { return file_.logic_height; }
  bool IsOnMap(Tile tile) const;
  bool IsWalkable(Tile tile) const;
  bool IsSafe(Tile tile) const;
  const Door* DoorAt(Tile tile) const;

 private:
  int id_ = 0;
  std::string name_;
  MapFile file_;
  std::vector<Door> doors_;
  std::vector<NpcPlace> npcs_;
};

}  // namespace ostrel::testserver
