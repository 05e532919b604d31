#pragma once

#include <memory>

#include "engine/Geometry.h"
#include "engine/base/Singleton.h"
#include "native/GameMap.h"

namespace ostrel {

class RenderUnit;

// Holds the tile map of the current scene: a new one at every scene change. While the loading screen covers a
// change, the view centre that is asked for is kept back and reaches the map once, when the screen goes. The
// camera scale and the ignore-block switch are kept for every map.
class GameMapHelper : public Singleton<GameMapHelper> {
 public:
  explicit GameMapHelper(RenderUnit& render_unit);
  ~GameMapHelper();

  // Drops the old map and loads "config/map/<map id>.xml" into a new one on the render unit's scene.
  void ChangeScene(int map_id);
  GameMap* GetGameMap() const { return game_map_.get(); }

  // Ends the hold on the view centre, unless the loading screen is still at work.
  void OnLoadingSceneQuit();

  // Without a map the centre is dropped.
  void setViewCenterPoint(double x, double y);
  Vec2 GetViewCenterPoint() const { return view_cneter_pos_; }
  // Centres the view above the main role's tile, unless one of its coordinates is 0.
  void ResetViewCenterPoint();

  // Scales the map at once and keeps the wanted centre; nothing without a map.
  void SetCameraScale(double scale);
  double GetCameraScale() const { return camera_scale_; }

  void SetIsInnoreBlock(bool flag);
  bool GetIsIgnoreBlock() const { return is_ignore_block_; }

  // Whether the current map's tile blocks movement, in shadow or not; false while there is no map.
  static bool IsBlock(int x, int y);
  // Whether a tile is no place to stand on the current map: off it, or blocked; false while there is no map.
  // The path search finds no way to either.
  static bool IsBlockOrOffMap(int x, int y);

  void ReleaseAllMap() { game_map_.reset(); }
  void Update(double now, double elapsed);

  bool IsMapLoading() const { return is_map_loading_; }

 private:
  std::unique_ptr<GameMap> game_map_;
  RenderUnit* render_unit_;
  double camera_scale_ = 1;
  bool is_ignore_block_ = false;
  bool is_map_loading_ = false;
  Vec2 view_cneter_pos_;
};

inline GameMapHelper* const& HandleGameMapHandler = GameMapHelper::Instance;

}  // namespace ostrel
