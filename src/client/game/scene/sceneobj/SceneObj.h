#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/core/DrawObj.h"
#include "client/game/scene/sceneobj/SceneObjHandle.h"
#include "client/game/scenelogic/LogicObj.h"
#include "client/game/vo/BaseVo.h"
#include "client/game/vo/SceneObjType.h"
#include "client/gameui/board/NameBoard.h"
#include "engine/Geometry.h"
#include "native/map/PathFinder.h"

namespace ostrel {

class GameMap;
class SceneObjHost;

// The base of every object shown in the scene. It binds one record to one draw object, keeps the tile and
// the world position in step, places the name board, follows the model's height, dims the object in shadow,
// blocks its tile in areas where players or monsters may not pass each other, answers the click test and
// turns the body animation's events into hooks. It answers the scene logic's friend and enemy questions about
// itself. The scene constructs an object from its record, calls Init once, Update every frame, and deletes
// it, never during its pass over the objects.
class SceneObj : public DrawObjOwner, public LogicObj {
 public:
  // Owns the record; the scene's registry owns the object.
  explicit SceneObj(std::unique_ptr<BaseVo> vo, GameScene* scene = nullptr);
  // On a record that somebody else keeps (the main role's), which outlives the object.
  explicit SceneObj(BaseVo& shared_vo, GameScene* scene = nullptr);
  SceneObj(const SceneObj&) = delete;
  SceneObj& operator=(const SceneObj&) = delete;
  virtual ~SceneObj();

  // Lifecycle.
  void Init(SceneObjHost& parent_scene);
  virtual void Update(double /*now_time*/, double /*elapse_time*/) {}

  // A weak reference that resolves to nothing once the object is deleted.
  SceneObjHandle GetHandle() const { return SceneObjHandle(self_); }

  // Identity and record.
  SceneObjType GetType() const override { return obj_type_; }
  virtual bool IsCharacter() const { return false; }
  virtual bool IsRole() const { return false; }
  virtual bool IsMainRole() const { return false; }
  virtual bool IsStand() const { return true; }
  int64_t GetObjId() const { return vo_->obj_id; }
  void SetObjId(int64_t obj_id) { vo_->obj_id = obj_id; }
  // The key under which the scene files the object within its kind.
  int64_t GetObjKey() const { return vo_->obj_key != 0 ? vo_->obj_key : vo_->obj_id; }
  virtual std::string GetName() const { return name_; }
  BaseVo& GetVo() const override { return *vo_; }
  double GetAttr(int slot) const { return vo_->attr.Get(slot); }
  // An attribute write. A slot outside OBJ_ATTR, as a server may send, is logged and dropped.
  virtual void SetAttr(int slot, double value);
  virtual void SetAttr(std::string_view key, const VoValue& value);
  int GetDirNumber() const { return vo_->dir; }
  void SetDirNumber(int dir_number) { vo_->dir = dir_number; }

  // Position: the tile and the world point.
  void SetLogicPos(int x, int y);
  virtual void SetRealPos(double x, double y);
  TilePoint GetLogicPos() const { return logic_pos_; }
  TilePoint GetOldLogicPos() const { return old_logic_pos_; }
  Vec2 GetRealPos() const { return real_pos_; }
  // The tile that counts in combat distances: where the current step ends, if one is under way.
  TilePoint GetFightPos() const;
  bool IsInBlock() const;
  // The zone of its tile is the safe zone, in shadow or not; false without a map.
  bool IsInSafeArea() const override;

  // Only characters have health and a death state; every other object answers no.
  bool IsRealDead() const override { return false; }
  bool IsDead() const override { return false; }

  // Look.
  DrawObj& GetModel() { return *model_; }
  const DrawObj& GetModel() const { return *model_; }
  int GetLocalZOrder() const { return model_->GetLocalZOrder(); }
  virtual void SetScale(double scale, bool is_all = false);
  void SetOpacity(int value) { model_->SetOpacity(value); }
  // 0xAARRGGBB; 0 is no tint, any grey (white included) draws the model greyed.
  virtual void SetModelColor(uint32_t color_value);
  void CreateShadow();
  void SetShadowVisible(bool is_visible);
  virtual bool IsNeedCheckShadow() const { return false; }
  virtual void CheckShadow();
  void ShadowChange(bool is_shadow);
  bool GetIsInShadow() const { return is_shadow_; }

  // Boards and height.
  NameBoard* GetNameBoard() const { return name_board_.get(); }
  void SetNameBoard(std::unique_ptr<NameBoard> value);
  double GetHeight() const;
  virtual void SetHeight(double height);

  // Clicks and selection.
  virtual bool CanClick() const { return true; }
  virtual bool IsClick(double x, double y) const;
  virtual void OnClick() {}
  virtual void CancelSelect();

  // The body animation's events, from the model.
  void OnMainAnimateCallback(AnimateSprite* sprite, AnimateEventType event_type, int frame) override;
  virtual void OnMainAnimateStart();
  virtual void OnMainAnimateStop() {}
  virtual void RefreshAnimation() {}

 protected:
  // Hooks of Init, in this order.
  virtual void LoadInfoFromVo() { SetLogicPos(vo_->pos_x, vo_->pos_y); }
  virtual void CreateBoard() {}
  virtual void InitAnimation() {}
  // The tile has changed.
  virtual void OnLogicPosChange() {}
  // The end point of the step under way; (0, 0) for none.
  virtual Vec2 GetMoveEndPos() const { return {}; }
  // Tells the scene that GetFightPos may answer another cell now.
  void FightPosChanged();

  // Makes the handles resolve to nothing; the destructors of the concrete classes call it first, so that no
  // handle reaches an object half taken down.
  void ExpireHandle() { self_.reset(); }

  // The scene, from Init on; null before.
  SceneObjHost* GetScene() const { return parent_scene_; }
  GameMap* GetGameMap() const;
  // The zone value of the object's tile; 0 without a map.
  int GetZoneInfo() const;
  bool IsMainRoleId(int64_t obj_id) const;
  // The game scene that the model draws into.
  GameScene& GetCoreScene() const;

  SceneObjType obj_type_ = SceneObjType::Unknown;
  std::string name_;
  double height_ = 0;

 private:
  void UpdateModelPos();
  void UpdateZoneInfo();
  void RestoreZone(TilePoint tile) const;

  std::shared_ptr<SceneObj* const> self_;
  std::unique_ptr<BaseVo> owned_vo_;
  BaseVo* vo_;
  SceneObjHost* parent_scene_ = nullptr;
  std::unique_ptr<NameBoard> name_board_;
  TilePoint logic_pos_;
  TilePoint old_logic_pos_;
  Vec2 real_pos_;
  bool is_shadow_ = false;
  GameScene* core_scene_;
  std::unique_ptr<DrawObj> model_;
};

}  // namespace ostrel
