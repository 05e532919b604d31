// The server's messages about the objects in sight, and the scene's senders.

#include "client/audio/AudioManager.h"
#include "client/config/ConfigRoot.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/game/common/MoneyType.h"
#include "client/game/common/ResPath.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/EffectObj.h"
#include "client/game/scene/sceneobj/FallItem.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/scene/sceneobj/SpecialObj.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr uint32_t COIN_COLOR = 0xFF00FF00;
constexpr uint32_t YUANBAO_COLOR = 0xFFF200C1;

// Gives null both for a null object and for one of another class, so the handlers can pass a
// lookup's result straight in and test once.
template <class Obj>
Obj* As(SceneObj* obj) {
  return dynamic_cast<Obj*>(obj);
}

// The common fields of an object's record from its message.
void FillCommon(BaseVo& vo, int64_t obj_id, EntityType entity_type, const AttrTable& attr) {
  // Takes id, type, position and direction out of the attribute table and then hands the whole
  // table to the record as well. Names are left to the callers, because each kind of object splits
  // its name text differently.
  vo.obj_id = obj_id;
  vo.entity_type = entity_type;
  vo.pos_x = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_X));
  vo.pos_y = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_Y));
  vo.dir = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_DIR));
  vo.attr.SetFrom(attr);
}

// A part that is not there reads as empty text: index 5 of a name with three parts gives "".
std::string NamePart(const std::vector<std::string_view>& parts, std::size_t index) {
  return index < parts.size() ? std::string(parts[index]) : std::string();
}

}  // namespace

// Ties each message type to the handler that applies it. A handler without an entry here is not
// reached by its message through this table.
void Scene::RegisterAllProtocols() {
  RegisterProtocol<SCVisibleObjEnter>(&Scene::OnVisibleObjEnter);
  RegisterProtocol<SCVisibleObjEnterRole>(&Scene::OnVisibleObjEnterRole);
  RegisterProtocol<SCSpecialEntity>(&Scene::OnSpecialEntity);
  RegisterProtocol<SCEntityAttrChange>(&Scene::OnEntityAttrChange);
  // This handler takes a bare object id instead of the message, so a lambda unpacks it.
  RegisterProtocol<SCVisibleObjLeave>(
      [this](const SCVisibleObjLeave& message) { OnVisibleObjLeave(message.obj_id); });
  RegisterProtocol<SCRestPos>(&Scene::OnRestPos);
  RegisterProtocol<SCObjMove>(&Scene::OnObjMove);
  RegisterProtocol<SCChangeScene>(&Scene::OnChangeScene);
  RegisterProtocol<SCTransmitRole>(&Scene::OnTransmitRole);
  RegisterProtocol<SCObjRun>(&Scene::OnObjRun);
  RegisterProtocol<SCCommonOperateAck>(&Scene::OnCommonOperateAck);
  RegisterProtocol<SCMomentMove>(&Scene::OnMomentMove);
  RegisterProtocol<SCChangeRoleNameColor>(&Scene::OnChangeRoleNameColor);
  RegisterProtocol<SCChangeName>(&Scene::OnChangeName);
  RegisterProtocol<SCAreaAttr>(&Scene::OnAreaAttr);
  RegisterProtocol<SCEntityDie>(&Scene::OnEntityDie);
  RegisterProtocol<SCObjMoveForward>(&Scene::OnObjMoveForward);
  RegisterProtocol<SCObjMoveBack>(&Scene::OnObjMoveBack);
  RegisterProtocol<SCAddEffect>(&Scene::OnAddEffect);
  RegisterProtocol<SCAddSceneEffect>(&Scene::OnAddSceneEffect);
  RegisterProtocol<SCRemoveEffect>(&Scene::OnRemoveEffect);
  RegisterProtocol<SCVisibleObjEnterFallItem>(&Scene::OnVisibleObjEnterFallItem);
  RegisterProtocol<SCFallItemReviseTime>(&Scene::OnFallItemReviseTime);
  RegisterProtocol<SCNpcTaskState>(&Scene::OnNpcTaskState);
  RegisterProtocol<SCSceneAreaInfo>(&Scene::OnSceneAreaInfo);
  RegisterProtocol<SCBossAscriptionChange>(&Scene::OnBossAscriptionChange);
  RegisterProtocol<SCTombstoneDieEffDieEff>(&Scene::OnTombstoneDieEffDieEff);
}

// Objects coming and going.

void Scene::OnVisibleObjEnter(const SCVisibleObjEnter& message) {
  const EntityType type = message.entity_type;
  const bool is_monster_kind =
      type == EntityType::Hero || type == EntityType::Pet || IsMonsterByEntityType(type);
  // Other kinds are turned away before the delete below, so such a message leaves an object
  // already filed under the id alone.
  if (!is_monster_kind && type != EntityType::Npc) return;
  // An object may enter again under an id that is still in the scene. The old one goes first,
  // because SceneRegistry refuses a record whose id is already filed.
  DeleteObj(message.obj_id);
  const CreatureNames names = CreatureNames::Parse(message.all_name);

  // An npc has a record class of its own and needs none of the monster handling below.
  if (type == EntityType::Npc) {
    auto vo = GameVoManager::Instance->CreateVo<NpcVo>();
    vo->npc_id = message.npc_id;
    vo->npc_type = message.npc_type;
    vo->task_state = message.task_state;
    FillCommon(*vo, message.obj_id, type, message.attr);
    vo->name = names.name;
    CreateObj(std::move(vo), SceneObjType::Npc);
    return;
  }

  // Heroes, pets and monsters share one record class; the type decides which of the further fields
  // are filled from the message, and the rest keep their defaults.
  auto vo = GameVoManager::Instance->CreateVo<MonsterVo>();
  vo->name_color = message.name_color;
  vo->monster_id = message.monster_id;
  vo->effect_list = message.effect_list;
  if (IsMonsterByEntityType(type)) {
    vo->monster_type = message.monster_type;
    vo->owner_obj_id = message.owner_obj_id;
    vo->ascription = message.vest_name;
  }
  if (type == EntityType::Pet) {
    vo->owner_obj_id = message.owner_obj_id;
    vo->is_hide_name = message.is_hide_name;
  }
  if (type == EntityType::Hero || type == EntityType::Pet) {
    vo->buff_list = message.buff_list;
    // Their countdowns run from now, the time they arrived with the object.
    for (BuffEntry& buff : vo->buff_list) buff.arrived_at = Status.NowTime;
  }
  FillCommon(*vo, message.obj_id, type, message.attr);
  vo->name = names.name;
  vo->owner_name = names.owner_name;
  // The record has been moved away after this call, so everything below reads from the monster or
  // the message, not from `vo`.
  auto* monster = As<Monster>(CreateObj(std::move(vo), SceneObjType::Monster));
  // Creation can be refused, and then there is nothing to set up.
  if (monster == nullptr) return;

  // A boss shows its name whatever the setting says; the others follow `is_show_monster_name_`.
  monster->SetNameLayerShow(monster->GetMonsterVo().monster_type == MONSTER_TYPE::BOSS ||
                            is_show_monster_name_);
  if (monster->IsTombstoneMonster()) {
    monster->CretaeTombstoneCountDownLab(static_cast<double>(message.LiveUnixTime()));
  }
  const int64_t main_role_id = registry_.GetMainRoleObjId();
  if (monster->IsPet()) {
    // Overrides the choice made above: the player's own pet shows its name even when monster names
    // are switched off.
    if (monster->GetOwnerObjId() == main_role_id) monster->SetNameLayerShow(true);
    monster->UpdateHpBoardVisible();
  } else if (monster->IsCommon() && !monster->IsBoss()) {
    // Hiding monsters spares bosses, and pets never get here because the branch above takes them.
    monster->GetModel().SetVisible(!is_pinbi_monster_);
  }
  // Without a main role the id is 0, and a pet whose owner id is also 0 would match; the last test
  // keeps it from being recorded as the player's.
  if (type == EntityType::Pet && message.owner_obj_id == main_role_id && main_role_id != 0) {
    GameVoManager::Instance->GetMainRoleVo().pet_obj_id = message.obj_id;
  }
}

// Works like the entry of creatures, but the name text is split into role name, guild and partner,
// and the record goes through `CreateRole`, which in SceneRegistry also keeps the count of roles.
void Scene::OnVisibleObjEnterRole(const SCVisibleObjEnterRole& message) {
  DeleteObj(message.obj_id);
  const RoleNames names = RoleNames::Parse(message.all_name);
  auto vo = GameVoManager::Instance->CreateVo<RoleVo>();
  FillCommon(*vo, message.obj_id, EntityType::Role, message.attr);
  vo->name = names.name;
  vo->guild_name = names.guild_name;
  vo->partner_name = names.partner_name;
  vo->name_color = message.name_color;
  vo->effect_list = message.effect_list;
  CreateRole(std::move(vo));
}

// This message has no attribute table to read from; position and names come as plain fields, so
// `FillCommon` is not used.
void Scene::OnSpecialEntity(const SCSpecialEntity& message) {
  DeleteObj(message.obj_id);
  auto vo = GameVoManager::Instance->CreateVo<SpecialVo>();
  vo->obj_id = message.obj_id;
  vo->entity_type = message.GetEntityType();
  vo->pos_x = message.pos_x;
  vo->pos_y = message.pos_y;
  vo->name = message.name;
  vo->model_id = message.model_id;
  CreateSpecialObj(std::move(vo));
}

void Scene::OnVisibleObjEnterFallItem(const SCVisibleObjEnterFallItem& message) {
  DeleteObj(message.obj_id);
  auto vo = GameVoManager::Instance->CreateVo<FallItemVo>();
  vo->obj_id = message.obj_id;
  vo->entity_type = EntityType::FallItem;
  vo->name = message.item_name;
  vo->item_id = message.item_id;
  vo->item_num = message.item_num;
  vo->item_type = message.item_type;
  vo->level = message.level;
  vo->pos_x = message.pos_x;
  vo->pos_y = message.pos_y;
  vo->dir = message.dir;
  vo->icon_id = message.icon_id;
  vo->color = message.color;
  vo->is_remind = message.is_remind;
  vo->fall_time = 0;
  // Money brings no usable name or colour of its own here: both values set above are replaced.
  // Type 0 is replaced whatever its item id, while the second kind is replaced only with item id
  // 0, so a real item of that type keeps its own name.
  if (message.item_type == 0) {
    vo->name = Lang::Text("ScriptTips", "coin000");
    vo->color = COIN_COLOR;
  } else if (message.item_type == EMONEYTYPE::MTYUANBAO && message.item_id == 0) {
    vo->name = Lang::Text("ScriptTips", "coin003");
    vo->color = YUANBAO_COLOR;
  }
  // Only asked, so that the item's configuration is fetched before anybody looks at the item.
  ItemPort::Get().GetItemConfig(message.item_id);
  CreateFallItem(std::move(vo));
}

void Scene::OnVisibleObjLeave(int64_t obj_id) {
  DeleteObj(obj_id);
}

// Values of objects.

void Scene::OnEntityAttrChange(const SCEntityAttrChange& message) {
  SceneObj* obj = GetObjectByObjId(message.obj_id);
  if (obj == nullptr) return;
  // The handle is taken once, before the first event is fired, and asked again for each change. If
  // a listener deletes the object on the first of three changes, the other two are dropped.
  const SceneObjHandle handle = obj->GetHandle();
  for (const AttrChange& change : message.attr_list) {
    // A handler of the event may delete the object.
    SceneObj* alive = handle.Get();
    if (alive == nullptr) return;
    // The value is stored before the event goes out, so a listener that reads the object finds the
    // new value already there.
    alive->SetAttr(change.index, change.value);
    Fire(ObjectEventType::OBJ_ATTR_CHANGE, *alive, ObjectEventType::ObjAttrKey{change.index},
         VoValue{change.value});
  }
}

// Sets the colour by its attribute name; an object that is not in sight is ignored.
void Scene::OnChangeRoleNameColor(const SCChangeRoleNameColor& message) {
  if (SceneObj* obj = GetObjectByObjId(message.obj_id)) {
    obj->SetAttr("name_color", VoValue{int64_t{message.name_color}});
  }
}

void Scene::OnChangeName(const SCChangeName& message) {
  SceneObj* obj = GetObjectByObjId(message.obj_id);
  if (obj == nullptr) return;
  // The separator is one backslash. For a role, "A\B\C" gives name A and guild C, and the partner
  // becomes empty since there is no part 5; for a monster it gives name A and owner B. The parts
  // are views into the text, and `NamePart` copies them out.
  const std::vector<std::string_view> parts = SplitText(message.name, "\\");
  obj->SetAttr("name", VoValue{NamePart(parts, 0)});
  if (obj->GetType() == SceneObjType::Monster) {
    obj->SetAttr("owner_name", VoValue{NamePart(parts, 1)});
    return;
  }
  // Asks for the class of the record, not the type of the object, so whatever object is built on a
  // role record gets its guild and partner names.
  if (dynamic_cast<const RoleVo*>(&obj->GetVo()) != nullptr) {
    obj->SetAttr("guild_name", VoValue{NamePart(parts, 2)});
    obj->SetAttr("partner_name", VoValue{NamePart(parts, 5)});
  }
}

// The monster list is not searched by key, since its key need not be the object id; the ids are
// compared one by one.
void Scene::OnBossAscriptionChange(const SCBossAscriptionChange& message) {
  for (const auto& [key, obj] : GetMonsterList()) {
    if (obj->GetObjId() != message.obj_id) continue;
    // Written straight into the record, so the change event has to be fired by hand below.
    static_cast<Monster*>(obj)->GetMonsterVo().ascription = message.ascription;
    Fire(ObjectEventType::OBJ_ATTR_CHANGE, *obj, ObjectEventType::ObjAttrKey{std::string("ascription")},
         VoValue{message.ascription});
    // Leaving at once also matters for the loop: a listener of the event may delete monsters, and
    // the list must not be walked further after that.
    return;
  }
}

void Scene::OnNpcTaskState(const SCNpcTaskState& message) {
  if (Npc* npc = As<Npc>(GetObjectByObjId(message.obj_id))) npc->SetTaskState(message.task_state);
}

// Moves.

void Scene::OnObjMove(const SCObjMove& message) {
  if (auto* character = As<Character>(GetObjectByObjId(message.obj_id))) {
    // The message speaks in logic cells, while `DoMove` is given world coordinates, hence the
    // conversion. Objects that are not characters are ignored.
    character->DoMove(RenderUnit::LogicToWorldXY(message.pos_x, message.pos_y));
    character->SetSpecialMoveSpeed(message.move_speed);
  }
}

// The same steps as `OnObjMove`, with `DoRun` in place of `DoMove`; a change to one usually
// belongs in the other.
void Scene::OnObjRun(const SCObjRun& message) {
  if (auto* character = As<Character>(GetObjectByObjId(message.obj_id))) {
    character->DoRun(RenderUnit::LogicToWorldXY(message.pos_x, message.pos_y));
    character->SetSpecialMoveSpeed(message.move_speed);
  }
}

void Scene::OnTransmitRole(const SCTransmitRole& message) {
  SceneObj* obj = GetObjectByObjId(message.obj_id);
  const auto* monster = As<Monster>(obj);
  // Roles and pets are put at the new place, other monsters are not. An object of type
  // `SceneObjType::MainRole` does not pass either, as only `Role` is accepted. The test also makes
  // the cast to `Character` below valid.
  if (obj == nullptr || !((monster != nullptr && monster->IsPet()) || obj->GetType() == SceneObjType::Role)) {
    return;
  }
  // The running move is cleared before the position is set, so the new position does not come with
  // the old move's data.
  static_cast<Character*>(obj)->ClearMoveInfo();
  obj->SetLogicPos(message.pos_x, message.pos_y);
}

// Applies to any kind of object and leaves its move data alone, unlike `OnTransmitRole`.
void Scene::OnMomentMove(const SCMomentMove& message) {
  SceneObj* obj = GetObjectByObjId(message.obj_id);
  if (obj == nullptr) return;
  obj->SetLogicPos(message.pos_x, message.pos_y);
  // The animation is refreshed only when the direction really changes, so a plain shift of place
  // does not touch it.
  if (obj->GetDirNumber() != message.dir) {
    obj->SetDirNumber(message.dir);
    obj->RefreshAnimation();
  }
}

void Scene::OnObjMoveForward(const SCObjMoveForward& message) {
  if (auto* character = As<Character>(GetObjectByObjId(message.obj_id))) {
    // The cell goes in as it came, without the conversion to world coordinates that `OnObjMove`
    // makes.
    character->DoSpecialMove(message.pos_x, message.pos_y, message.move_speed);
  }
}

// Calls the same move as `OnObjMoveForward`; the two messages differ in name, not in what is done
// with them here.
void Scene::OnObjMoveBack(const SCObjMoveBack& message) {
  if (auto* character = As<Character>(GetObjectByObjId(message.obj_id))) {
    character->DoSpecialMove(message.pos_x, message.pos_y, message.move_speed);
  }
}

void Scene::OnRestPos(const SCRestPos& message) {
  // Corrects the player's own position only; without a main role the message has no effect.
  if (MainRole* main_role = GetMainRole()) main_role->ResetPos(message.pos_x, message.pos_y);
}

// Deaths and effects.

void Scene::OnEntityDie(const SCEntityDie& message) {
  SceneObj* obj = GetObjectByObjId(message.obj_id);
  // The type is tested first because the cast itself checks nothing.
  if (obj != nullptr && obj->GetType() == SceneObjType::Monster) static_cast<Monster*>(obj)->DoDead(true);
}

void Scene::OnTombstoneDieEffDieEff(const SCTombstoneDieEffDieEff& message) {
  auto* monster = As<Monster>(GetObjectByObjId(message.obj_id));
  // The entity type is tested as well as the class, since heroes and pets are also `Monster`
  // objects.
  if (monster != nullptr && IsMonsterByEntityType(monster->GetVo().entity_type) &&
      monster->IsTombstoneMonster()) {
    monster->PlayTombstoneDieEffect();
  }
}

void Scene::OnAddEffect(const SCAddEffect& message) {
  auto* target = As<Character>(GetObjectByObjId(message.obj_id));
  if (target == nullptr) return;
  // Most effects hang on the target itself. Thrown and flying ones become scene objects of their
  // own that start at the deliverer and end at the target.
  if (message.effect_type != EffectType::Throw && message.effect_type != EffectType::Fly) {
    // With skill effects shielded the effect is dropped, and the handler still returns, so it is
    // not turned into a scene object instead.
    if (!GetIsShieldSkillEffect())
      target->AddEffect(message.effect_id, message.effect_type, message.remain_time);
    return;
  }
  const SceneObj* deliverer = GetObjectByObjId(message.deliverer_obj_id);
  // The starting point is the deliverer's cell, so without the deliverer in sight there is nowhere
  // to start from.
  if (deliverer == nullptr) return;
  auto vo = GameVoManager::Instance->CreateVo<EffectObjVo>();
  vo->deliverer_obj_id = message.deliverer_obj_id;
  vo->entity_type = EntityType::Effect;
  vo->effect_type = message.effect_type;
  vo->effect_id = message.effect_id;
  vo->pos_x = deliverer->GetLogicPos().x;
  vo->pos_y = deliverer->GetLogicPos().y;
  // The record keeps the target's cell as it is now; later steps of the target do not change these
  // numbers.
  vo->target_pos_x = target->GetLogicPos().x;
  vo->target_pos_y = target->GetLogicPos().y;
  vo->remain_time = static_cast<int>(message.remain_time);
  CreateEffectObj(std::move(vo));
}

void Scene::OnAddSceneEffect(const SCAddSceneEffect& message) {
  auto vo = GameVoManager::Instance->CreateVo<EffectObjVo>();
  // The id is only stored, not looked up: the place comes from the message, so the effect appears
  // even when that object is not in sight.
  vo->deliverer_obj_id = message.obj_id;
  vo->entity_type = EntityType::Effect;
  vo->effect_type = message.effect_type;
  vo->effect_id = message.effect_id;
  // Start and end are the same cell, so the effect has no way to travel.
  vo->pos_x = vo->target_pos_x = message.pos_x;
  vo->pos_y = vo->target_pos_y = message.pos_y;
  vo->remain_time = static_cast<int>(message.remain_time);
  CreateEffectObj(std::move(vo));
  // The sound does not depend on whether the effect object was made. An id of 0 or less means
  // silence.
  if (message.sound_id > 0 && AudioManager::Instance != nullptr) {
    AudioManager::Instance->PlayEffect(ResPath::GetAudioEffectResPath(message.sound_id));
  }
}

void Scene::OnRemoveEffect(const SCRemoveEffect& message) {
  if (auto* character = As<Character>(GetObjectByObjId(message.obj_id))) {
    character->RemoveEffect(message.effect_id, message.effect_type);
  }
}

void Scene::OnFallItemReviseTime(const SCFallItemReviseTime& message) {
  // Only the object id is read from the message; the lock time is set to zero, not to a value sent
  // along.
  if (auto* item = As<FallItem>(GetObjectByObjId(message.obj_id))) item->SetLockTime(0);
}

void Scene::OnCommonOperateAck(const SCCommonOperateAck& message) {
  // A negative skill id is not an answer to a skill and is passed over; 0 counts as one.
  if (message.skill_id < 0) return;
  if (MainRole* main_role = GetMainRole()) main_role->OnPerformSkillAnswered();
}

// Senders.

void Scene::SendQuicklyTransportReq(int index) {
  // The index is cut to 16 bits, so callers must stay within 0 to 65535; 65536 would be sent as 0.
  CSQuicklyTransmitReq{.index = static_cast<uint16_t>(index)}.EncodeAndSend();
}

void Scene::SendTransmitSceneReq(int index) {
  // Only 8 bits here: 255 is the largest index that arrives unchanged, and 256 would be sent as 0.
  CSTransmitSceneReq{.index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

// Sends the wish only. The item stays in the scene, and its object is not touched here.
void Scene::ScenePickItem(int64_t obj_id) {
  CSPickUpItemReq{.obj_id = obj_id}.EncodeAndSend();
}

}  // namespace ostrel
