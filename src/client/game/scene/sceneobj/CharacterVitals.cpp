// A character's condition as the server reports it: health and inner power with the health bar, death and
// revival, the model's tint, the buff list of its record, and the effects attached to it for a while.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "client/core/RenderUnit.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/ports/HpChangePort.h"
#include "client/ports/StoryPort.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Log.h"
#include "mapfile/MapZones.h"
#include "protocolcommon/protocol/BuffMessages.h"

namespace ostrel {

namespace L = InnerLayerType;

namespace {

// The type takes the low six digits, so pairs stay distinct while its value lies within 0 to
// 999999. The id is widened before the multiplication: id 3000 with a type of value 2 gives
// 3000000002, which a 32-bit int can't hold.
constexpr int64_t EffectKey(int effect_id, EffectType effect_type) {
  return static_cast<int64_t>(effect_id) * 1000000 + static_cast<int64_t>(effect_type);
}

}  // namespace

// Health and the bar.

void Character::SetHeight(double height) {
  const bool is_pet = GetType() == SceneObjType::Monster && GetVo().entity_type == EntityType::Pet;
  if (is_pet && !IsDead() && !IsStand()) return;  // A busy pet keeps its boards still.
  if (GetNameBoard() == nullptr && !name_.empty()) SetNameBoard(BoardFactory::CreateNameBoard(name_));
  SceneObj::SetHeight(height);
  if (hpmp_board_) hpmp_board_->SetHeight(height + BoardFactory::HP_BOARD_OFFY);
}

// The board is made on the first show; hiding before that creates nothing. A new board is given
// its values here, because earlier updates found no board and returned.
void Character::SetHpBoardVisible(bool is_visible) {
  if (!hpmp_board_ && is_visible) {
    hpmp_board_ = BoardFactory::CreateHpMpBoard(GetType() == SceneObjType::MainRole);
    UpdateHpBoardPercent();
    UpdateInnerBoardPercent();
    GetModel().AttachNode(hpmp_board_->GetRootNode(), Vec2{0, GetHeight() + BoardFactory::HP_BOARD_OFFY},
                          GRQ_SCENE_OBJ, BoardFactory::NAME_LAYER);
  }
  if (hpmp_board_) hpmp_board_->SetVisible(is_visible);
}

bool Character::IsHpBoardVisible() const {
  return hpmp_board_ && hpmp_board_->IsVisible();
}

// Pass hp to show a value that the record doesn't hold yet, as ChangeHp does; without it the bar
// reads the record.
void Character::UpdateHpBoardPercent(std::optional<double> hp) {
  if (!hpmp_board_ || StoryPort::Get().GetIsStoring()) return;
  hpmp_board_->SetHpValue(hp.value_or(GetHp()), GetMaxHp());
}

void Character::UpdateInnerBoardPercent() {
  if (hpmp_board_) hpmp_board_->SetInnerValue(GetInner(), GetMaxInner());
}

void Character::SetHp(double hp) {
  const BaseVo& vo = GetVo();
  // A repeat of the stored value ends here, but a record with no health set yet goes on, even if
  // GetHp() already gives the same number.
  if (vo.attr.Has(OBJ_ATTR::CREATURE_HP) && vo.attr.Get(OBJ_ATTR::CREATURE_HP) == hp) return;
  // Read before the record is overwritten, since the change is measured against it: 80 to 100
  // reports a gain of 20 at the top of the model.
  const double old_hp = GetHp();
  if (hp > old_hp) {
    const Vec2 pos = GetRealPos();
    HpChangePort::Get().OnChangeHp({pos.x, pos.y + height_}, static_cast<int>(hp - old_hp), 0, IsMainRole());
  } else if (hp < old_hp && IsMainRole()) {
    HpChangePort::Get().OnMainRoleHpDropped();
  }
  GetVo().SetAttr(OBJ_ATTR::CREATURE_HP, hp);
  real_hp_ = hp;
  // The record already holds the new value when the state changes. Both branches test IsDead(), so
  // a further update on the same side of zero doesn't repeat the death or the revival.
  if (hp > 0 && IsDead()) {
    DoStand();
    ReAlive();
  } else if (hp <= 0 && !IsDead()) {
    DoDead();
  }
  UpdateHpBoardPercent();
}

void Character::SetMaxHp(double max_hp) {
  GetVo().SetAttr(OBJ_ATTR::CREATURE_MAX_HP, max_hp);
  UpdateHpBoardPercent();
}

void Character::SetInner(double inner) {
  GetVo().SetAttr(OBJ_ATTR::ACTOR_INNER_VALUE, inner);
  UpdateInnerBoardPercent();
}

void Character::SetMaxInner(double max_inner) {
  GetVo().SetAttr(OBJ_ATTR::ACTOR_MAX_INNER, max_inner);
  UpdateInnerBoardPercent();
}

void Character::ChangeHp(double value) {
  // A prediction that leaves the record untouched, so a later SetHp still measures from the old
  // health. With 100 left, a value of -130 is clamped to 0 and starts death at once.
  const double predicted = std::max(GetHp() + value, 0.0);
  if (!IsMainRole()) UpdateHpBoardPercent(predicted);
  if (predicted == 0) DoDead();
}

void Character::SetAttr(int slot, double value) {
  if (!RoleData::CheckSlot(slot, "Character:SetAttr")) return;
  // The health and inner power setters write the record and refresh the bar themselves, so those
  // cases return; the tint goes on to the base with the remaining slots.
  switch (slot) {
    case OBJ_ATTR::CREATURE_HP:
      SetHp(value);
      return;
    case OBJ_ATTR::CREATURE_MAX_HP:
      SetMaxHp(value);
      return;
    case OBJ_ATTR::ACTOR_INNER_VALUE:
      SetInner(value);
      return;
    case OBJ_ATTR::ACTOR_MAX_INNER:
      SetMaxInner(value);
      return;
    case OBJ_ATTR::CREATURE_COLOR:
      // The step through int64_t keeps a negative value defined, which a direct cast from double
      // to uint32_t wouldn't: -1 becomes 0xFFFFFFFF.
      SetModelColor(static_cast<uint32_t>(static_cast<int64_t>(value)));
      is_poisoning_ = value == SceneObjConsts::POISON_COLOR;
      break;
    default:
      break;
  }
  SceneObj::SetAttr(slot, value);
}

void Character::OnClick() {
  is_select_ = true;
  UpdateHpBoardVisible();
}

void Character::CancelSelect() {
  SceneObj::CancelSelect();
  is_select_ = false;
  UpdateHpBoardVisible();
}

// Buffs.

std::vector<BuffEntry>* Character::GetBuffList() const {
  // The list belongs to the record, so callers change it in place. A record that is neither a
  // role's nor a monster's gives null, which the callers here treat as having no buffs.
  BaseVo& vo = GetVo();
  if (auto* role = dynamic_cast<RoleVo*>(&vo)) return &role->buff_list;
  if (auto* monster = dynamic_cast<MonsterVo*>(&vo)) return &monster->buff_list;
  return nullptr;
}

const std::vector<EffectEntry>* Character::GetEffectList() const {
  const BaseVo& vo = GetVo();
  if (const auto* role = dynamic_cast<const RoleVo*>(&vo)) return &role->effect_list;
  if (const auto* monster = dynamic_cast<const MonsterVo*>(&vo)) return &monster->effect_list;
  return nullptr;
}

void Character::AddBuff(const SCAddBuff& protocol) {
  std::vector<BuffEntry>* list = GetBuffList();
  if (list == nullptr) return;
  const auto same = std::ranges::find_if(*list, [&](const BuffEntry& buff) {
    return buff.buff_type == protocol.buff_type && buff.buff_group == protocol.buff_group;
  });
  // Settled before emplace_back, which may reallocate the vector and invalidate same.
  const bool is_new = same == list->end();
  BuffEntry& entry = is_new ? list->emplace_back() : *same;
  entry.effect_id = protocol.buff_id;
  entry.buff_time = protocol.buff_time;
  entry.buff_name = protocol.buff_name;
  entry.buff_value = protocol.buff_value;
  entry.buff_cycle = protocol.buff_cycle;
  entry.buff_icon = protocol.buff_icon;
  // The countdown is of the moment it arrives: read later, it would never run down.
  entry.arrived_at = Status.NowTime;
  // An update keeps its type and group, so the HIDE test in CheckShadow can't change. A new entry
  // needs its group set before that call, as the test searches by group.
  if (!is_new) return;
  entry.buff_type = protocol.buff_type;
  entry.buff_group = protocol.buff_group;
  CheckShadow();
}

void Character::UpdateBuffValue(int buff_id, int buff_value) {
  std::vector<BuffEntry>* list = GetBuffList();
  if (list == nullptr) return;
  const auto found = std::ranges::find(*list, buff_id, &BuffEntry::effect_id);
  if (found != list->end()) found->buff_value = buff_value;
}

void Character::DelBuff(int buff_type, int buff_group) {
  std::vector<BuffEntry>* list = GetBuffList();
  if (list == nullptr) return;
  const auto found = std::ranges::find_if(*list, [&](const BuffEntry& buff) {
    return buff.buff_type == buff_type && buff.buff_group == buff_group;
  });
  if (found != list->end()) list->erase(found);
  CheckShadow();
}

void Character::DelBuffByType(int buff_type) {
  std::vector<BuffEntry>* list = GetBuffList();
  if (list == nullptr) return;
  // The group doesn't matter here: of (2, 1), (2, 5) and (3, 1), type 2 leaves just (3, 1).
  std::erase_if(*list, [&](const BuffEntry& buff) { return buff.buff_type == buff_type; });
  CheckShadow();
}

bool Character::HasBuffById(int buff_id) const {
  const std::vector<BuffEntry>* list = GetBuffList();
  return list != nullptr && std::ranges::find(*list, buff_id, &BuffEntry::effect_id) != list->end();
}

bool Character::HasBuffByGroup(int buff_group) const {
  const std::vector<BuffEntry>* list = GetBuffList();
  return list != nullptr && std::ranges::find(*list, buff_group, &BuffEntry::buff_group) != list->end();
}

void Character::CheckShadow() {
  if (!IsNeedCheckShadow() || GetGameMap() == nullptr) return;
  // Worked out afresh from the zone and the whole list, so removing one HIDE buff changes nothing
  // while another type's HIDE buff remains. Zones are compared by order, from ShadowBegin on.
  ShadowChange(GetZoneInfo() >= ZoneType::ShadowBegin || HasBuffByGroup(BUFF_GROUP::HIDE));
}

// Effects.

void Character::AddEffect(int effect_id, EffectType effect_type, int remain_time) {
  if (effect_id == 0) {
    ErrorLog("AddEffect error");
    return;
  }
  // insert_or_assign below would drop the map's pointer to an old sprite but leave that sprite
  // attached to the model, so it is detached first.
  RemoveEffect(effect_id, effect_type);
  int art_id = effect_id;
  bool is_flip = false;
  if (effect_id >= ResPath::DirEffectBegin) {
    const GameMath::ResDir res_dir = GetResDirNumAndFlipFlag();
    // The art follows the direction faced now, while the map key keeps the plain effect_id, so
    // RemoveEffect finds the entry even after the character has turned.
    art_id = effect_id + res_dir.dir_number;
    is_flip = res_dir.is_flip;
  }
  int layer = L::BuffEffectUp;
  int loops = 1;
  // remain_time is not counted down here: a Continue effect with time left loops until
  // RemoveEffect is called, and the rest play once and remove themselves through on_stop.
  if (effect_type == EffectType::FootContinue) {
    layer = L::BuffEffectDown;
  } else if (effect_type == EffectType::Continue && remain_time > 0) {
    loops = COMMON_CONSTS::MAX_LOOPS;
  }
  std::function<void()> on_stop;
  if (loops == 1) {
    on_stop = lifetime_.Guard([this, effect_id, effect_type] { RemoveEffect(effect_id, effect_type); });
  }
  const auto [path, name] = ResPath::GetEffectAnimPath(art_id);
  std::shared_ptr<AnimateSprite> sprite =
      RenderUnit::CreateAnimSprite(path, name, FrameTime::Effect, loops, is_flip, std::move(on_stop));
  effect_list_.insert_or_assign(EffectKey(effect_id, effect_type), sprite);
  GetModel().AttachNode(sprite, Vec2{}, GRQ_SCENE_OBJ, layer);
}

void Character::RemoveEffect(int effect_id, EffectType effect_type) {
  const auto found = effect_list_.find(EffectKey(effect_id, effect_type));
  if (found == effect_list_.end()) return;
  // The local pointer keeps the sprite alive until it is detached. The entry is gone by then, so a
  // nested call for the same key finds nothing.
  const std::shared_ptr<AnimateSprite> sprite = std::move(found->second);
  effect_list_.erase(found);
  if (sprite) sprite->removeFromParent();
}

bool Character::HasEffect(int effect_id, EffectType effect_type) const {
  return effect_list_.contains(EffectKey(effect_id, effect_type));
}

void Character::DrawAttackEffect(int sheet_id, bool is_flip) {
  if (StoryPort::Get().GetIsStoring()) return;
  const auto [path, name] = ResPath::GetEffectAnimPath(sheet_id);
  if (const std::shared_ptr<AnimateSprite> sprite = GetModel().ChangeLayerResFrameAnim(
          GRQ_SCENE_OBJ, L::AttackEffect, path, name, AnimOptions(is_flip))) {
    // Milliseconds become negative seconds: a delay of 300 sets the elapsed time to -0.3, which
    // holds the animation back.
    sprite->setElapsed(-cur_attack_effect_delay_ / 1000.0);
  }
  cur_attack_effect_id_ = 0;
}

void Character::UpdateModelColor() {
  SetModelColor(static_cast<uint32_t>(GetVo().attr.GetInt(OBJ_ATTR::CREATURE_COLOR)));
}

void Character::InitAnimation() {
  real_hp_ = GetHp();
  CreateShadow();
  UpdateModelColor();
  AddDelayFunc(-1, 0, [this] {
    // A state entered before this delayed call runs is kept.
    if (!GetStateName()) ChangeToCommonState(true);
    if (const std::vector<EffectEntry>* list = GetEffectList(); list != nullptr && !list->empty()) {
      const std::vector<EffectEntry> effects = *list;  // Re-adding may change the main role's list.
      for (const EffectEntry& effect : effects) {
        AddEffect(effect.effect_id, effect.effect_type, static_cast<int>(effect.remain_time));
      }
    }
  });
}

}  // namespace ostrel
