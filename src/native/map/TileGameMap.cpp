/*
 * Keeps a tile map's zones, path search and pictures in step, and aims the camera. A load fills
 * the first three or, on failure, empties them; afterwards a zone change goes both to zones_ and
 * to the finder, so that searches see it. A search leaves its path in the finder, from which the
 * points are then read one at a time by index. Centre and scale are held here as well as applied
 * to the scene, and a change of either ends in AimCamera.
 */
#include "native/map/TileGameMap.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/base/Log.h"
#include "native/map/ReadMapFile.h"

namespace ostrel {

std::unique_ptr<GameMap> GameMap::create(GameScene& scene) {
  return std::make_unique<TileGameMap>(scene);
}

TileGameMap::TileGameMap(GameScene& scene) : scene_(scene), pictures_(scene) {
  // The view rectangle is scaled by the last map's scale: its middle over that scale is the world point in
  // view, which stays in view at scale 1.
  center_ = scene_.GetViewRect().center() / scene_.getCameraScale();
  scene_.setCameraScale(1);
  AimCamera();
  if (Director::Instance != nullptr) {
    ticking_ = Director::Instance->schedule([this](double dt) { update(dt); });
  }
}

bool TileGameMap::load(const std::string& path) {
  std::optional<MapFile> file = ReadMapFile(path);
  if (!file) {
    // A width and height of 0 make Contains false for every tile, so later calls cannot index the
    // emptied zones.
    width_ = height_ = 0;
    loaded_zones_.clear();
    zones_.clear();
    finder_.SetMap(0, 0, {});
    scene_.setWorldSize({});
    pictures_.Reset(0, {});
    return false;
  }
  width_ = file->logic_width;
  height_ = file->logic_height;
  loaded_zones_ = std::move(file->zones);
  zones_ = loaded_zones_;
  finder_.SetMap(width_, height_, zones_);
  const Size world(file->pixel_width, file->pixel_height);
  scene_.setWorldSize(world);
  pictures_.Reset(file->res_id, world);
  return true;
}

int TileGameMap::getZoneInfo(int x, int y) const {
  return Contains(x, y) ? zones_[IndexOf(x, y)] : 0;
}

void TileGameMap::setZoneInfo(int x, int y, int value) {
  if (!Contains(x, y)) {
    ErrorLog("[GameMap] zone set outside the map", fmt::format("({}, {})", x, y));
    return;
  }
  zones_[IndexOf(x, y)] = value;
  finder_.SetZone(x, y, value);
}

void TileGameMap::resetZoneInfo(int x, int y) {
  if (!Contains(x, y)) return;
  zones_[IndexOf(x, y)] = loaded_zones_[IndexOf(x, y)];
  finder_.SetZone(x, y, zones_[IndexOf(x, y)]);
}

int TileGameMap::findPath(TilePoint start, TilePoint target, int range) {
  if (!Contains(start.x, start.y) || !Contains(target.x, target.y)) {
    // There is no return after the error: the search still runs, so its empty answer replaces the
    // last path and getFindPathPoint cannot hand out old points.
    ErrorLog("[GameMap] path asked for outside the map",
             fmt::format("({}, {}) to ({}, {}) on {} x {}", start.x, start.y, target.x, target.y, width_,
                         height_));
  }
  return static_cast<int>(finder_.Find(start, target, range).size());  // None for a point off the map.
}

TilePoint TileGameMap::getFindPathPoint(int index) const {
  const std::span<const TilePoint> path = finder_.Path();
  if (index < 0 || static_cast<size_t>(index) >= path.size()) {
    ErrorLog("[GameMap] no such path point", index, path.size());
    return {};
  }
  return path[static_cast<size_t>(index)];
}

void TileGameMap::setViewCenterPoint(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    ErrorLog("[GameMap] view centre is not a point", x, y);
    return;
  }
  center_ = {x, y};
  AimCamera();
}

void TileGameMap::setCameraScale(double scale) {
  // Negated so that NaN, which fails every comparison, is refused too.
  if (!(scale > 0) || !std::isfinite(scale)) {
    ErrorLog("[GameMap] camera scale ignored", scale);
    return;
  }
  scale_ = scale;
  scene_.setCameraScale(scale);
  AimCamera();
}

// The view rectangle is in world pixels times the scale, so its middle is the centre times the scale.
void TileGameMap::AimCamera() {
  const Size size = scene_.GetViewRect().size();
  // With centre (1000, 600), scale 2 and a view of 800 × 600, the middle is (2000, 1200) and the
  // corner (1600, 900).
  scene_.SetViewRect({center_ * scale_ - Vec2(size.width / 2, size.height / 2), size});
}

}  // namespace ostrel
