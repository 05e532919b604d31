/*
 * Binds a record to its draw object and carries position, height and shadow changes through to the
 * model, the name board and the map. Both position setters update the tile and the world point,
 * notify the hooks and the scene if the tile changed, and then move the model and the blocked
 * zone. The map is reached through the parent scene, which Init sets; before that, map queries
 * return neutral answers and the scene is not notified.
 */
#include "client/game/scene/sceneobj/SceneObj.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/board/BoardFactory.h"
#include "engine/AnimateSprite.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"
#include "mapfile/MapZones.h"
#include "native/GameMap.h"
#include "native/HostAdapter.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"

namespace ostrel {

namespace L = InnerLayerType;

// The delegated constructor keeps a pointer to the record. Moving the unique_ptr afterwards
// transfers ownership without moving the record, so that pointer stays valid.
SceneObj::SceneObj(std::unique_ptr<BaseVo> vo, GameScene* scene) : SceneObj(*vo, scene) {
  owned_vo_ = std::move(vo);
}

// Leaves owned_vo_ empty, so the destructor does not dispose of a shared record. model_ is
// declared last, so the other members are already initialised when DrawObj receives *this.
SceneObj::SceneObj(BaseVo& shared_vo, GameScene* scene)
    : name_(shared_vo.name),
      self_(std::make_shared<SceneObj* const>(this)),
      vo_(&shared_vo),
      core_scene_(scene),
      model_(std::make_unique<DrawObj>(*this, scene)) {}

SceneObj::~SceneObj() {
  ExpireHandle();
  model_.reset();
  name_board_.reset();
  // From here on vo_ must not be used, since an owned record has been handed over. The zone reset
  // below needs only the tile and the parent scene, which must still be alive.
  if (owned_vo_ && GameVoManager::Instance != nullptr)
    GameVoManager::Instance->DeleteVo(std::move(owned_vo_));
  if (GetGameMap() != nullptr) RestoreZone(logic_pos_);
}

void SceneObj::Init(SceneObjHost& parent_scene) {
  // Set first, because LoadInfoFromVo places the object and that already needs the scene and its
  // map.
  parent_scene_ = &parent_scene;
  LoadInfoFromVo();
  CreateBoard();
  InitAnimation();
  if (vo_->attr.Get(OBJ_ATTR::ENTITY_MODEL_ID) == 0) DebugLog("==== model_id:0");
}

void SceneObj::SetAttr(int slot, double value) {
  if (!RoleData::CheckSlot(slot, "SceneObj:SetAttr")) return;
  vo_->SetAttr(slot, value);
}

void SceneObj::SetAttr(std::string_view key, const VoValue& value) {
  vo_->SetAttr(key, value);
}

void SceneObj::SetLogicPos(int x, int y) {
  const bool is_change = TilePoint{x, y} != logic_pos_;
  // Updated even when the tile stays the same, so that old and new are then equal and
  // UpdateZoneInfo leaves the map alone.
  old_logic_pos_ = logic_pos_;
  logic_pos_ = {x, y};
  // Snaps the world point to the one that belongs to the tile, whereas SetRealPos keeps the exact
  // point and derives the tile from it.
  real_pos_ = RenderUnit::LogicToWorldXY(x, y);
  if (is_change) {
    // The hooks run with the new coordinates already stored but before the model is moved.
    OnLogicPosChange();
    CheckShadow();
    FightPosChanged();
  }
  UpdateModelPos();
}

void SceneObj::SetRealPos(double x, double y) {
  real_pos_ = {x, y};
  old_logic_pos_ = logic_pos_;
  logic_pos_ = RenderUnit::WorldToLogicXY(x, y);
  if (logic_pos_ != old_logic_pos_) {
    OnLogicPosChange();
    CheckShadow();
    FightPosChanged();
  }
  UpdateModelPos();
}

void SceneObj::FightPosChanged() {
  if (parent_scene_ != nullptr) parent_scene_->OnFightPosChange(*this);
}

// For an object on tile (10, 10) whose step ends on (11, 10), the answer is (11, 10) from the
// start of the step. An end point of (0, 0) means no step, and the current tile counts.
TilePoint SceneObj::GetFightPos() const {
  const Vec2 end = GetMoveEndPos();
  if (end.x != 0 || end.y != 0) return RenderUnit::WorldToLogicXY(end.x, end.y);
  return logic_pos_;
}

bool SceneObj::IsInBlock() const {
  return GetGameMap() != nullptr && IsBlockZone(GetZoneInfo());
}

bool SceneObj::IsInSafeArea() const {
  if (GetGameMap() == nullptr) return false;
  const int zone = GetZoneInfo();
  return zone == ZONE_TYPE_SAFE || zone == ZONE_TYPE_SAFE + ZoneType::ShadowDelta;
}

void SceneObj::UpdateModelPos() {
  model_->SetPos(real_pos_.x, real_pos_.y);
  UpdateZoneInfo();
}

// Moves the object's block from its old tile to the new one, in areas where its kind may not be
// crossed. A non-null map implies a parent scene, so parent_scene_ needs no check of its own.
void SceneObj::UpdateZoneInfo() {
  GameMap* map = GetGameMap();
  if (map == nullptr || old_logic_pos_ == logic_pos_) return;
  const bool blocks =
      (obj_type_ == SceneObjType::Role && parent_scene_->CurAreaHas(MapAreaAttribute::aaNotCrossMan)) ||
      (obj_type_ == SceneObjType::Monster && parent_scene_->CurAreaHas(MapAreaAttribute::aaNotCrossMonster));
  if (!blocks) return;
  map->resetZoneInfo(old_logic_pos_.x, old_logic_pos_.y);
  map->setZoneInfo(logic_pos_.x, logic_pos_.y, ZONE_TYPE_BLOCK);
}

// Does not check for a map; the caller must have done so.
void SceneObj::RestoreZone(TilePoint tile) const {
  GetGameMap()->resetZoneInfo(tile.x, tile.y);
}

GameMap* SceneObj::GetGameMap() const {
  return parent_scene_ != nullptr ? parent_scene_->GetGameMap() : nullptr;
}

int SceneObj::GetZoneInfo() const {
  const GameMap* map = GetGameMap();
  return map != nullptr ? map->getZoneInfo(logic_pos_.x, logic_pos_.y) : 0;
}

// Prefers the scene given at construction, then the render unit's, and last the host adapter's.
GameScene& SceneObj::GetCoreScene() const {
  if (core_scene_ != nullptr) return *core_scene_;
  if (HandleRenderUnit != nullptr && HandleRenderUnit->GetCoreScene() != nullptr) {
    return *HandleRenderUnit->GetCoreScene();
  }
  return HostAdapter::GetGameScene();
}

bool SceneObj::IsMainRoleId(int64_t obj_id) const {
  if (parent_scene_ == nullptr) return false;
  const int64_t main_role_id = parent_scene_->GetMainRoleObjId();
  // An id of 0 or less means that there is no main role, so an object id of 0 does not match by
  // accident.
  return main_role_id > 0 && main_role_id == obj_id;
}

void SceneObj::SetScale(double scale, bool is_all) {
  if (scale == model_->GetScale()) return;
  model_->SetScale(scale, is_all);
  SetHeight(model_->GetHeight());
}

void SceneObj::SetModelColor(uint32_t color_value) {
  const Color3B color = UInt2C3b(color_value);
  // Equal channels select grey: 0xFF808080 greys the model, 0xFFFF0000 only tints it. Zero also
  // has equal channels, hence the separate test.
  model_->MakeGray(color_value != 0 && color.r == color.g && color.g == color.b);
  model_->SetColor(color_value == 0 ? Color3B() : color);
}

void SceneObj::CreateShadow() {
  NodePtr shadow = Sprite::create(ResPath::GetOther("shadow"), true);
  model_->AttachNode(std::move(shadow), Vec2{}, GRQ_SHADOW, L::Shadow);
}

void SceneObj::SetShadowVisible(bool is_visible) {
  if (const NodePtr& shadow = model_->GetShadowSprite()) shadow->setVisible(is_visible);
}

void SceneObj::CheckShadow() {
  if (!IsNeedCheckShadow() || GetGameMap() == nullptr) return;
  ShadowChange(GetZoneInfo() >= ZoneType::ShadowBegin);
}

void SceneObj::ShadowChange(bool is_shadow) {
  // Opacity is written only when the shadow state changes: about half (127 of 255) on entering,
  // full on leaving.
  if (is_shadow == is_shadow_) return;
  is_shadow_ = is_shadow;
  SetOpacity(is_shadow ? 127 : 255);
}

// Replaces the board; null just removes the present one. The old root node must leave its parent
// before the board that owns it is destroyed.
void SceneObj::SetNameBoard(std::unique_ptr<NameBoard> value) {
  if (name_board_) {
    name_board_->GetRootNode()->removeFromParent();
    name_board_.reset();
  }
  double height = height_;
  // A monster may get its board before its height is known. The default serves this placement only
  // and is not stored in height_.
  if (obj_type_ == SceneObjType::Monster && height == 0) height = SceneObjConsts::MODEL_DEFAULT_HEIGHT;
  name_board_ = std::move(value);
  if (name_board_) {
    // The board places itself, so that an offset the owner gave it (SetOffY) holds from the start.
    model_->AttachNode(name_board_->GetRootNode(), std::nullopt, GRQ_SCENE_OBJ, BoardFactory::NAME_LAYER);
    name_board_->SetHeight(height + BoardFactory::NAME_BOARD_OFFY);
  }
}

double SceneObj::GetHeight() const {
  // Callers get the default until a positive height is set, while height_ keeps the raw value.
  return height_ > 0 ? height_ : SceneObjConsts::MODEL_DEFAULT_HEIGHT;
}

void SceneObj::SetHeight(double height) {
  height_ = height;
  if (name_board_) name_board_->SetHeight(height + BoardFactory::NAME_BOARD_OFFY);
}

bool SceneObj::IsClick(double x, double y) const {
  return CanClick() && model_->IsClick(x, y);
}

void SceneObj::CancelSelect() {
  model_->ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Select, "", "");
}

// Passes on start and stop; other event types are ignored here.
void SceneObj::OnMainAnimateCallback(AnimateSprite* /*sprite*/, AnimateEventType event_type, int /*frame*/) {
  if (event_type == AnimateEventType::Start) {
    OnMainAnimateStart();
  } else if (event_type == AnimateEventType::Stop) {
    OnMainAnimateStop();
  }
}

void SceneObj::OnMainAnimateStart() {
  // The model's height is taken when the clip starts, and the name board moves with it.
  SetHeight(model_->GetHeight());
}

}  // namespace ostrel
