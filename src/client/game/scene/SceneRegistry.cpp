/*
 * Owns the objects of the scene and keeps the indexes over them in step: by id, by kind and key,
 * by grid cell, and the list that is updated each frame. Records come in through `CreateObj`,
 * become objects in `MakeObj` and are filed by `AddObject`; `Unregister` undoes the filing and
 * hands ownership back. While `Update` runs, deletions and clearing are only noted and are carried
 * out after the pass. The main role takes its own way in and out and cannot be deleted like the
 * others.
 */
#include "client/game/scene/SceneRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/core/GameMapHelper.h"
#include "client/events/ObjectEventType.h"
#include "client/game/scene/sceneobj/Decoration.h"
#include "client/game/scene/sceneobj/EffectObj.h"
#include "client/game/scene/sceneobj/FallItem.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/game/scene/sceneobj/SpecialObj.h"
#include "client/game/vo/BaseVo.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Log.h"
#include "native/GameMap.h"

namespace ostrel {
namespace {

// Hands a record over as its own class, or nothing when it is of another class.
template <class T>
std::unique_ptr<T> RecordAs(std::unique_ptr<BaseVo>& vo) {
  // The check comes before the release, so on a mismatch the record still belongs to the caller's
  // pointer and is not lost.
  if (dynamic_cast<T*>(vo.get()) == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(vo.release()));
}

template <class Obj, class Vo>
std::unique_ptr<SceneObj> MakeAs(std::unique_ptr<BaseVo>& vo, GameScene* core_scene) {
  std::unique_ptr<Vo> record = RecordAs<Vo>(vo);
  if (!record) return nullptr;
  return std::make_unique<Obj>(std::move(record), core_scene);
}

// An unchecked cast: right only where the kind passed to `CreateObj` is the one for which
// `MakeObj` builds this class. Null stays null.
template <class T>
T* As(SceneObj* obj) {
  return static_cast<T*>(obj);
}

}  // namespace

SceneRegistry::SceneRegistry(GameScene* core_scene) : core_scene_(core_scene) {
  update_list_.reserve(256);
  delay_deletes_.reserve(32);
  running_deletes_.reserve(32);
}

SceneRegistry::~SceneRegistry() {
  // Clears at once, past the pending flag. The main role survives this and is taken out separately
  // below, without an OBJ_DELETE event.
  ClearNow();
  if (main_role_ != nullptr) {
    std::unique_ptr<SceneObj> main_role = Unregister(*main_role_);
    main_role_ = nullptr;
  }
}

int64_t SceneRegistry::GetMainRoleObjId() const {
  // 0 stands for no main role; a registered object without an id is given one.
  return main_role_ != nullptr ? main_role_->GetObjId() : 0;
}

bool SceneRegistry::CurAreaHas(int attribute) const {
  return std::ranges::find(cur_area_attributes_, attribute) != cur_area_attributes_.end();
}

// Builds the class that belongs to the kind. A kind without a case, or a record of the wrong
// class, gives null, which `CreateObj` logs.
std::unique_ptr<SceneObj> SceneRegistry::MakeObj(std::unique_ptr<BaseVo> vo, SceneObjType kind) const {
  switch (kind) {
    case SceneObjType::Role:
      return MakeAs<Role, RoleVo>(vo, core_scene_);
    case SceneObjType::Monster:
      return MakeAs<Monster, MonsterVo>(vo, core_scene_);
    case SceneObjType::FallItem:
      return MakeAs<FallItem, FallItemVo>(vo, core_scene_);
    case SceneObjType::Npc:
      return MakeAs<Npc, NpcVo>(vo, core_scene_);
    case SceneObjType::Decoration:
      return MakeAs<Decoration, DecorationVo>(vo, core_scene_);
    case SceneObjType::EffectObj:
      return MakeAs<EffectObj, EffectObjVo>(vo, core_scene_);
    case SceneObjType::SpecialObj:
      return MakeAs<SpecialObj, SpecialVo>(vo, core_scene_);
    default:
      return nullptr;
  }
}

SceneObj* SceneRegistry::CreateObj(std::unique_ptr<BaseVo> vo, SceneObjType kind) {
  if (!vo) return nullptr;
  const bool is_decoration = kind == SceneObjType::Decoration;
  // A taken id is refused before the object is built. Decorations are let through since they carry
  // no id to compare.
  if (!is_decoration && vo->obj_id != 0 && obj_list_.contains(vo->obj_id)) return nullptr;
  std::unique_ptr<SceneObj> obj = MakeObj(std::move(vo), kind);
  if (!obj) {
    ErrorLog("Unknow obj type", static_cast<int>(kind));
    return nullptr;
  }
  return AddObject(std::move(obj));
}

SceneObj* SceneRegistry::AddObject(std::unique_ptr<SceneObj> obj) {
  const SceneObjType kind = obj->GetType();
  if (kind != SceneObjType::Decoration && obj->GetObjId() != 0 && obj_list_.contains(obj->GetObjId())) {
    return nullptr;
  }
  ObjGroup& group = obj_group_list_[static_cast<std::size_t>(kind)];
  // Ownership moves into a list below, so the plain pointer is kept for the other indexes and the
  // return value.
  SceneObj* added = obj.get();
  if (kind == SceneObjType::Decoration) {
    // Scenery has no id; its key, the index of its configuration entry, tells the pieces apart.
    if (obj->GetObjKey() != 0 && group.contains(obj->GetObjKey())) return nullptr;
    obj->Init(*this);
    decorations_.push_back(std::unique_ptr<Decoration>(static_cast<Decoration*>(obj.release())));
  } else {
    // Objects the client makes itself get ids counting down by one. The id must be settled before
    // filing, because it is the key of `obj_list_`; two objects left at 0 would collide.
    if (obj->GetObjId() == 0) obj->SetObjId(next_client_obj_id_--);
    obj->Init(*this);
    obj_list_.emplace(added->GetObjId(), std::move(obj));
  }
  // Key 0 means no key, and such an object cannot be found by kind and key. `emplace` does not
  // replace an entry, so of two objects with one key the first stays in the group.
  if (added->GetObjKey() != 0) group.emplace(added->GetObjKey(), added);
  if (SceneGrid* grid = GridOf(*this, kind)) grid->Add(*added, added->GetObjId(), added->GetFightPos());
  update_list_.push_back(added);
  // Fired last, when every index already knows the object, so a listener can look it up.
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(ObjectEventType::OBJ_CREATE, *added);
  return added;
}

Role* SceneRegistry::CreateRole(std::unique_ptr<RoleVo> vo) {
  Role* role = As<Role>(CreateObj(std::move(vo), SceneObjType::Role));
  // Counted only when the role was really made; `DelObjHelper` takes it off again.
  if (role != nullptr) ++role_count_;
  return role;
}

Monster* SceneRegistry::CreateMonster(std::unique_ptr<MonsterVo> vo) {
  Monster* monster = As<Monster>(CreateObj(std::move(vo), SceneObjType::Monster));
  // Names of monsters start hidden; who wants one shown has to switch it on afterwards.
  if (monster != nullptr) monster->SetNameLayerShow(false);
  return monster;
}

FallItem* SceneRegistry::CreateFallItem(std::unique_ptr<FallItemVo> vo) {
  FallItem* item = As<FallItem>(CreateObj(std::move(vo), SceneObjType::FallItem));
  if (item != nullptr) item->SetNameLayerVisible(true);
  return item;
}

Npc* SceneRegistry::CreateNpc(std::unique_ptr<NpcVo> vo) {
  return As<Npc>(CreateObj(std::move(vo), SceneObjType::Npc));
}

Decoration* SceneRegistry::CreateDecoration(std::unique_ptr<DecorationVo> vo) {
  return As<Decoration>(CreateObj(std::move(vo), SceneObjType::Decoration));
}

SpecialObj* SceneRegistry::CreateSpecialObj(std::unique_ptr<SpecialVo> vo) {
  return As<SpecialObj>(CreateObj(std::move(vo), SceneObjType::SpecialObj));
}

EffectObj* SceneRegistry::CreateEffectObj(std::unique_ptr<EffectObjVo> vo) {
  // With skill effects shielded the record is thrown away unused, so callers must expect null.
  if (is_shield_skill_effect_) return nullptr;
  return As<EffectObj>(CreateObj(std::move(vo), SceneObjType::EffectObj));
}

SceneObj* SceneRegistry::CreateGather(std::unique_ptr<GatherVo> vo) {
  return CreateObj(std::move(vo), SceneObjType::GatherObj);
}

SceneObj* SceneRegistry::SetMainRole(std::unique_ptr<SceneObj> main_role) {
  // The old main role leaves before the id check, so a new one may take over its id. Passing null
  // just removes the old one, and a refused id leaves the scene without a main role.
  if (main_role_ != nullptr) {
    std::unique_ptr<SceneObj> old = Unregister(*main_role_);
    main_role_ = nullptr;
  }
  if (!main_role) return nullptr;
  if (main_role->GetObjId() != 0 && obj_list_.contains(main_role->GetObjId())) {
    ErrorLog("Scene:SetMainRole id taken", main_role->GetObjId());
    return nullptr;
  }
  // Set before `Init`, so that code run from there already finds the main role.
  main_role_ = main_role.get();
  main_role->Init(*this);
  if (main_role_->GetObjId() == 0) main_role_->SetObjId(next_client_obj_id_--);
  obj_list_.emplace(main_role_->GetObjId(), std::move(main_role));
  // The main role is filed by id, by kind and in the update list, but no OBJ_CREATE event is fired
  // for it.
  obj_group_list_[static_cast<std::size_t>(SceneObjType::MainRole)].emplace(main_role_->GetObjKey(),
                                                                            main_role_);
  update_list_.push_back(main_role_);
  return main_role_;
}

void SceneRegistry::ChangeMainRoleObjId(int64_t obj_id) {
  if (main_role_ == nullptr) return;
  // The main role's record is shared, so its id may have been written before the index hears of it: the
  // entry is found by the object, not by the id.
  const auto filed =
      std::ranges::find_if(obj_list_, [this](const auto& entry) { return entry.second.get() == main_role_; });
  // Nothing to do only when both the index and the record carry the new id; if just the record
  // does, the index still has to follow.
  if (filed == obj_list_.end() || (filed->first == obj_id && main_role_->GetObjId() == obj_id)) return;
  if (filed->first != obj_id && obj_list_.contains(obj_id)) {
    ErrorLog("Scene:ChangeMainRoleObjId id taken", obj_id);
    return;
  }
  ObjGroup& group = obj_group_list_[static_cast<std::size_t>(SceneObjType::MainRole)];
  // Searched by object, since the key it was filed under may no longer be the one it reports.
  std::erase_if(group, [this](const auto& entry) { return entry.second == main_role_; });
  // Taking the node out and changing its key leaves the object where it is in memory, so
  // `main_role_` and the update list stay valid. The key cannot be changed while the node is in
  // the map.
  auto node = obj_list_.extract(filed);
  main_role_->SetObjId(obj_id);
  node.key() = obj_id;
  obj_list_.insert(std::move(node));
  group.emplace(main_role_->GetObjKey(), main_role_);
}

bool SceneRegistry::IsRegistered(const SceneObj& obj) const {
  if (obj.GetType() == SceneObjType::Decoration) {
    return std::ranges::any_of(decorations_, [&](const auto& held) { return held.get() == &obj; });
  }
  const auto found = obj_list_.find(obj.GetObjId());
  // The address is compared too, because another object may by now be filed under the same id.
  return found != obj_list_.end() && found->second.get() == &obj;
}

void SceneRegistry::DeleteObj(SceneObj& obj) {
  if (!IsRegistered(obj)) return;
  // Deleting in the middle of the pass would pull entries out of the list being walked. A handle
  // is kept instead of a pointer, as the object may be gone before its turn comes.
  if (is_in_update_) {
    delay_deletes_.push_back(obj.GetHandle());
  } else {
    DelObjHelper(obj);
  }
}

void SceneRegistry::DeleteObj(int64_t obj_id) {
  SceneObj* obj = GetObjectByObjId(obj_id);
  if (obj != nullptr) DeleteObj(*obj);
}

void SceneRegistry::DeleteObjByTypeAndKey(SceneObjType kind, int64_t key) {
  SceneObj* obj = GetObjectByTypeAndKey(kind, key);
  if (obj != nullptr) DeleteObj(*obj);
}

void SceneRegistry::DelObjHelper(SceneObj& obj) {
  // The only guard for the main role; deletes by id, by key or by reference all end here.
  if (&obj == main_role_) {
    ErrorLog("Scene:DeleteObj warning: try to remove mainrole");
    return;
  }
  if (obj.GetType() == SceneObjType::Role) role_count_ = std::max(role_count_ - 1, 0);
  // The object is out of every index but still alive while the event runs, so listeners can read
  // it but no longer look it up. It is destroyed when this function returns.
  std::unique_ptr<SceneObj> doomed = Unregister(obj);
  if (!doomed) return;
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(ObjectEventType::OBJ_DELETE, *doomed);
}

// Takes the object out of all indexes and gives it to the caller, who decides how long it lives.
// Null means it was not registered, and then nothing has been changed.
std::unique_ptr<SceneObj> SceneRegistry::Unregister(SceneObj& obj) {
  std::unique_ptr<SceneObj> owned;
  if (obj.GetType() == SceneObjType::Decoration) {
    const auto found =
        std::ranges::find_if(decorations_, [&](const auto& held) { return held.get() == &obj; });
    if (found == decorations_.end()) return nullptr;
    owned = std::move(*found);
    decorations_.erase(found);
  } else {
    auto filed = obj_list_.find(obj.GetObjId());
    // Only the main role's shared record can change its id under the index.
    if (filed == obj_list_.end() || filed->second.get() != &obj) {
      filed = std::ranges::find_if(obj_list_, [&](const auto& entry) { return entry.second.get() == &obj; });
    }
    if (filed == obj_list_.end()) return nullptr;
    owned = std::move(filed->second);
    obj_list_.erase(filed);
  }
  if (SceneGrid* grid = GridOf(*this, obj.GetType())) grid->Remove(obj);
  ObjGroup& group = obj_group_list_[static_cast<std::size_t>(obj.GetType())];
  const auto grouped = group.find(obj.GetObjKey());
  // The key may be held by another object that was there first; its entry must stay.
  if (grouped != group.end() && grouped->second == &obj) group.erase(grouped);
  // The pass runs in no promised order, so the last entry may take the place of the one that goes.
  const auto listed = std::ranges::find(update_list_, &obj);
  if (listed != update_list_.end()) {
    *listed = update_list_.back();
    update_list_.pop_back();
  }
  return owned;
}

void SceneRegistry::ClearObjs() {
  // Inside a pass the clearing is only noted; `Update` does it after the queued deletions.
  if (is_in_update_) {
    is_clear_pending_ = true;
  } else {
    ClearNow();
  }
}

void SceneRegistry::ClearNow() {
  is_clear_pending_ = false;
  // A handler of OBJ_DELETE may delete or even create objects; go on until only the main role is left.
  while (update_list_.size() > (main_role_ != nullptr ? 1U : 0U)) {
    // The main role cannot be deleted, so if it is last the first entry is taken. With a list of
    // an object and then the main role, the object goes and the loop ends at size 1.
    SceneObj* next = update_list_.back() != main_role_ ? update_list_.back() : update_list_.front();
    DelObjHelper(*next);
  }
  // What was queued has just been deleted with the rest.
  delay_deletes_.clear();
}

SceneObj* SceneRegistry::GetObjectByObjId(int64_t obj_id) const {
  const auto found = obj_list_.find(obj_id);
  return found != obj_list_.end() ? found->second.get() : nullptr;
}

SceneObj* SceneRegistry::GetObjectByTypeAndKey(SceneObjType kind, int64_t key) const {
  const ObjGroup& group = GetObjListByType(kind);
  const auto found = group.find(key);
  return found != group.end() ? found->second : nullptr;
}

const SceneGrid& SceneRegistry::GetGrid(SceneObjType kind) const {
  // One shared empty grid for kinds that have none, so callers can search the result without a
  // null test.
  static const SceneGrid empty;
  const SceneGrid* grid = GridOf(*this, kind);
  return grid != nullptr ? *grid : empty;
}

void SceneRegistry::OnFightPosChange(SceneObj& obj) {
  // May be called before the object is filed, for instance from `Init`: the grid ignores an object
  // it does not know.
  if (SceneGrid* grid = GridOf(*this, obj.GetType())) grid->Move(obj, obj.GetFightPos());
}

const SceneRegistry::ObjGroup& SceneRegistry::GetObjListByType(SceneObjType kind) const {
  // `at` throws for a kind outside the table instead of reading past it.
  return obj_group_list_.at(static_cast<std::size_t>(kind));
}

Role* SceneRegistry::GetRoleByObjId(int64_t obj_id) const {
  SceneObj* obj = GetObjectByObjId(obj_id);
  return obj != nullptr && obj->IsRole() ? dynamic_cast<Role*>(obj) : nullptr;
}

// Walks the whole list, since npcs are filed by key and not by this id. If several share it, the
// one met first is returned.
Npc* SceneRegistry::GetNpcByNpcId(int npc_id) const {
  for (const auto& [key, obj] : GetNpcList()) {
    auto* npc = static_cast<Npc*>(obj);
    if (npc->GetNpcId() == npc_id) return npc;
  }
  return nullptr;
}

void SceneRegistry::SetCameraScaleTarget(double end_scale, double speed) {
  camera_end_scale_ = end_scale;
  // Only the size of the speed counts, so -0.5 and 0.5 do the same; the direction comes from the
  // target.
  camera_scale_speed_ = std::abs(speed);
}

void SceneRegistry::Update(double now_time, double elapse_time) {
  is_in_update_ = true;
  // Objects made during the pass are updated from the next frame on; deletions wait, so the list only grows.
  const std::size_t count = update_list_.size();
  // Goes by index because adding an object may move the list's storage. The second bound is needed
  // as `SetMainRole` takes the old role out at once, even during a pass.
  for (std::size_t index = 0; index < count && index < update_list_.size(); ++index)
    update_list_[index]->Update(now_time, elapse_time);
  is_in_update_ = false;

  // The flag is already down, so deletions made by OBJ_DELETE listeners happen immediately. The
  // swap gives the loop a list of its own, and both vectors keep their storage.
  running_deletes_.swap(delay_deletes_);
  for (const SceneObjHandle& handle : running_deletes_) {
    SceneObj* obj = handle.Get();
    // An object queued twice is deleted once: the second handle finds nothing.
    if (obj != nullptr) DelObjHelper(*obj);
  }
  running_deletes_.clear();
  if (is_clear_pending_) ClearNow();

  UpdateCameraScale(elapse_time);
}

void SceneRegistry::UpdateCameraScale(double elapse_time) {
  if (game_map_ == nullptr) return;
  const double scale = game_map_->getCameraScale();
  if (scale == camera_end_scale_) return;
  // Always towards the target, so a speed of the wrong sign cannot drive the scale away without end.
  const double step = camera_scale_speed_ * elapse_time;
  // The step is cut at the target: from 1.0 towards 1.5 at speed 2 and 0.1 per frame it goes 1.2,
  // 1.4, and then 1.5 instead of 1.6.
  const double next = scale < camera_end_scale_ ? std::min(scale + step, camera_end_scale_)
                                                : std::max(scale - step, camera_end_scale_);
  // The map helper keeps the scale for the maps to come and the view centre in place.
  if (HandleGameMapHandler != nullptr && HandleGameMapHandler->GetGameMap() == game_map_) {
    HandleGameMapHandler->SetCameraScale(next);
  } else {
    game_map_->setCameraScale(next);
  }
}

}  // namespace ostrel
