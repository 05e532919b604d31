/*
 * Carries view settings from one tile map to the next and answers whether tiles are blocked.
 * ChangeScene replaces the map and starts holding back the view centre; OnLoadingSceneQuit ends
 * the hold and hands the stored centre over. Camera scale and the block switch are stored here as
 * well as in the map, so each setter has to update both. The static tile queries go through the
 * singleton handle and cope with a missing helper or map.
 */
#include "client/core/GameMapHelper.h"

#include <cmath>

#include "client/config/Config.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ScenePort.h"
#include "engine/base/Log.h"

namespace ostrel {

// The map files and the native map count tiles of the size that the client's conversions use.
static_assert(Config::SCENE_TILE_WIDTH == MAP_TILE_WIDTH && Config::SCENE_TILE_HEIGHT == MAP_TILE_HEIGHT);

GameMapHelper::GameMapHelper(RenderUnit& render_unit)
    : Singleton(this, "GameMapHelper"), render_unit_(&render_unit) {}

GameMapHelper::~GameMapHelper() {
  ReleaseAllMap();
  render_unit_ = nullptr;
}

void GameMapHelper::ChangeScene(int map_id) {
  // Set before the new map exists, so that a centre asked for from here on is stored and not
  // applied until the loading screen goes.
  is_map_loading_ = true;
  ReleaseAllMap();
  GameScene* scene = render_unit_->GetCoreScene();
  if (scene == nullptr) {
    ErrorLog("[GameMapHelper] no game scene for map", map_id);
    return;
  }
  game_map_ = GameMap::create(*scene);
  game_map_->load(ResPath::GetGameMapConfigPath(map_id));
  // A new map starts at scale 1 and with blocks; it takes what the helper holds, so that the two agree.
  if (camera_scale_ != 1) game_map_->setCameraScale(camera_scale_);
  game_map_->setIgnoreBlock(is_ignore_block_);
}

void GameMapHelper::OnLoadingSceneQuit() {
  if (ScenePort::Get().IsSceneLoading()) return;
  is_map_loading_ = false;
  if (game_map_) game_map_->setViewCenterPoint(view_cneter_pos_.x, view_cneter_pos_.y);
}

void GameMapHelper::setViewCenterPoint(double x, double y) {
  if (!game_map_) return;
  // Stored even during loading, because OnLoadingSceneQuit reads it from here; when several are
  // asked for, the last one wins.
  view_cneter_pos_ = {x, y};
  if (!is_map_loading_) game_map_->setViewCenterPoint(x, y);
}

void GameMapHelper::ResetViewCenterPoint() {
  if (GameVoManager::Instance == nullptr) return;
  const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  if (role.pos_x == 0 || role.pos_y == 0) return;
  const Vec2 centre = RenderUnit::LogicToWorldXY(role.pos_x, role.pos_y);
  setViewCenterPoint(centre.x, centre.y + COMMON_CONSTS::SCENE_CAMERA_OFFSET_Y);
}

void GameMapHelper::SetCameraScale(double scale) {
  if (scale == camera_scale_ || !game_map_) return;
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // along with zero and negative scales.
  if (!(scale > 0) || !std::isfinite(scale)) {  // As the map itself refuses it, so that the two agree.
    ErrorLog("[GameMapHelper] camera scale ignored", scale);
    return;
  }
  camera_scale_ = scale;
  game_map_->setCameraScale(scale);
  // Sends the centre again through the helper's own setter, so that it is still held back if a map
  // is loading.
  setViewCenterPoint(view_cneter_pos_.x, view_cneter_pos_.y);
}

void GameMapHelper::SetIsInnoreBlock(bool flag) {
  if (!game_map_) return;
  is_ignore_block_ = flag;
  game_map_->setIgnoreBlock(flag);
}

bool GameMapHelper::IsBlock(int x, int y) {
  const GameMap* map = HandleGameMapHandler != nullptr ? HandleGameMapHandler->GetGameMap() : nullptr;
  return map != nullptr && IsBlockZone(map->getZoneInfo(x, y));
}

bool GameMapHelper::IsBlockOrOffMap(int x, int y) {
  const GameMap* map = HandleGameMapHandler != nullptr ? HandleGameMapHandler->GetGameMap() : nullptr;
  if (map == nullptr) return false;
  // On a map 100 tiles wide, x 99 is the last column and x 100 is off the map. The test comes
  // first, so zone info is read only for tiles on the map.
  const bool is_on_map = x >= 0 && y >= 0 && x < map->getLogicWidth() && y < map->getLogicHeight();
  return !is_on_map || IsBlockZone(map->getZoneInfo(x, y));
}

void GameMapHelper::Update(double /*now*/, double elapsed) {
  if (game_map_) game_map_->update(elapsed);
}

}  // namespace ostrel
