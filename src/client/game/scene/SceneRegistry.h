#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/game/scene/SceneGrid.h"
#include "client/game/scene/sceneobj/SceneObjHandle.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/game/vo/SceneObjType.h"

namespace ostrel {

class BaseVo;
class Decoration;
class EffectObj;
class FallItem;
class GameScene;
class Monster;
class Npc;
class Role;
class SpecialObj;
class DecorationVo;
class EffectObjVo;
class FallItemVo;
class GatherVo;
class MonsterVo;
class NpcVo;
class RoleVo;
class SpecialVo;

// The registry of the current scene's objects and their frame update. It owns every object, files it under
// its id and, within its kind, under its key, and runs them all each frame in one flat pass. Deletions asked
// for during the pass (an object ending itself, a handler reacting to it) are carried out right after it, so
// an object may ask for its own deletion from inside its Update or callbacks. Scenery made by the client
// carries no id: it is kept in a list of its own and filed only under its key.
class SceneRegistry final : public SceneObjHost {
 public:
  // Groups of a kind are keyed by the object key.
  using ObjGroup = std::unordered_map<int64_t, SceneObj*>;

  // The objects' models draw into `core_scene`.
  explicit SceneRegistry(GameScene* core_scene = nullptr);
  SceneRegistry(const SceneRegistry&) = delete;
  SceneRegistry& operator=(const SceneRegistry&) = delete;
  ~SceneRegistry() override;

  // What the objects ask of their scene.
  GameMap* GetGameMap() const override { return game_map_; }
  int64_t GetMainRoleObjId() const override;
  bool CurAreaHas(int attribute) const override;
  bool GetIsShieldSkillEffect() const override { return is_shield_skill_effect_; }
  SceneObj* GetObj(int64_t obj_id) const override { return GetObjectByObjId(obj_id); }
  void DeleteObj(SceneObj& obj) override;
  void OnFightPosChange(SceneObj& obj) override;

  // The current map; the scene does not own it.
  void SetGameMap(GameMap* game_map) { game_map_ = game_map; }
  void SetIsShieldSkillEffect(bool is_shield) { is_shield_skill_effect_ = is_shield; }
  // The attributes (MapAreaAttribute) of the area the main role stands in.
  void SetCurAreaAttributes(std::vector<int> attributes) { cur_area_attributes_ = std::move(attributes); }

  // Creation from a record; each returns the new object, or null when the record's id is already
  // registered (the record is then dropped).
  SceneObj* CreateObj(std::unique_ptr<BaseVo> vo, SceneObjType kind);
  Role* CreateRole(std::unique_ptr<RoleVo> vo);
  Monster* CreateMonster(std::unique_ptr<MonsterVo> vo);
  FallItem* CreateFallItem(std::unique_ptr<FallItemVo> vo);
  Npc* CreateNpc(std::unique_ptr<NpcVo> vo);
  Decoration* CreateDecoration(std::unique_ptr<DecorationVo> vo);
  SpecialObj* CreateSpecialObj(std::unique_ptr<SpecialVo> vo);
  // Null while the player hides skill effects.
  EffectObj* CreateEffectObj(std::unique_ptr<EffectObjVo> vo);
  // Inits and files an object made elsewhere, as the common path does after making it; null (and the
  // object dropped) when its id or, for scenery, its key is already taken.
  SceneObj* AddObject(std::unique_ptr<SceneObj> obj);
  // Gather points have no object in the scene: logged, nothing made.
  SceneObj* CreateGather(std::unique_ptr<GatherVo> vo);
  // Files the local player's object under its id and kind MainRole; it replaces the previous one, which
  // is destroyed. It is never deleted through DeleteObj and survives ClearObjs.
  SceneObj* SetMainRole(std::unique_ptr<SceneObj> main_role);
  SceneObj* GetMainRole() const { return main_role_; }
  // Moves the main role in the id index to its new id and writes the id into its record.
  void ChangeMainRoleObjId(int64_t obj_id);

  // Deletion: at once, or during the frame's pass right after it. An unknown id does nothing.
  void DeleteObj(int64_t obj_id);
  void DeleteObjByTypeAndKey(SceneObjType kind, int64_t key);
  // Deletes every object but the main role; every handle to them resolves to null afterwards. Asked for
  // during the frame's pass, it happens right after it.
  void ClearObjs();

  // Lookups; none creates anything.
  SceneObj* GetObjectByObjId(int64_t obj_id) const;
  SceneObj* GetObjectByTypeAndKey(SceneObjType kind, int64_t key) const;
  // The group itself; a kind with no object gives an empty group, the same one on every call.
  const ObjGroup& GetObjListByType(SceneObjType kind) const;
  const ObjGroup& GetRoleList() const { return GetObjListByType(SceneObjType::Role); }
  const ObjGroup& GetMonsterList() const { return GetObjListByType(SceneObjType::Monster); }
  const ObjGroup& GetNpcList() const { return GetObjListByType(SceneObjType::Npc); }
  const ObjGroup& GetFallItemList() const { return GetObjListByType(SceneObjType::FallItem); }
  const ObjGroup& GetGatherList() const { return GetObjListByType(SceneObjType::GatherObj); }
  Role* GetRoleByObjId(int64_t obj_id) const;
  Npc* GetNpcByNpcId(int npc_id) const;
  // Monsters, other players and drops filed by their fight cells, for searches near a cell; every other kind
  // gives an empty grid.
  const SceneGrid& GetGrid(SceneObjType kind) const;
  // Every object in the scene, the main role and the scenery included.
  std::size_t GetObjCount() const { return update_list_.size(); }
  // Calls `visit` with every object in the scene, in no promised order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (SceneObj* obj : update_list_) visit(*obj);
  }
  int GetRoleCount() const { return role_count_; }

  // The camera scale moves towards `end_scale` by `speed` a second, frame by frame.
  void SetCameraScaleTarget(double end_scale, double speed);
  double GetCameraEndScale() const { return camera_end_scale_; }

  // The frame update: every object, then the deletions asked for meanwhile, then the camera scale.
  void Update(double now_time, double elapse_time);
  bool IsInUpdate() const { return is_in_update_; }

 private:
  static constexpr std::size_t KIND_COUNT = static_cast<std::size_t>(SceneObjType::GatherObj) + 1;

  // Makes the object of a kind around its record; null for a kind without one.
  std::unique_ptr<SceneObj> MakeObj(std::unique_ptr<BaseVo> vo, SceneObjType kind) const;
  void DelObjHelper(SceneObj& obj);
  void ClearNow();
  // Takes the object out of every index and gives back its ownership; null when it is not registered.
  std::unique_ptr<SceneObj> Unregister(SceneObj& obj);
  bool IsRegistered(const SceneObj& obj) const;
  // The grid of a kind that has one, else null; const or not as the registry is.
  template <class Self>
  static auto* GridOf(Self& self, SceneObjType kind) {
    decltype(&self.monster_grid_) grid = nullptr;
    if (kind == SceneObjType::Monster) grid = &self.monster_grid_;
    if (kind == SceneObjType::Role) grid = &self.role_grid_;
    if (kind == SceneObjType::FallItem) grid = &self.fall_item_grid_;
    return grid;
  }
  void UpdateCameraScale(double elapse_time);

  GameScene* core_scene_;
  GameMap* game_map_ = nullptr;
  bool is_shield_skill_effect_ = false;
  std::vector<int> cur_area_attributes_;

  std::unordered_map<int64_t, std::unique_ptr<SceneObj>> obj_list_;
  std::vector<std::unique_ptr<Decoration>> decorations_;
  std::array<ObjGroup, KIND_COUNT> obj_group_list_;
  SceneGrid monster_grid_;
  SceneGrid role_grid_;
  SceneGrid fall_item_grid_;
  // Every registered object once, for the frame's pass.
  std::vector<SceneObj*> update_list_;
  SceneObj* main_role_ = nullptr;
  int64_t next_client_obj_id_ = -1;
  int role_count_ = 0;

  bool is_in_update_ = false;
  bool is_clear_pending_ = false;
  // Deletions asked for during the pass, and the list being carried out; both keep their capacity.
  std::vector<SceneObjHandle> delay_deletes_;
  std::vector<SceneObjHandle> running_deletes_;

  double camera_end_scale_ = 1;
  double camera_scale_speed_ = 0;
};

}  // namespace ostrel
