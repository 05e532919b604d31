#pragma once

#include <vector>

#include "engine/base/Subscription.h"
#include "native/GameMap.h"
#include "native/map/MapPictures.h"

namespace ostrel {

// The map object of both backends: it draws through engine nodes, so no backend needs anything of its own.
class TileGameMap final : public GameMap {
 public:
  explicit TileGameMap(GameScene& scene);

  bool load(const std::string& path) override;
  int getLogicWidth() const override { return width_; }
  int getLogicHeight() const override { return height_; }
  int getZoneInfo(int x, int y) const override;
  void setZoneInfo(int x, int y, int value) override;
  void resetZoneInfo(int x, int y) override;
  int findPath(TilePoint start, TilePoint target, int range) override;
  TilePoint getFindPathPoint(int index) const override;
  void setViewCenterPoint(double x, double y) override;
  Vec2 getViewCenterPoint() const override { return center_; }
  void setCameraScale(double scale) override;
  double getCameraScale() const override { return scale_; }
  void setIgnoreBlock(bool ignore) override { finder_.SetIgnoreBlock(ignore); }
  bool isIgnoreBlock() const override { return finder_.IsIgnoreBlock(); }
  void update(double elapsed) override { pictures_.Update(elapsed); }

  const MapPictures& GetPictures() const { return pictures_; }

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  void AimCamera();

  GameScene& scene_;
  int width_ = 0;
  int height_ = 0;
  std::vector<int> loaded_zones_;
  std::vector<int> zones_;
  PathFinder finder_;  // Keeps the grid of blocked tiles in step with `zones_`, and the last path.
  Vec2 center_;
  double scale_ = 1;
  MapPictures pictures_;
  Subscription ticking_;
};

}  // namespace ostrel
