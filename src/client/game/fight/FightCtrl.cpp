/*
 * Carries fight actions between the client and the server. An attack order is first written to the
 * shared AtkCache, the send methods put requests on the wire and stamp the last attack time, and
 * the handlers registered in the constructor apply the server's messages to scene objects. That
 * stamp links the sides of the pacing: NextAttackTime reads it to set when the next cached attack
 * is due. Objects are looked up by id for each message, and an id that is not in the scene is
 * passed over.
 */
#include "client/game/fight/FightCtrl.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "client/audio/AudioIds.h"
#include "client/audio/AudioManager.h"
#include "client/events/ObjectEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/game/common/ResPath.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/HpChangePort.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

SceneObj* Find(int64_t obj_id) {
  return Scene::Instance != nullptr ? Scene::Instance->GetObjectByObjId(obj_id) : nullptr;
}

// The type check comes before the cast, so an object that is not a character gives null, just like
// an unknown id.
Character* FindCharacter(int64_t obj_id) {
  SceneObj* obj = Find(obj_id);
  return obj != nullptr && obj->IsCharacter() ? static_cast<Character*>(obj) : nullptr;
}

MainRole* TheMainRole() {
  return Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
}

// The mark carries an absolute end time, the current time plus PERFORM_WAIT_TIME, not a duration.
void MarkPerform(int skill_id) {
  if (MainRole* role = TheMainRole())
    role->SetPerformSkill(skill_id, Status.NowTime + FightCtrl::PERFORM_WAIT_TIME);
}

// Plays a performance with a direction from the wire, keeping the old one when it is out of range.
void Perform(int64_t obj_id, int skill_id, int level, int dir, int sound_id, const char* dir_error) {
  Character* obj = FindCharacter(obj_id);
  if (obj == nullptr) return;
  if (GameMath::IsValidDir(dir))
    obj->SetDirNumber(dir);
  else
    Log(std::string(dir_error) + " " + std::to_string(dir));
  // Runs even after a bad direction, so the attack still plays; a good one has been set by now.
  obj->DoAttack(skill_id, level, sound_id);
}

void LogLeap(const char* name, const ObjLeap& message) {
  Log(name, message.obj_id, message.pos_x, message.pos_y, message.target_pos_x, message.target_pos_y,
      static_cast<int>(message.dir));
}

}  // namespace

FightCtrl::FightCtrl() : Singleton(this, "FightCtrl") {
  // An object that did not become the instance stops here, with no fight data and no handlers, so
  // messages are not handled twice.
  if (!IsInstance()) return;
  fight_data_ = std::make_unique<FightData>();
  RegisterProtocol(&FightCtrl::OnPerformSkill);
  RegisterProtocol(&FightCtrl::OnNearAtk);
  RegisterProtocol(&FightCtrl::OnChangeDir);
  RegisterProtocol(&FightCtrl::OnAttackOutput);
  RegisterProtocol(&FightCtrl::OnAddBuff);
  RegisterProtocol(&FightCtrl::OnDelBuff);
  RegisterProtocol(&FightCtrl::OnDelBuffByType);
  RegisterProtocol(&FightCtrl::OnUpdateBuffValue);
  // A hit needs nothing of its own: its damage numbers come with the attack output.
  RegisterProtocol<SCEntityBeHit>([](const SCEntityBeHit&) {});
  // A dodge shows with the attack output too; its own notice only finds the object.
  RegisterProtocol<SCEntityShangBi>([](const SCEntityShangBi& message) { Find(message.obj_id); });
  // Charges, knock-backs and the rest are reported by the scene's own moves; here they are only logged.
  RegisterProtocol<SCChongFeng>([](const SCChongFeng& message) { LogLeap("OnChongFeng", message); });
  RegisterProtocol<SCHitFly>([](const SCHitFly& message) { LogLeap("OnHitFly", message); });
  RegisterProtocol<SCChongFeng2>([](const SCChongFeng2& message) {
    LogLeap("OnChongFeng2", message);
    Log("OnChongFeng2 interval", message.interval);
  });
  RegisterProtocol<SCChangeDoubleHitCD>(
      [](const SCChangeDoubleHitCD& message) { Log("OnChangeDoubleHitCD", message.cd_time); });
  RegisterProtocol<SCPetChangeAtkType>([](const SCPetChangeAtkType& message) {
    Log("OnPetChangeAtkType", message.obj_id, static_cast<int>(message.atk_type));
  });
  RegisterProtocol<SCSuckBloodAtk>(
      [](const SCSuckBloodAtk& message) { Log("OnSuckBloodAtk", message.obj_id, message.hp); });
  RegisterProtocol<SCFindTargetSound>([](const SCFindTargetSound& message) {
    if (AudioManager::Instance != nullptr)
      AudioManager::Instance->PlayEffect(ResPath::GetAudioEffectResPath(message.sound_id),
                                         AudioInterval::FindTarget);
  });
  // Clears the pet id on the main role's data; the message's content is not read.
  RegisterProtocol<SCDogDie>([](const SCDogDie&) {
    if (GameVoManager::Instance != nullptr) GameVoManager::Instance->GetMainRoleVo().pet_obj_id = 0;
  });
}

FightCtrl::~FightCtrl() = default;

// The attack speed is added as a span of time, so a larger value means slower attacks. With a last
// attack at 100 and a speed of 0.8, the next is due at 100.8 plus ATTACK_PACE_EXTRA. Without role
// data the speed counts as 0.
double FightCtrl::NextAttackTime() {
  const double speed = RoleData::Instance != nullptr ? RoleData::Instance->GetAtkSpeed() : 0;
  return GlobalData.last_atk_time + speed + ATTACK_PACE_EXTRA;
}

// Sends nothing: it checks the order and stores it in AtkCache. The pending move is dropped before
// the checks, so a call that returns early still ends the move but leaves the validity of the
// cached attack unchanged.
void FightCtrl::DoAtkOperate(int skill_id, int x, int y, std::optional<int64_t> target, int dir,
                             std::optional<int> range, std::optional<int> range_type) {
  MoveCache.is_valid = false;
  SceneObj* target_obj = target ? Find(*target) : nullptr;
  if (target && target_obj == nullptr) return;  // The target left the scene.
  // A cell of (0, 0) together with a target means no cell was given, so the target's fight cell is
  // used.
  if (target_obj != nullptr && x == 0 && y == 0) {
    const TilePoint at = target_obj->GetFightPos();
    x = at.x;
    y = at.y;
  }
  const SkillCfg* cfg =
      SkillData::Instance != nullptr && skill_id > 0 ? SkillData::Instance->GetSkillCfg(skill_id) : nullptr;
  AtkCache.isUseFriendOrSelf = cfg != nullptr && cfg->isUseFriendOrSelf;
  // An order without a target passes only for a configured skill whose spell type is not TARGET;
  // it is then aimed at the given cell. Melee, which has no configuration, needs a target.
  if (target_obj == nullptr && (cfg == nullptr || cfg->skillSpellType == SKILL_SPELL_TYPE::TARGET)) return;
  if (target_obj != nullptr && target_obj->IsRealDead()) return;
  AtkCache.is_valid = true;
  AtkCache.skill_id = skill_id;
  AtkCache.x = x;
  AtkCache.y = y;
  AtkCache.dir = dir;
  AtkCache.target_obj_id = target_obj != nullptr ? target_obj->GetObjId() : INVALID_OBJID;
  // Fixed when the order is stored; a later change in attack speed does not move it.
  AtkCache.cd_end_time = NextAttackTime();
  AtkCache.range = range.value_or(1);
  AtkCache.offset_range = 0;
  AtkCache.rangeType = range_type.value_or(0);
  // Moves one cell of a long range into the offset and keeps the sum: 5 becomes 4 and 1, while 3
  // stays 3 and 0.
  if (AtkCache.range > 3) {
    AtkCache.range -= 1;
    AtkCache.offset_range = 1;
  }
  // An order aimed at the main role itself skips this, so it neither clicks the role nor replaces
  // the target in GuajiCache.
  if (target_obj != nullptr && target_obj->GetType() != SceneObjType::MainRole) {
    target_obj->OnClick();
    GuajiCache.target_obj_id = target_obj->GetObjId();
    MoveCache.task_id = 0;
  }
}

void FightCtrl::ClearOperateCache() {
  // Lowers just the flag; the other fields keep their old values, so check is_valid before reading
  // them.
  AtkCache.is_valid = false;
}

void FightCtrl::SendPerformSkillReq(int skill_id, int64_t obj_id, int x, int y, int dir) {
  // The casts narrow to the widths of the message, so the skill id and cell must lie within 0 to
  // 65535 and the direction within 0 to 255.
  CSUseSkillReq request{.skill_id = static_cast<uint16_t>(skill_id),
                        .obj_id = obj_id,
                        .pos_x = static_cast<uint16_t>(x),
                        .pos_y = static_cast<uint16_t>(y),
                        .dir = static_cast<uint8_t>(dir)};
  // A state of 0 marks a skill that is sent without stamping the attack time or marking a
  // performance, so it does not delay the next attack. Without skill data, the skill counts as an
  // ordinary one.
  const bool is_buff_switch =
      SkillData::Instance != nullptr && SkillData::Instance->GetLieHuoSkillStateBySkillId(skill_id) == 0;
  if (!is_buff_switch) {
    GlobalData.last_atk_time = Status.NowTime;
    MarkPerform(skill_id);
  }
  request.EncodeAndSend();
  if (SkillData::Instance != nullptr) SkillData::Instance->OnUseSkill(skill_id);
}

void FightCtrl::SendNearAttackReq(int64_t obj_id) {
  CSNearAttackReq{.obj_id = obj_id}.EncodeAndSend();
  // Melee is marked as skill 0 and stamps the attack time too, so it shares its pacing with the
  // skills.
  MarkPerform(0);
  GlobalData.last_atk_time = Status.NowTime;
}

void FightCtrl::OnPerformSkill(const SCPerformSkill& message) {
  Perform(message.obj_id, message.skill_id, message.skill_level, message.dir, 0, "OnPerformSkill dir error");
  const MainRole* role = TheMainRole();
  // The event is raised for the main role's own skills; those of other objects are just played.
  if (role != nullptr && role->GetObjId() == message.obj_id)
    Fire(ObjectEventType::MAIN_ROLE_USE_SKILL, static_cast<int>(message.skill_id));
}

void FightCtrl::OnNearAtk(const SCNearAtk& message) {
  // Melee plays as skill 0 with the sound the server names, whereas skill performances pass 0 as
  // the sound.
  Perform(message.obj_id, 0, message.skill_level, message.dir, message.sound_id, "OnNearAtk dir error");
}

void FightCtrl::OnChangeDir(const SCChangeDir& message) {
  SceneObj* obj = Find(message.obj_id);
  if (obj == nullptr) return;
  if (GameMath::IsValidDir(message.dir)) {
    obj->SetDirNumber(message.dir);
    // A standing object has its animation refreshed so that it shows the new direction at once.
    if (obj->IsStand()) obj->RefreshAnimation();
  } else if (obj->IsCharacter()) {
    // Here an invalid direction is not logged: it returns a character to its common state, and
    // other objects ignore it.
    static_cast<Character*>(obj)->ChangeToCommonState();
  }
}

void FightCtrl::OnAttackOutput(const SCAttackOutput& message) {
  SceneObj* obj = Find(message.obj_id);
  // A hurt of 0 has nothing to show, except for SHANBI, which goes on with a change of 0.
  if (obj == nullptr || (message.hurt_value == 0 && message.atk_type != SHANBI)) return;
  const Vec2 at = obj->GetRealPos();
  // Negated in 64 bits and held to the int range: a hostile INT32_MIN shows as the largest gain, not as an
  // overflow.
  const int64_t hurt = message.hurt_value;
  // A hurt of 50 becomes -50, a loss, but stays +50 for BUFF.
  const int change =
      static_cast<int>(std::clamp<int64_t>(message.atk_type == BUFF ? hurt : -hurt, INT32_MIN, INT32_MAX));
  const bool is_main_role = obj->GetType() == SceneObjType::MainRole;
  auto* character = obj->IsCharacter() ? static_cast<Character*>(obj) : nullptr;
  // Health is changed here for characters other than the main role and other roles; for those two
  // this handler shows the number and leaves their health alone.
  if (character != nullptr && !is_main_role && obj->GetType() != SceneObjType::Role)
    character->ChangeHp(change);
  // The height is added so that the number appears at the top of the object, not at its base.
  HpChangePort::Get().OnChangeHp(Vec2{at.x, at.y + obj->GetHeight()}, change, message.atk_type, is_main_role);
  if (character != nullptr) character->OnBeHit(message.atker_obj_id);
}

void FightCtrl::OnAddBuff(const SCAddBuff& message) {
  Character* obj = FindCharacter(message.obj_id);
  if (obj == nullptr) return;
  obj->AddBuff(message);
  // Raised after the buff is added, so a listener that reads the object's buffs finds the new one.
  // The cast passes the object as its base type.
  Fire(ObjectEventType::OBJ_BUFF_CHANGE, static_cast<SceneObj&>(*obj));
}

void FightCtrl::OnDelBuff(const SCDelBuff& message) {
  Character* obj = FindCharacter(message.obj_id);
  if (obj == nullptr) return;
  // Needs both type and group, whereas the handler below goes by type alone.
  obj->DelBuff(message.buff_type, message.buff_group);
  Fire(ObjectEventType::OBJ_BUFF_CHANGE, static_cast<SceneObj&>(*obj));
}

void FightCtrl::OnDelBuffByType(const SCDelBuffByType& message) {
  Character* obj = FindCharacter(message.obj_id);
  if (obj == nullptr) return;
  obj->DelBuffByType(message.buff_type);
  Fire(ObjectEventType::OBJ_BUFF_CHANGE, static_cast<SceneObj&>(*obj));
}

// A new value does not raise OBJ_BUFF_CHANGE, unlike adding or deleting a buff.
void FightCtrl::OnUpdateBuffValue(const SCUpdateBuffValue& message) {
  if (Character* obj = FindCharacter(message.obj_id))
    obj->UpdateBuffValue(message.buff_id, static_cast<int>(message.buff_value));
}

}  // namespace ostrel
