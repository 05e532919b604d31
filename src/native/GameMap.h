#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "mapfile/MapZones.h"
#include "native/map/PathFinder.h"

namespace ostrel {

class GameScene;

// The tile map of the current scene. It draws the scene's map pictures under every render group of its game
// scene, keeps a zone value per tile, finds paths and moves the camera. Tiles lie as MapZones.h says.
class GameMap {
 public:
  // A map with no tiles, drawing into `scene`, whose camera it sets back to scale 1.
  static std::unique_ptr<GameMap> create(GameScene& scene);

  virtual ~GameMap() = default;

  // Reads a map definition file ("config/map/1.xml", below data/). The sizes, the zones and path finding are
  // ready when it returns. A file that is missing or malformed is logged and leaves a map without tiles.
  virtual bool load(const std::string& path) = 0;

  virtual int getLogicWidth() const = 0;
  virtual int getLogicHeight() const = 0;

  // The zone of a tile; 0 outside the map.
  virtual int getZoneInfo(int x, int y) const = 0;
  // Overrides a tile's zone until it is reset or the map is loaded again.
  virtual void setZoneInfo(int x, int y, int value) = 0;
  // Gives the tile back the value that the file gave it.
  virtual void resetZoneInfo(int x, int y) = 0;

  // Finds a path to a passable tile within `range` tiles of `target` (0: the target itself) and answers its
  // number of points, the start included; under 2 means that there is no path (or no need of one).
  virtual int findPath(TilePoint start, TilePoint target, int range) = 0;
  // Point `index` of the last path, 1 to count - 1: the tiles where it turns, then its end.
  virtual TilePoint getFindPathPoint(int index) const = 0;

  // The world point shown at the middle of the view, in world pixels.
  virtual void setViewCenterPoint(double x, double y) = 0;
  virtual Vec2 getViewCenterPoint() const = 0;
  // The world is drawn at this scale around the same centre. A scale that is not positive is ignored.
  virtual void setCameraScale(double scale) = 0;
  virtual double getCameraScale() const = 0;

  // While set, paths go through blocked tiles.
  virtual void setIgnoreBlock(bool ignore) = 0;
  virtual bool isIgnoreBlock() const = 0;

  // Brings the map pictures in line with the view. The engine's frame calls it too.
  virtual void update(double elapsed) = 0;
};

}  // namespace ostrel
