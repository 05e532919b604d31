/*
 * Applies the default rules for who may be attacked and for what stands on a player's name board.
 * Relations start at IsEnemy: it runs through the refusals that do not depend on the target's
 * kind, then hands a player to IsRoleEnemy and a monster to IsMonsterEnemy. Both are virtual, so a
 * derived logic can replace one step and keep the rest. The methods are const and change no state
 * of the logic.
 */
#include "client/game/scenelogic/BaseSceneLogic.h"

#include <array>
#include <cstdint>
#include <optional>

#include "client/config/Config.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/EntityState.h"
#include "client/game/common/GameEnum.h"
#include "client/game/common/ResPathFolders.h"
#include "client/ports/ExploitPort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

// The names that the name-colour mode may attack: red, yellow and brown.
constexpr std::array<uint32_t, 3> EVIL_NAME_COLORS{0xFFFF0000, 0xFFFFFF00, 0xFF804000};

// The colour of an office rank, by bands of four; above the last band the highest colour.
Color3B OfficeColor(int level) {
  static constexpr std::array BANDS{COLOR3B::COLOR_1CF21C, COLOR3B::COLOR_07CDFF, COLOR3B::COLOR_E828FF,
                                    COLOR3B::COLOR_FF7C07, COLOR3B::COLOR_FF3934};
  // Ranks 1 to 4 give band 0, 5 to 8 band 1 and 17 to 20 band 4, the last in the table; rank 21
  // gives band 5 and takes the fixed colour below. Callers must pass 1 or more, since -3 would
  // already give index -1.
  const int band = (level - 1) / 4;
  if (band < static_cast<int>(BANDS.size())) return BANDS[band];
  return Str2C3b("de00ff");
}

int64_t Attr(const LogicObj& obj, int slot) {
  return obj.GetVo().attr.GetInt(slot);
}

// The bit is a position counted from 0, not a mask: 3 tests the value 8.
bool HasStateBit(const BaseVo& vo, int bit) {
  return ((vo.attr.GetInt(OBJ_ATTR::CREATURE_STATE) >> bit) & 1) == 1;
}

Relation No(std::string_view reason = {}) {
  return {false, reason};
}

}  // namespace

// The name is pushed last and without a condition, so name_list is never empty. A single effect is
// copied into name_list and stays in special_list too, so the size of special_list tells the two
// layouts apart.
RoleNameBoardText BaseSceneLogic::GetRoleNameBoardText(const RoleVo& role_vo) const {
  RoleNameBoardText text;
  if (HasStateBit(role_vo, EntityState::StateHeroMerge)) {
    text.special_list.push_back(NameBoardEffect{.effect_id = HERO_MERGE_EFFECT_ID,
                                                .w = HERO_MERGE_EFFECT_SIZE,
                                                .h = HERO_MERGE_EFFECT_SIZE,
                                                .key = std::string(HERO_MERGE_KEY),
                                                .path_func = &ResPath::GetEffectUiAnimPath});
  }
  // A single special shows inline; two or more circle the name instead.
  if (text.special_list.size() == 1) text.name_list.push_back(text.special_list.front());
  if (role_vo.attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE) > 0) {
    text.name_list.push_back(NameBoardImage{ResPath::GetScene("vip_sign")});
  }
  text.name_list.push_back(NameBoardText{role_vo.name, UInt2C3b(role_vo.name_color)});
  return text;
}

NameBoardList BaseSceneLogic::GetGuildNameBoardText(const RoleVo& role_vo) const {
  if (role_vo.guild_name.empty()) return {};
  return {NameBoardText{role_vo.guild_name, COLOR3B::WHITE}};
}

NameBoardList BaseSceneLogic::GetPartnerNameBoardText(const RoleVo& /*role_vo*/) const {
  return {};
}

// A rank of 0 or less, or one without a title, gives an empty list.
NameBoardList BaseSceneLogic::GetOfficeNameText(const RoleVo& role_vo) const {
  const auto level = static_cast<int>(role_vo.attr.GetInt(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL));
  if (level <= 0) return {};
  std::optional<std::string> title = ExploitPort::Get().GetExploitTitleName(level);
  if (!title) return {};
  return {NameBoardText{std::move(*title), OfficeColor(level)}};
}

// Null is answered here because negating IsEnemy's refusal would make a missing object a friend.
// The reason is dropped. While the main role is dead, IsEnemy refuses everything, so every target
// present counts as a friend.
Relation BaseSceneLogic::IsFriend(const LogicObj* target_obj, const LogicObj* main_role) const {
  if (target_obj == nullptr || main_role == nullptr) return No();
  return {!IsEnemy(target_obj, main_role).value};
}

// The order of the checks decides which reason the caller gets: a dead main role in a safe area
// reports SelfDead, not InSafe.
Relation BaseSceneLogic::IsEnemy(const LogicObj* target_obj, const LogicObj* main_role) const {
  if (target_obj == nullptr || main_role == nullptr) return No();
  const LogicObj& target = *target_obj;
  const LogicObj& self = *main_role;
  if (self.IsRealDead()) return No("SelfDead");
  if (self.IsInSafeArea()) return No("InSafe");
  const int64_t self_camp = Attr(self, OBJ_ATTR::ACTOR_CAMP);
  // Camp 0 is no camp, so two objects without one are not allied. This runs before the attack mode
  // is read, so camp mates are spared even in a mode that allows everyone.
  if (self_camp > 0 && self_camp == Attr(target, OBJ_ATTR::ACTOR_CAMP)) return No("TargetTeam");
  // The main role's own pet, hero or summon. An owner id of 0 is nobody's, even before the main role has
  // its id from the server.
  const auto owner_obj_id = static_cast<int64_t>(target.GetVo().GetNumber("owner_obj_id"));
  if (owner_obj_id != COMMON_CONSTS::INVALID_OBJID && owner_obj_id == self.GetVo().obj_id) return No();

  switch (target.GetType()) {
    case SceneObjType::Role:
      if (Attr(self, OBJ_ATTR::CREATURE_LEVEL) < COMMON_CONSTS::XIN_SHOU_LEVEL) return No("XinShou");
      if (target.IsInSafeArea()) return No("TargetInSafe");
      if (target.IsRealDead() || target.IsDead()) return No("TargetDead");
      if (Attr(target, OBJ_ATTR::CREATURE_LEVEL) < COMMON_CONSTS::XIN_SHOU_LEVEL) return No("TargetXinShou");
      return IsRoleEnemy(target, self);
    case SceneObjType::Monster: {
      if (Config::CanNotSelect(static_cast<int>(target.GetVo().GetNumber("monster_id")))) return No();
      if (target.IsRealDead() || target.IsDead()) return No("TargetDead");
      if (target.IsInSafeArea()) return No("TargetInSafe");
      // The main role's own hero or pet has returned above; this refuses the others too, whatever
      // the attack mode.
      const EntityType kind = target.GetVo().entity_type;
      if (kind == EntityType::Hero || kind == EntityType::Pet) return No();
      return IsMonsterEnemy(target, self);
    }
    default:
      return No("TargetNotAtk");
  }
}

// Only the main role's mode counts, not the target's. In team mode with team 7, a target of team 7
// is refused and one of team 9 or 0 is an enemy; with no team of its own, the main role may attack
// anyone.
Relation BaseSceneLogic::IsRoleEnemy(const LogicObj& target_obj, const LogicObj& main_role) const {
  // An id of 0 is no team, guild or camp: it shares nothing.
  const auto differs = [&](int slot) {
    const int64_t own = Attr(main_role, slot);
    return own == 0 || own != Attr(target_obj, slot);
  };
  switch (Attr(main_role, OBJ_ATTR::ACTOR_PK_MODE)) {
    case GameEnum::ATTACK_MODE_PEACE:
      return No("InPeace");
    case GameEnum::ATTACK_MODE_TEAM:
      return differs(OBJ_ATTR::ACTOR_TEAM_ID) ? Relation{true} : No("TargetTeam");
    case GameEnum::ATTACK_MODE_GUILD:
      return differs(OBJ_ATTR::ACTOR_GUILD_ID) ? Relation{true} : No("TargetGuild");
    case GameEnum::ATTACK_MODE_NAMECOLOR: {
      // The whole 32-bit value is compared, top byte included, so 0x00FF0000 would not count as
      // red.
      const auto color = static_cast<uint32_t>(target_obj.GetVo().GetNumber("name_color"));
      for (const uint32_t evil : EVIL_NAME_COLORS) {
        if (color == evil) return {true};
      }
      return No();
    }
    case GameEnum::ATTACK_MODE_CAMP:
      return differs(OBJ_ATTR::ACTOR_CAMP) ? Relation{true} : No("TargetCamp");
    default:  // ATTACK_MODE_ALL and modes this client does not know.
      return {true};
  }
}

}  // namespace ostrel
